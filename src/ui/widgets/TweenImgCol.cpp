#include "ui/widgets/TweenImgCol.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "ui/widgets/KeyframeStep.h"

ENGINE_COMPONENT(TweenImgCol)

void TweenImgCol::TakeOwnImage() {
    if (!thisImg) thisImg = engine::Handle<engine::Image>(GetNode().Find<engine::Image>());
}

void TweenImgCol::Play() {
    if (stateColS.empty()) return;
    if (!inited) {
        inited = true;
        TakeOwnImage();
        if (thisImg) initCol = thisImg->colour;
    }
    if (tweening || !thisImg) return;
    GetNode().SetActive(true);
    thisImg->colour = stateColS.front();
    // Every run starts at the first key: callers replay a fade from its beginning.
    curState = 0;
    StartRoutine(Run());
}

void TweenImgCol::OnDisable() {
    TakeOwnImage();
    StopAllRoutines();
    tweening = false;
    // Before the first play no colour was captured, so there is nothing to restore.
    if (resetInDisable && inited && thisImg) thisImg->colour = initCol;
}

engine::Routine TweenImgCol::Run() {
    tweening = true;
    while (curState < static_cast<int>(stateColS.size()) - 1) {
        const float step = KeyframeStep::For(stateTimeS, curState);
        const engine::Colour from = stateColS[static_cast<std::size_t>(curState)];
        const engine::Colour to = stateColS[static_cast<std::size_t>(curState) + 1];
        // Unlike the other tweens a step landing exactly on 1 is drawn, and no snap follows the segment.
        for (float p = 0; p <= 1; p += step) {
            if (thisImg) thisImg->colour = from + (to - from) * std::clamp(p, 0.0f, 1.0f);
            co_await engine::RealSeconds(KeyframeStep::kWaitSeconds);
        }
        ++curState;
    }
    if (thisImg) thisImg->colour = stateColS.back();
    tweening = false;
}
