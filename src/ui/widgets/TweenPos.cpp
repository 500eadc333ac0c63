/*
 * Moves a node through key positions in a routine. Reads and writes both go through one pair of
 * helpers, which choose the anchored or the local position, so the saved start and the keys share
 * a space. `tweening` bars a second run until the first ends or is stopped.
 */
#include "ui/widgets/TweenPos.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "ui/widgets/KeyframeStep.h"

ENGINE_COMPONENT(TweenPos)

void TweenPos::CacheRect() {
    if (!rectTransform) rectTransform = engine::Handle<engine::UiRect>(GetNode().Find<engine::UiRect>());
}

glm::vec3 TweenPos::Position() {
    if (isAnchorPos) {
        CacheRect();
        // An object without a rect falls through to its local position, here and in SetPosition
        // alike.
        if (rectTransform) return {rectTransform->anchoredPosition, GetNode().LocalPosition().z};
    }
    return GetNode().LocalPosition();
}

void TweenPos::SetPosition(const glm::vec3& position) {
    if (isAnchorPos) {
        CacheRect();
        if (rectTransform) {
            rectTransform->anchoredPosition = glm::vec2(position);
            return;
        }
    }
    GetNode().SetLocalPosition(position);
}

void TweenPos::Play() {
    if (!inited) {
        inited = true;
        // Saved once, so later plays, wherever they begin, still reset to the place before the
        // first.
        initPos = Position();
    }
    if (tweening) {
        engine::LogInfo("Tweening{}", GetNode().Name());
        return;
    }
    curState = 0;
    StartRoutine(Run());
}

void TweenPos::Reset() {
    tweening = false;
    SetPosition(initPos);
}

void TweenPos::OnDisable() {
    // A run cut short must not leave the tween marked busy, or every later play would be refused.
    StopAllRoutines();
    tweening = false;
    // Before the first play there is no position to go back to.
    if (resetInDisable && inited) Reset();
}

engine::Routine TweenPos::Run() {
    tweening = true;
    while (curState < static_cast<int>(stateS.size()) - 1) {
        const float step = KeyframeStep::For(stateTimeS, curState);
        const glm::vec3 from = stateS[static_cast<std::size_t>(curState)];
        const glm::vec3 to = stateS[static_cast<std::size_t>(curState) + 1];
        // Stops before 1 and leaves the end to the snap below: a step of 0.4 draws 0, 0.4 and 0.8,
        // then the key itself.
        for (float p = 0; p < 1; p += step) {
            SetPosition(from + (to - from) * std::clamp(p, 0.0f, 1.0f));
            co_await engine::RealSeconds(KeyframeStep::kWaitSeconds);
        }
        SetPosition(to);
        ++curState;
    }
    tweening = false;
    // Called after the flag is cleared, so the callback can start the next play.
    if (onDone) onDone();
}
