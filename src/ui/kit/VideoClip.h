#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

/// A short video decoded whole into pictures: the game's clips are a few seconds of a small portrait picture.
struct VideoClip {
    int fps = 0;
    std::vector<engine::Bitmap> frames;

    /// Reads a Theora video in an Ogg file. Throws, naming the file, when it is no video or holds no pictures.
    static VideoClip Decode(const std::string& path);
};

/// The texture that shows one picture of a clip at a time, replaced as the picture changes.
class VideoTexture {
public:
    VideoTexture() = default;
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;
    ~VideoTexture() { Release(); }
    /// The texture of picture `index`; 0 without a renderer.
    std::uint32_t Show(const VideoClip& clip, std::size_t index);
    void Release();
    std::uint32_t Id() const { return texture_; }

private:
    std::uint32_t texture_ = 0;
    std::size_t shown_ = static_cast<std::size_t>(-1);
};
