#pragma once

#include <cstdint>

namespace engine {

/// A mesh uploaded to the renderer. Zero is none.
struct MeshId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

/// A texture uploaded to the renderer, or the colour of a render texture. Zero is plain white.
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

/// An offscreen target that cameras draw into and quads sample from. Zero is the screen.
struct RenderTextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RenderTextureId, RenderTextureId) = default;
};

}  // namespace engine
