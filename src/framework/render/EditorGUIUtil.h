#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Colour.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerReceivers.h"

namespace Qv::RDCenter {

/// How the boxes look: a plain background tinted with the box's colour, and a centred label.
struct EditorGUIStyle {
    /// The background's sprite; empty is plain white.
    std::string background;
    float labelSize = 20;
    engine::Colour labelColour = engine::kWhite;
};

/// Boxes of one colour with a label over everything, for debug overlays. They are drawn frame by frame: a box asked
/// for in a frame shows in that frame's picture and is gone from the next one unless it is asked for again. Plain
/// boxes take no touches; buttons and text fields do.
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
    /// A box that takes taps: true once for each tap on it. Its node is named after the label, the second button
    /// of the same label in a frame with "_2" added, and so on.
    static bool Button(const glm::vec4& position, engine::Colour color, const std::string& label);
    /// A box that a tap gives the keyboard: it shows `text`, and what is typed while it has the keyboard goes into
    /// `text`. Its node is named "field", "field_2" and so on, in the order the fields are drawn in a frame.
    static void TextField(const glm::vec4& position, engine::Colour color, std::string& text);
    /// A box that the pointer drags: answers `position` moved by the drags on it since the last frame.
    static glm::vec4 DragWindow(const glm::vec4& position, engine::Colour color, const std::string& content);
};

/// The overlay canvas that shows the boxes; made on the first box and kept across scenes.
class EditorGUIOverlay : public engine::Behaviour {
public:
    static EditorGUIOverlay& Instance();

    enum class Kind { Plain, Layout, Button, Field, Window };

    /// The next box of this frame, shown, with its colour and label.
    engine::Node& NextBox(bool layout, engine::Colour color, const std::optional<std::string>& content);
    /// The next button or text field of this frame, named by its label and its place among its namesakes.
    engine::Node& NextControl(Kind kind, engine::Colour color, const std::string& content);
    /// Whether the button last handed out was tapped since it was last asked; each tap answers once.
    bool TakeTap();
    /// How far the window last handed out was dragged since it was last asked, in screen pixels down from the top.
    glm::vec2 TakeDrag();

    void OnLateUpdate() override;

private:
    /// Boxes made so far, used in order each frame.
    struct Boxes {
        engine::Handle<engine::Node> parent;
        std::vector<engine::Handle<engine::Node>> nodes;
        /// Taps and drags not yet answered, by box.
        std::vector<int> taps;
        std::vector<glm::vec2> drags;
        std::size_t used = 0;
        std::int64_t frame = -1;
        /// How often each name was handed out this frame.
        std::vector<std::pair<std::string, int>> names;
    };
    void Build();
    Boxes& Of(Kind kind);
    engine::Node& Next(Kind kind, engine::Colour color, const std::string& content);
    engine::Handle<engine::Node> Make(Kind kind, Boxes& boxes);
    static void HideUnused(Boxes& boxes, std::int64_t frame);

    Boxes absolute_;
    Boxes layout_;
    Boxes buttons_;
    Boxes fields_;
    Boxes windows_;
    friend class EditorGUIDrag;
};

/// Hands the drags on a window box to the overlay that drew it.
class EditorGUIDrag : public engine::Behaviour, public engine::DragReceiver {
public:
    engine::Handle<EditorGUIOverlay> overlay;
    std::size_t index = 0;
    void OnDrag(const engine::PointerEvent& event) override;
};

}  // namespace Qv::RDCenter
