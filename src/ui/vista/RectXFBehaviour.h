#pragma once

#include <array>
#include <optional>

#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace Qv::RDCenter::Vista {

/// The base of behaviours that place an interface rectangle: its own rect, its parent's rect and the camera that
/// draws its canvas.
class RectXFBehaviour : public engine::Behaviour {
public:
    ENGINE_FIELDS()

    engine::UiRect* rectXF();
    /// The nearest node above with a rectangle, its rect's or its canvas's (see `UiRect::BoxOf`); null without one.
    engine::Node* parentRectXF() const;
    /// The camera of the node's root canvas; null for a canvas flat over the screen, which has none.
    engine::SceneCamera* uiCamera();

private:
    engine::Handle<engine::UiRect> _rectXF;
    engine::Handle<engine::SceneCamera> _uiCamera;
};

/// A rect's placement saved as ten numbers: pivot, anchorMin, anchorMax, offsetMin (left, bottom) and offsetMax
/// (right, top), each a pair.
struct RectXFGeometry {
    static constexpr int kPivot = 0;
    static constexpr int kAnchorMin = 2;
    static constexpr int kAnchorMax = 4;
    static constexpr int kOffsetMin = 6;
    static constexpr int kOffsetMax = 8;
    static constexpr std::size_t kCount = 10;

    std::optional<std::vector<float>> values;

    bool isValid() const { return values && values->size() > kCount - 1; }
    /// (0, 0) when the array is missing or too short.
    glm::vec2 GetVector2(int start) const;
    /// Nothing when the array is missing or too short.
    void SetVector2(int start, glm::vec2 value);
    void CopyFromRectTransform(const engine::UiRect* rect);
    void ApplyToRectTransform(engine::UiRect* rect) const;

    // The rect's edges as offsets from its anchors.
    static glm::vec2 OffsetMin(const engine::UiRect& rect);
    static glm::vec2 OffsetMax(const engine::UiRect& rect);
    static void SetOffsetMin(engine::UiRect& rect, glm::vec2 offsetMin);
    static void SetOffsetMax(engine::UiRect& rect, glm::vec2 offsetMax);
};

}  // namespace Qv::RDCenter::Vista
