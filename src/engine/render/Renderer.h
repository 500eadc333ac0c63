#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshPass.h"
#include "engine/render/Particles.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderIds.h"

namespace engine {

class GpuContext;

/// Drawing quality: the share of the logical size the scene is drawn at, and the costly effects.
struct RenderQuality {
    float renderScale = 1.0f;
    /// 0 or 1 is none.
    int msaaSamples = 4;
    /// Smooths edges after drawing when there is no multisampling.
    bool edgeSmoothing = false;
    bool bloom = true;
    bool shadows = true;
    int shadowMapSize = 1024;
    /// Lookups into the shadow map for each lit fragment: 4, or 9. Each is a bilinear comparison, so the four
    /// give an edge as soft as the nine do, for far less shading.
    int shadowTaps = 4;

    bool operator==(const RenderQuality&) const = default;
};

/// The preset quality steps, from best to cheapest.
enum class QualityLevel { High, Medium, Low, Lowest };
RenderQuality QualityFor(QualityLevel level);

/// Settings of the glow around bright parts.
struct BloomSettings {
    float threshold = 0.85f;  ///< Luminance (0..1) above which light spills.
    float intensity = 0.35f;
};

/// Brightness, saturation and contrast over the finished picture, by a compute shader; all 1 leaves it as it is.
struct ColourAdjustSettings {
    bool enabled = false;
    float bright = 1;
    float saturate = 1;
    float contrast = 1;
};

/// An outline by a pair of cameras: what one camera drew into `source` is edged, and the edge is laid over the
/// finished picture in `colour`, out to `width` (a fraction of the picture's width).
struct CameraPairOutlineSettings {
    bool enabled = false;
    RenderTextureId source{};
    glm::vec4 colour{1, 0, 0, 1};
    float width = 0;
};

/// A colour texture laid over the finished picture wherever the camera drawing into `depthSource` left a depth
/// nearer than its far plane.
struct DepthCompositeSettings {
    bool enabled = false;
    RenderTextureId depthSource{};
    TextureId colour{};
};

/// Drawing statistics of the last frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
};

/// What the renderer holds now, to tell what a finished level or screen has left behind.
struct RenderCounts {
    std::size_t textures = 0;
    /// Textures whose pixels are up, render textures' colours included.
    std::size_t uploadedTextures = 0;
    std::size_t textureBytes = 0;
    /// Of those bytes, what pictures read from files hold: the part that the picture budget bounds.
    std::size_t pictureBytes = 0;
    std::size_t meshes = 0;
    std::size_t renderTextures = 0;
};

/// Draws frames as a sequence of ordered passes into an offscreen target of the logical size (scaled by the
/// quality), then shows that on the window, scaled to its size. Call order is draw order: a mesh pass after a quad
/// pass draws above the interface. All calls belong to the thread that opened the context.
class Renderer {
public:
    explicit Renderer(GpuContext& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    MeshId UploadMesh(const MeshData& mesh);
    void DestroyMesh(MeshId mesh);
    /// Rows from the top, four bytes each. Textures are drawn with linear filtering and mipmaps.
    TextureId UploadTexture(int width, int height, std::span<const std::uint8_t> rgba);
    TextureId UploadTexture(const Bitmap& image);
    /// A picture of one byte a texel, such as lettering's coverage, drawn as white with that byte as its alpha.
    TextureId UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage);
    /// Throws std::runtime_error naming the file when it cannot be read.
    TextureId LoadTexture(const std::string& path);
    /// The same, but the file is read when the texture is first drawn; throws now only when there is no such file.
    /// A file that then fails to decode is logged and draws white.
    /// Without mipmaps it is drawn by linear filtering alone, for pictures never drawn far below their size.
    TextureId LoadTextureWhenDrawn(const std::string& path, bool mipmaps = true);
    /// Reads a texture loaded that way now rather than at its first draw, and keeps it from the budget's release for
    /// as long as one just drawn; true when this read its file, false when it was up already or is no such texture.
    bool PrepareTexture(TextureId texture);
    void DestroyTexture(TextureId texture);
    /// The memory that uploaded pictures hold now, smaller copies included; render textures are not counted, and a
    /// texture that waits to be drawn holds none.
    std::size_t TextureBytes() const;
    RenderCounts Counts() const;
    /// Pictures read from files stay up while they hold no more than this; past it, those no frame has drawn for a
    /// while go, the least lately drawn first, and are read again when next drawn.
    void SetPictureBudget(std::size_t bytes);
    RenderTextureId CreateRenderTexture(glm::ivec2 size);
    void DestroyRenderTexture(RenderTextureId target);
    /// The colour of a render texture, for quads; valid until the render texture is destroyed.
    TextureId ColourOf(RenderTextureId target) const;

    void SetQuality(const RenderQuality& quality);
    const RenderQuality& Quality() const;
    void SetBloom(const BloomSettings& bloom);
    void SetColourAdjust(const ColourAdjustSettings& adjust);
    /// Frames whose picture the colour adjustment has passed through.
    int ColourAdjustedFrames() const;
    void SetCameraPairOutline(const CameraPairOutlineSettings& outline);
    /// Frames the camera-pair outline was laid over; a frame whose source does not exist yet is skipped.
    int CameraPairOutlinedFrames() const;
    void SetDepthComposite(const DepthCompositeSettings& composite);
    /// Frames the depth composite was laid over; a frame whose depth source does not exist yet is skipped.
    int DepthCompositedFrames() const;

    /// Starts a frame; the screen target is cleared to `clearColour` (sRGB).
    void BeginFrame(glm::vec4 clearColour = glm::vec4(0, 0, 0, 1));
    void Draw(const MeshPass& pass);
    void Draw(const QuadPass& pass);
    void Draw(const ParticlePass& pass);
    /// Applies the effects and finishes the logical-size picture; shows it on a window.
    void EndFrame();
    /// The finished picture of the last frame, at the logical size.
    Bitmap ReadPixels();

    glm::ivec2 LogicalSize() const;
    const RenderStats& Stats() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
