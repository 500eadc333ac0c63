#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiMasks.h"

/// A rectangular clip for a scrolling list that also tells an observer when its rectangle moves, so that content the
/// clip does not reach (the renderers of card effects) can be clipped to the same rectangle by hand.
class MRectMask2D : public engine::Behaviour {
public:
    using Corners = std::array<glm::vec3, 4>;

    /// The clip must gather the masks around it again on its next pass.
    bool m_IsRecalculateClipRect = false;
    /// This clip and the enabled clips above it, the rectangle being where they overlap.
    std::vector<engine::Handle<engine::ClipMask>> m_RectMaskList;
    /// Told the four world corners, lower left first and clockwise, whenever they moved.
    std::function<void(const Corners&)> mRectRefshAction;
    std::optional<Corners> tempPositions;

    /// One clipping pass; the interface runs it every frame the mask is active.
    void PerformClipping();
    void RecalculateClipRect() { m_IsRecalculateClipRect = true; }
    /// Stops clipping what is below the mask.
    void ClearMask();
    /// Where the masks of the last pass overlap, in screen pixels from the top left (left, top, right, bottom);
    /// empty when they do not overlap.
    glm::vec4 clipRect() const { return _clipRect; }
    Corners WorldCorners() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    engine::ClipMask* OwnClip() const;
    glm::vec4 _clipRect{0};
    /// The transform parent seen on the last pass: a move to another parent gathers the enclosing clips again.
    engine::Node* _seenParent = nullptr;
};
