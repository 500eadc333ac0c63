#pragma once

#include "engine/ui/Text.h"
#include "meta/menu/rewards/VictoryShowStep.h"

/// The reward show's stars: one star swells in the middle of the screen with the count won, then spins to the
/// main menu's star icon, or to the star road's star while its guide shows the road.
class VictoryShowStar : public VictoryShowStep {
public:
    engine::Handle<engine::Node> Star;
    engine::Handle<engine::Node> StarContent;
    engine::Handle<engine::Node> StarSprite;
    engine::Handle<engine::Node> StarStartEffect;
    engine::Handle<engine::Node> StarEndEffect;
    engine::Handle<engine::Text> StarCountTmp;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, Star, StarContent, StarSprite, StarStartEffect, StarEndEffect,
                          StarCountTmp)

    /// One star flies whatever the count; it lands, and the next step starts, 1.3 s after the start.
    void PlayStarTween(int count);
    void RestStar();

    /// The star's flight while it runs.
    std::shared_ptr<engine::Sequence> starSequence;

private:
    glm::vec3 Target() const;
    void KillStar();
};
