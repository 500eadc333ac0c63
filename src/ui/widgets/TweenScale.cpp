/*
 * Steps a node's local scale from key to key in real time. Play starts the Run coroutine, which
 * walks curState along the keys and yields after each interpolated write. The tweening flag joins
 * the methods: Run raises and lowers it, Play reads it, and OnDisable clears it.
 */
#include "ui/widgets/TweenScale.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "ui/widgets/KeyframeStep.h"

ENGINE_COMPONENT(TweenScale)
ENGINE_COMPONENT(TweenScale1)

void TweenScale::Play() {
    if (tweening) {
        // Only one run ever writes the scale.
        GetNode().SetLocalScale(glm::vec3(1));
        StopRoutine(run_);
        tweening = false;
    }
    run_ = StartRoutine(Run());
}

void TweenScale::OnDisable() {
    StopAllRoutines();
    tweening = false;
}

engine::Routine TweenScale::Run() {
    tweening = true;
    curState = 0;
    if (!inited) {
        inited = true;
        // Taken once, so plays do not compound: with a first scale of 2, a key of 1.5 means 3 in
        // every run.
        initScale = GetNode().LocalScale();
    }
    // The cast comes before the subtraction, so an empty list gives -1 and skips the loop instead
    // of wrapping.
    while (curState < static_cast<int>(scaleStateS.size()) - 1) {
        const float step = KeyframeStep::For(scaleStateTimeS, curState);
        const glm::vec3 from = initScale * scaleStateS[static_cast<std::size_t>(curState)];
        const glm::vec3 to = initScale * scaleStateS[static_cast<std::size_t>(curState) + 1];
        for (float p = 0; p < 1; p += step) {
            GetNode().SetLocalScale(from + (to - from) * std::clamp(p, 0.0f, 1.0f));
            co_await engine::RealSeconds(KeyframeStep::kWaitSeconds);
        }
        GetNode().SetLocalScale(to);
        ++curState;
    }
    tweening = false;
}

void TweenScale1::Play() {
    if (tweening) return;
    inited = true;
    // Callers hand over fresh keys for every play, so every run starts from the first of them.
    curState = 0;
    StartRoutine(Run());
}

void TweenScale1::OnDisable() {
    StopAllRoutines();
    // A stopped Run cannot lower the flag itself; left raised, it would turn away every later
    // Play.
    tweening = false;
}

engine::Routine TweenScale1::Run() {
    tweening = true;
    while (curState < static_cast<int>(scaleStateS.size()) - 1) {
        const float step = KeyframeStep::For(scaleStateTimeS, curState);
        const glm::vec3 from = scaleStateS[static_cast<std::size_t>(curState)];
        const glm::vec3 to = scaleStateS[static_cast<std::size_t>(curState) + 1];
        for (float p = 0; p < 1; p += step) {
            GetNode().SetLocalScale(from + (to - from) * std::clamp(p, 0.0f, 1.0f));
            co_await engine::RealSeconds(KeyframeStep::kWaitSeconds);
        }
        GetNode().SetLocalScale(to);
        ++curState;
    }
    tweening = false;
}
