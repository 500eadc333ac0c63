/*
 * Turns a node through key angles in world space, advancing by the game clock once a frame. The
 * first run saves the starting rotation as angles, and disabling stops the run and can restore it.
 */
#include "ui/widgets/TweenRotation.h"

#include <algorithm>

#include "engine/animation/Euler.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

ENGINE_COMPONENT(TweenRotation)

void TweenRotation::Play() {
    if (!tweening) StartRoutine(Run());
}

void TweenRotation::OnDisable() {
    StopAllRoutines();
    tweening = false;
    if (resetInDisable && inited) SetWorldEuler(initEulerAngle);
}

void TweenRotation::SetWorldEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The engine's order: z, then x, then y.
    const glm::quat rotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    GetNode().SetRotation(rotation);
}

engine::Routine TweenRotation::Run() {
    tweening = true;
    curState = 0;
    if (!inited) {
        inited = true;
        // Must be read before the first key is applied below.
        initEulerAngle = engine::EulerDegrees(GetNode().Rotation());
    }
    const engine::Clock& clock = engine::World::Current().GetClock();
    while (curState < static_cast<int>(stateS.size()) - 1) {
        const auto segment = static_cast<std::size_t>(curState);
        // A segment without a time takes one second. A time of 0.5 gives rate 2, so a frame of 0.1
        // s adds 0.2 to p.
        const float rate = segment < stateTimeS.size() ? 1.0f / stateTimeS[segment] : 1.0f;
        for (float p = 0; p < 1;) {
            const glm::vec3 from = stateS[segment];
            const glm::vec3 to = stateS[segment + 1];
            // Blends the angles as plain numbers, so keys of 0 and 360 make a full turn.
            SetWorldEuler(from + (to - from) * std::clamp(p, 0.0f, 1.0f));
            p += clock.DeltaTime() * rate;
            co_await engine::EndOfFrame();
        }
        ++curState;
    }
    tweening = false;
}
