#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/RenderIds.h"
#include "engine/render/detail/Gl.h"

namespace engine::render {

/// A GL texture known to the renderer. Render texture colours are stored bottom row first, so they flip.
struct TextureEntry {
    GLuint id = 0;
    glm::ivec2 size{0};
    bool flipV = false;
    bool owned = true;
    /// A picture file read and uploaded the first time the texture is drawn; until then `id` is 0.
    std::string file;
    /// Whether the texture keeps smaller copies for drawing it far below its size.
    bool mipmaps = true;
    /// What the uploaded texture holds, its smaller copies included; 0 for one that is not ours or not read yet.
    std::size_t bytes = 0;
};

/// The memory of a texture of that size and texel size, with a third more for its smaller copies.
std::size_t TextureBytes(glm::ivec2 size, int bytesPerTexel, bool mipmaps);

/// Uploads rows of four bytes from the top, with mipmaps and linear filtering; returns the GL name.
GLuint UploadRgba(int width, int height, const std::uint8_t* rgba, bool mipmaps = true);
/// One byte a texel, sampled as white with that byte as alpha; with smaller copies.
GLuint UploadCoverage(int width, int height, const std::uint8_t* coverage);

/// The textures by id; an unknown or zero id is a plain white texel, so a missing texture never breaks a draw. A
/// texture that waits for its file is uploaded by the first `Get`, so pictures no screen draws take no memory; one
/// whose file cannot be read is logged and draws white.
class TextureTable {
public:
    TextureTable();
    ~TextureTable();
    TextureTable(const TextureTable&) = delete;
    TextureTable& operator=(const TextureTable&) = delete;

    TextureId Add(const TextureEntry& entry);
    const TextureEntry& Get(TextureId id) const;
    void Remove(TextureId id);
    /// The sum of the uploaded textures' bytes.
    std::size_t ResidentBytes() const;

private:
    mutable std::unordered_map<std::uint32_t, TextureEntry> entries_;
    TextureEntry white_;
    std::uint32_t next_ = 1;
};

/// The framebuffer a pass draws into, and how many of its pixels make one logical pixel.
struct PassTarget {
    const Target* target = nullptr;
    float pixelScale = 1;
    /// The size quads on this target are laid out in: the logical size for the screen.
    glm::vec2 layoutSize{0};
    /// Meshes on this target are drawn as surfaces first and lit once a pixel after; it must be single-sampled,
    /// with a depth texture.
    bool lightAfter = false;
};

}  // namespace engine::render
