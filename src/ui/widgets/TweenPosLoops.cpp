/*
 * Two ways to repeat a position tween. The looper restarts it from the tween's end callback, while
 * the cloud polls the current key each frame and swaps key sets in between.
 */
#include "ui/widgets/TweenPosLoops.h"

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(TweenPosInfo)
ENGINE_COMPONENT(TweenPosLooper)
ENGINE_COMPONENT(TweenPosCloudImg)

void TweenPosLooper::OnEnable() {
    if (!tweenPos) tweenPos = engine::Handle<TweenPos>(GetNode().Find<TweenPos>());
    if (!tweenPos) return;
    tweenPos->Play();
    // The callback holds its own handle and tests it, so it does not depend on the looper.
    engine::Handle<TweenPos> tween = tweenPos;
    tweenPos->onDone = [tween] {
        if (!tween) return;
        tween->Reset();
        tween->Play();
    };
}

void TweenPosLooper::OnDisable() {
    // Without its callback, a run that still ends is not followed by another.
    if (tweenPos) tweenPos->onDone = nullptr;
}

void TweenPosCloudImg::Start() {
    if (!_TweenPos) _TweenPos = engine::Handle<TweenPos>(GetNode().Find<TweenPos>());
    if (!_TweenPosInfo) _TweenPosInfo = engine::Handle<TweenPosInfo>(GetNode().Find<TweenPosInfo>());
    if (_TweenPos && _TweenPosInfo) StartRoutine(Drift());
}

bool TweenPosCloudImg::TakeKeys(std::size_t set) {
    if (!_TweenPos || !_TweenPosInfo || set >= _TweenPosInfo->statesList.size()) return false;
    _TweenPos->stateS = _TweenPosInfo->statesList[set].states;
    _TweenPos->stateTimeS = _TweenPosInfo->statesList[set].times;
    return true;
}

bool TweenPosCloudImg::AtLastKey() const {
    // With three keys this holds from index 2; with no keys it holds at once.
    return _TweenPos && _TweenPos->curState >= static_cast<int>(_TweenPos->stateS.size()) - 1;
}

engine::Routine TweenPosCloudImg::Drift() {
    if (!TakeKeys(0)) co_return;
    _TweenPos->Play();
    const auto arrived = [this] { return AtLastKey(); };
    // The running tween reads its keys live, so the second set must wait until the first has been
    // played.
    co_await engine::Until(arrived);
    if (!TakeKeys(1)) co_return;
    _TweenPos->Play();
    while (_TweenPos) {
        // At most one play a frame: a key set too short to run would otherwise spin inside one frame forever.
        if (AtLastKey()) _TweenPos->Play();
        co_await engine::EndOfFrame();
    }
}
