#pragma once

#include "engine/scene/Behaviour.h"

/// A world-space canvas of a level scene, widened or narrowed once to the screen's shape: its horizontal scale is
/// multiplied by the level's horizontal ratio over its vertical one, as soon as the level controller has them.
class WorldCanvasScreenFit : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine Fit();
};

/// A world object lined up with an anchor of a world-space canvas along one axis, each time it becomes active.
class WorldObjFollowUIP : public engine::Behaviour {
public:
    enum Axis { x = 0, y = 1, z = 2 };

    /// The anchor inside the canvas.
    engine::Handle<engine::Node> uiAnchorP;
    /// The canvas the anchor lies in.
    engine::Handle<engine::Node> canvasTransf;
    int axisFollow = x;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, uiAnchorP, canvasTransf, axisFollow)

    void OnEnable() override;
};
