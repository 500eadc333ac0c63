#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "level/core/RockSitUI.h"

namespace Tandu::Game {

class Puppet;

/// One slot of the bar or of a temporary stack: its room, the arcs to its neighbours, the models resting on it and
/// its view on the level canvas.
class RockSit : public engine::Behaviour {
public:
    std::vector<engine::Handle<Puppet>> sitInPupppetS;
    /// The slot's room along x, along z and up; widened with the screen when the slot first runs.
    float width = 1.5f;
    float height = 1.5f;
    float top = 1.5f;
    engine::Handle<RockSit> reRockSit;
    engine::Handle<RockSit> comingRockSit;
    engine::Handle<RockSitUI> ownerUI;
    engine::Handle<RockSit> leftRockSit;
    engine::Handle<RockSit> rightRockSit;
    std::vector<glm::vec3> curvePosLeft;
    int curvePosLeftIndexHalf = 0;
    int curvePosLeftCount = 0;
    std::vector<glm::vec3> curvePosRight;
    int curvePosRightIndexHalf = 0;
    int curvePosRightCount = 0;
    float sizeMin = -1;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, width, height, top, ownerUI)

    void OnCreate() override;

    /// Adds the model (when given) and plays the view's fill effect.
    void OnFill(int effectTP, engine::Handle<Puppet> puppet);
    /// Plays the view's pop and removes the model (when given).
    void OnPop(engine::Handle<Puppet> puppet);
    glm::vec3 getTempRockPos(const Puppet& pp) const;
    /// The arc towards the target and the next slot on the way; empty when the target is this slot.
    const std::vector<glm::vec3>* GetToTargetSitPos(const RockSit& rockSitTarget, engine::Handle<RockSit>& nextSit);
    bool IsSitInRight(const RockSit& other) const;
    bool IsSitInLeft(const RockSit& other) const;
    void FlashRockPos();
    void FlashRockPos(glm::vec3 pos);
    bool SitIn(engine::Handle<Puppet> puppet);
    void Warning();
    void StopWarning();
    float GetSizeMin();

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

private:
    bool scaled_ = false;
};

}  // namespace Tandu::Game
