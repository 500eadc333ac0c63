#pragma once

#include <vector>

#include "engine/core/Signal.h"
#include "engine/fields/Fields.h"
#include "framework/events/EngineEvents.h"
#include "ui/vista/RectXFBehaviour.h"

namespace Qv::RDCenter::Vista {

/// An edge of a rectangle.
enum class RectEdge { Left, Right, Top, Bottom };
ENGINE_ENUM_NAMES(RectEdge, Left, Right, Top, Bottom)

/// One edge to push into the area; with `ifExceed` only when it lies outside.
struct FitOption {
    RectEdge edge = RectEdge::Left;
    bool ifExceed = false;
    ENGINE_FIELDS(edge, ifExceed)
};

/// A screen rectangle in pixels, y up.
struct AreaRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// Pushes chosen edges of its rectangle inside the screen, in the order of its options; an edge whose opposite edge
/// is still free moves the whole rectangle, else it resizes it. Fits once after each enable or disable, on request,
/// and every frame with `fitOnTick`.
class UIFitInScreenArea : public RectXFBehaviour {
public:
    std::vector<FitOption> m_FitOptions;
    bool m_FitOnTick = false;
    ENGINE_DERIVED_FIELDS(RectXFBehaviour, m_FitOptions, m_FitOnTick)

    EngineEvent_EngineObject<UIFitInScreenArea>& onUpdateFit() { return _onUpdateFit; }
    bool fitOnTick() const { return m_FitOnTick; }
    void setFitOnTick(bool value) { m_FitOnTick = value; }

    /// The area to fit in: the whole screen of the root; false without a root.
    virtual bool TryGetScreenArea(AreaRect& screenArea);
    /// At once (without the event), or on the next frame.
    void FitRectXFInScreenArea(bool rightNow);
    /// Puts back the geometry the rectangle had when the behaviour was last enabled.
    void RevertRectXFtoOrigin();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

protected:
    void DoFitInScreenArea();

private:
    void FitEdge(RectEdge edge, bool ifExceed, glm::vec2 localMin, glm::vec2 localMax, const engine::UiBox& parent);
    bool Handled(RectEdge edge) const;

    EngineEvent_EngineObject<UIFitInScreenArea> _onUpdateFit;
    std::vector<RectEdge> _hasFitEdges;
    RectXFGeometry _originRectXfGeometry;
    bool _fitDirty = true;
};

/// Pushes chosen edges of its rectangle inside the device's safe area.
class UIFitInSafeArea : public UIFitInScreenArea {
public:
    bool TryGetScreenArea(AreaRect& screenArea) override;
};

}  // namespace Qv::RDCenter::Vista
