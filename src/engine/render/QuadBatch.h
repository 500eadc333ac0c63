#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderIds.h"

namespace engine {

/// A textured four-cornered shape. Corners go top left, top right, bottom right, bottom left. On screen they are
/// pixels from the top left (z unused); in a world-space pass they are world positions.
struct Quad {
    std::array<glm::vec3, 4> corners{};
    /// Texture coordinates of the top-left and bottom-right corners, v down the picture.
    glm::vec4 uvRect{0, 0, 1, 1};
    /// sRGB with alpha, one per corner, for gradients.
    std::array<glm::vec4, 4> colours{glm::vec4(1), glm::vec4(1), glm::vec4(1), glm::vec4(1)};
    TextureId texture{};
    /// When set, the quad's alpha is multiplied by the mask's at the corners' second texture coordinates (v down
    /// the picture), so a picture can cut a shape out of a quad whatever the quad's own coordinates are.
    TextureId mask{};
    std::array<glm::vec2, 4> uv1{};
    /// Drawn desaturated: locked and unavailable things.
    bool grey = false;
    /// Repeats the texture beyond 0..1 of `uvRect`, so a shifted rectangle scrolls the picture.
    bool wrap = false;

    /// An upright rectangle of one colour.
    static Quad Rect(const ScreenRect& rect, glm::vec4 colour = glm::vec4(1), TextureId texture = {});
    /// Sets the top two colours to `top` and the bottom two to `bottom`.
    Quad& VerticalGradient(glm::vec4 top, glm::vec4 bottom);
};

/// Which side of a mask shape stays drawable.
enum class MaskMode { Inside, Outside };

/// Quads and the clip and mask changes between them, drawn in the order added. Masks nest: a quad is drawn where
/// every open mask allows it, and within the intersection of every open clip rectangle.
class QuadBatch {
public:
    struct PushClip {
        ScreenRect rect;  ///< Pixels of the target from the top left.
    };
    struct PopClip {};
    struct PushMask {
        Quad shape;
        MaskMode mode = MaskMode::Inside;
        /// Texels of the shape with alpha below this are outside it, so a sprite can be the mask.
        float alphaCutoff = 0.5f;
    };
    struct PopMask {};
    struct SetBlend {
        BlendMode blend = BlendMode::Alpha;
    };
    using Command = std::variant<Quad, PushClip, PopClip, PushMask, PopMask, SetBlend>;

    void Add(const Quad& quad) { commands_.emplace_back(quad); }
    void AddClip(const ScreenRect& rect) { commands_.emplace_back(PushClip{rect}); }
    void EndClip() { commands_.emplace_back(PopClip{}); }
    void AddMask(const Quad& shape, MaskMode mode = MaskMode::Inside, float alphaCutoff = 0.5f) {
        commands_.emplace_back(PushMask{shape, mode, alphaCutoff});
    }
    void EndMask() { commands_.emplace_back(PopMask{}); }
    void Blend(BlendMode blend) { commands_.emplace_back(SetBlend{blend}); }
    /// Appends a command of another batch as it stands.
    void Add(const Command& command) { commands_.push_back(command); }
    void Clear() { commands_.clear(); }
    /// Replaces the texture of every quad and mask shape by what `map` answers for it.
    void MapTextures(const std::function<TextureId(TextureId)>& map);

    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

/// One ordered pass of quads: on screen in pixels, or in the world through a camera (3D text), depth tested.
struct QuadPass {
    const QuadBatch* batch = nullptr;
    bool worldSpace = false;
    /// For world space, the camera. On screen only its target, viewport and clear flags count.
    Camera camera{};
    /// On screen: the size, in pixels, that the corners are given in, scaled to the target; zero for the target's
    /// own layout size. An interface laid out for the screen draws so into a smaller render texture.
    glm::vec2 layoutSize{0};
    /// For world space: the rectangle the quads are cut to.
    WorldClip clip{};
};

}  // namespace engine
