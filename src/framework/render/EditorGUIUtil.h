#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Colour.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter {

/// How the boxes look: a plain background tinted with the box's colour, and a centred label.
struct EditorGUIStyle {
    /// The background's sprite; empty is plain white.
    std::string background;
    float labelSize = 20;
    engine::Colour labelColour = engine::kWhite;
};

/// Boxes of one colour with a label over everything, for debug overlays. They are drawn frame by frame: a box asked
/// for in a frame shows in that frame's picture and is gone from the next one unless it is asked for again. Boxes
/// take no touches.
struct EditorGUIUtil {
    static constexpr float kLayoutBoxHeight = 32;

    /// The plain white picture the boxes are tinted from.
    static inline const std::string backgroundTexture{};
    static inline const EditorGUIStyle textureStyle{.background = backgroundTexture};

    /// A box at `position`, in screen pixels from the top left: x, y, width, height.
    static void DrawBox(const glm::vec4& position, engine::Colour color,
                        const std::optional<std::string>& content = std::nullopt);
    /// A box as wide as the screen, below the layout boxes drawn before it in the frame.
    static void DrawLayoutBox(engine::Colour color, const std::optional<std::string>& content = std::nullopt);
};

/// The overlay canvas that shows the boxes; made on the first box and kept across scenes.
class EditorGUIOverlay : public engine::Behaviour {
public:
    static EditorGUIOverlay& Instance();

    /// The next box of this frame, shown, with its colour and label.
    engine::Node& NextBox(bool layout, engine::Colour color, const std::optional<std::string>& content);

    void OnLateUpdate() override;

private:
    /// Boxes made so far, used in order each frame.
    struct Boxes {
        engine::Handle<engine::Node> parent;
        std::vector<engine::Handle<engine::Node>> nodes;
        std::size_t used = 0;
        std::int64_t frame = -1;
    };
    void Build();
    static void HideUnused(Boxes& boxes, std::int64_t frame);

    Boxes absolute_;
    Boxes layout_;
};

}  // namespace Qv::RDCenter
