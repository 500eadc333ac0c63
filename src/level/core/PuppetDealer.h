#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// Prepares a model template for the pile: each switch that is set is carried out on the next frame and cleared,
/// so that a template is made ready once, in whatever order its switches are set.
class PuppetDealer : public engine::Behaviour {
public:
    /// Gives every object with a mesh a collider of that mesh: its convex hulls when `convex`, else its triangles.
    bool addMeshCol = false;
    bool convex = true;
    /// Puts the template at the origin, unturned, with a rigid body of mass 1, no drag and an angular drag of 0.05.
    bool setRigidBodyInfo = false;
    /// Puts the template at the origin and, a tenth of a second later, writes the box of its meshes into `bounds`.
    bool InitBounds = false;
    /// Gives every collider a fresh relay to the template's model.
    bool initPuppetInfo = false;
    /// Names the model's type after the template.
    bool initPuppetType = false;
    /// Scales the template so that its largest side is a random size between `scaleTMin` and `scaleTMax`.
    bool scale2Size = false;
    float scaleTMin = 0.04f;
    float scaleTMax = 0.04f;
    /// Takes every mesh collider off.
    bool clearMeshCol = false;
    /// Scales the template by `scaleRatio`.
    float scaleRatio = 1;
    bool scale2Ratio = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, addMeshCol, convex, setRigidBodyInfo, InitBounds, initPuppetInfo,
                          initPuppetType, scale2Size, scaleTMin, scaleTMax, clearMeshCol, scaleRatio, scale2Ratio)

    void OnUpdate() override;

private:
    void AddMeshColliders();
    void ClearMeshColliders();
    void SetRigidBody();
    void InitPuppetInfos();
    void ScaleToSize();
    engine::Routine BoundsAfter(float seconds);
};

}  // namespace Tandu::Game
