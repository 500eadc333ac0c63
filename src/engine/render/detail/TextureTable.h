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
    /// A picture file read and uploaded the first time the texture is drawn; until then `id` is 0. The name stays,
    /// so that a picture let go for want of use is read again when it is next drawn.
    std::string file;
    /// Whether the texture keeps smaller copies for drawing it far below its size.
    bool mipmaps = true;
    /// What the uploaded texture holds, its smaller copies included; 0 for one that is not ours or not read yet.
    std::size_t bytes = 0;
    /// The drawn frame that last asked for the texture.
    std::uint64_t drawnIn = 0;
    /// The file could not be read; the texture draws white and is not read again.
    bool unreadable = false;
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
///
/// Pictures read from files are a cache: once they hold more than the budget, those that no frame has drawn for a
/// while are let go, the least lately drawn first, and read again should they be drawn again. Each screen and level
/// draws pages of its own, so without this every page ever shown would stay.
class TextureTable {
public:
    TextureTable();
    ~TextureTable();
    TextureTable(const TextureTable&) = delete;
    TextureTable& operator=(const TextureTable&) = delete;

    TextureId Add(const TextureEntry& entry);
    /// The texture for drawing in this frame: read from its file first if it waits for it.
    const TextureEntry& Get(TextureId id) const;
    /// Reads a texture that waits for its file now, ahead of its first draw, and counts it as drawn in this frame, so
    /// that the budget keeps it while the screen that draws it comes up. True when it read the file.
    bool Prepare(TextureId id);
    /// The texture as it stands, never read; null for an unknown id.
    const TextureEntry* Find(TextureId id) const;
    void Remove(TextureId id);
    /// The sum of the uploaded textures' bytes.
    std::size_t ResidentBytes() const;
    /// Of that, what pictures read from files hold.
    std::size_t PictureBytes() const { return pictureBytes_; }
    std::size_t Count() const { return entries_.size(); }
    std::size_t UploadedCount() const;

    /// Starts a drawn frame: pictures count their idle frames from here, and those idle long enough go while the
    /// pictures hold more than the budget.
    void BeginFrame();
    void SetPictureBudget(std::size_t bytes);

    /// Room for the pictures that a level and the screens around it draw, with their smaller copies.
    static constexpr std::size_t kDefaultPictureBudget = std::size_t{40} << 20;
    /// A picture drawn within this many frames stays whatever the budget, so a screen never reads its own pictures
    /// again while it is shown.
    static constexpr std::uint64_t kIdleFrames = 120;

private:
    /// Lets idle pictures go, least lately drawn first, until the pictures fit the budget or none is idle.
    void KeepToBudget() const;

    mutable std::unordered_map<std::uint32_t, TextureEntry> entries_;
    TextureEntry white_;
    std::uint32_t next_ = 1;
    std::uint64_t frame_ = kIdleFrames;
    mutable std::size_t pictureBytes_ = 0;
    std::size_t budget_ = kDefaultPictureBudget;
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
