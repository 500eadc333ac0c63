#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

/// Scales its object through factors of the scale it had at its first play; a play while running restarts it.
class TweenScale : public engine::Behaviour {
public:
    std::vector<float> scaleStateS;
    std::vector<float> scaleStateTimeS;
    bool tweening = false;
    int curState = 0;
    bool inited = false;
    glm::vec3 initScale{1};

    ENGINE_DERIVED_FIELDS(engine::Behaviour, scaleStateS, scaleStateTimeS)

    void Play();
    void OnDisable() override;

private:
    engine::Routine Run();
    engine::RoutineId run_;
};

/// Scales its object through absolute scales; a play while running is ignored. Each run starts at the first key.
class TweenScale1 : public engine::Behaviour {
public:
    std::vector<glm::vec3> scaleStateS;
    std::vector<float> scaleStateTimeS;
    bool tweening = false;
    int curState = 0;
    bool inited = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, scaleStateS, scaleStateTimeS)

    void Play();
    void OnDisable() override;

private:
    engine::Routine Run();
};
