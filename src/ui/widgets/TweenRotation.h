#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

/// Turns its object through key world Euler angles, frame by frame on scaled time.
class TweenRotation : public engine::Behaviour {
public:
    std::vector<glm::vec3> stateS;
    std::vector<float> stateTimeS;
    bool tweening = false;
    int curState = 0;
    bool resetInDisable = true;
    bool inited = false;
    glm::vec3 initEulerAngle{0};

    ENGINE_DERIVED_FIELDS(engine::Behaviour, stateS, stateTimeS, resetInDisable)

    void Play();
    void OnDisable() override;

private:
    engine::Routine Run();
    void SetWorldEuler(const glm::vec3& degrees);
};
