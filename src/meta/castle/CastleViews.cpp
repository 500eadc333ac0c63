/*
 * Tracks how far the castle's building views have come and moves the display among them. The
 * castle module's single number feeds the progress bar of a list page, the place the build view
 * opens at and the index of the next view to build. The build view and the replay share one
 * pattern: fetch the components, zoom the content, clear `done` on the scroll mover, start its
 * scroll and poll `done` before a reveal.
 */
#include "meta/castle/CastleViews.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViewTipControl.h"
#include "shell/modules/CastleModule.h"

ENGINE_COMPONENT(CastleViewPageStart)
ENGINE_COMPONENT(CastleViewPageMid)
ENGINE_COMPONENT(CastleViewPageLock)
ENGINE_COMPONENT(InfoCastleBuildView)
ENGINE_COMPONENT(ActionScrollView)
ENGINE_COMPONENT(CastleBuildViewControlor)
ENGINE_COMPONENT(CastleBuildViewBack)

namespace {

/// The scroll mover advances by this share of its time every frame, whatever the frame lasted.
constexpr float kFrameStep = 0.02f;

// Serves both as a count and as an index: with 3 views done, indices 0 to 2 are built and 3 comes
// next. Without a castle module it reads 0.
int BuildViewsDone() {
    const auto* castle = castle::Castle();
    return castle ? castle->curCastleBuildViewIndex() : 0;
}

/// The content that the build view zooms: the scroll view's content.
engine::Node* Content(const ActionScrollView* mover) {
    if (!mover || !mover->scrollView || !mover->scrollView->content) return nullptr;
    return &mover->scrollView->content->GetNode();
}

void Reveal(TrellisGraphicPlay& view) {
    if (engine::ClipPlayer* graphic = view.GetSkeletonData()) TrellisGraphicPlay::SetGraphicEnabled(*graphic, true);
    view.Play(true);
}

/// Finds the scroll view on a castle view's object and the build view in its content, each once; whether both are
/// there.
template <class CastleView>
bool FetchViews(CastleView& view) {
    if (!view._ActionScrollView)
        view._ActionScrollView = engine::Handle<ActionScrollView>(view.GetNode().template Find<ActionScrollView>());
    if (!view._InfoCastleBuildView)
        if (engine::Node* content = Content(view._ActionScrollView.Get()))
            view._InfoCastleBuildView = engine::Handle<InfoCastleBuildView>(content->Find<InfoCastleBuildView>());
    return view._ActionScrollView && view._InfoCastleBuildView;
}

}  // namespace

// ---- pages of the castle scenes list

float CastleViewPageStart::Share(int done, int count) {
    // An empty scene would otherwise divide by zero. 3 of 4 gives 0.75, and 5 of 4 is held at 1.
    if (count == 0) return 1;
    return std::min(static_cast<float>(done) / static_cast<float>(count), 1.0f);
}

void CastleViewPageStart::Start() {
    castle::OnTap(btnView, *this, [this] { ViewClick(); });
    castle::OnTap(btnPlay, *this, [] {
        if (CastleViewUIManager* views = CastleViewUIManager::instance()) views->OnCastleLevelClick();
    });
}

void CastleViewPageStart::Init(bool done, const CaslteSceneInfoUI& info,
                               engine::Handle<CastleViewMenuControl> control) {
    isDone = done;
    castle::SetActive(btnView, done);
    castle::SetActive(processRoot, !done);
    if (!done) {
        // The full width has to be read before ShowProgress shrinks the bar, because refreshes
        // scale from it: 200 wide with 3 of 4 done becomes 150.
        if (rectImgProcess) initImgProcessWidth = rectImgProcess->sizeDelta.x;
        caslteSceneInfoUI = info;
        hasRecord_ = true;
        if (textProcessAll) textProcessAll->text = std::to_string(info.caslteCount);
        ShowProgress();
    }
    if (viewImg) viewImg->sprite = info.iconSprite;
    owner = control;
}

void CastleViewPageStart::OnEnable() {
    // Before Init has stored a record the width is still 0, and a refresh would collapse the bar.
    if (hasRecord_) ShowProgress();
}

void CastleViewPageStart::ShowProgress() {
    const int done = BuildViewsDone();
    if (textProcessCur) textProcessCur->text = std::to_string(done);
    if (rectImgProcess) rectImgProcess->sizeDelta.x = initImgProcessWidth * Share(done, caslteSceneInfoUI.caslteCount);
}

void CastleViewPageStart::ViewClick() {
    if (owner) owner->ViewCastleScene();
}

void CastleViewPageLock::Start() {
    castle::OnTap(engine::Handle<engine::Node>(&GetNode()), *this, [this] { UnlockClick(); });
}

void CastleViewPageLock::UnlockClick() {
    auto* manager = CastleBuilding::UIManager::instance();
    if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->ShowUnlockCastleTip();
}

void CastleViewPageLock::Init(const std::string& sprite) {
    if (viewImg) viewImg->sprite = sprite;
}

// ---- the scroll mover

void ActionScrollView::TweenToPos(glm::vec2 pos) {
    done = false;
    StartRoutine(TweenToPosCor(pos));
}

engine::Routine ActionScrollView::TweenToPosCor(glm::vec2 pos) {
    // Leaves `done` untouched, so a caller that has cleared it is released when the running scroll
    // ends, at that scroll's target rather than its own.
    if (lockTween) co_return;
    lockTween = true;
    if (!scrollView) scrollView = engine::Handle<engine::ScrollView>(GetNode().Find<engine::ScrollView>());
    const glm::vec2 start = scrollView ? scrollView->NormalizedPosition() : pos;
    const float step = 1.0f / time;
    // With time 0.4 a frame adds 0.02 / 0.4 = 0.05, so the scroll takes about 20 frames. `time`
    // has to be positive: a negative one would keep progress from reaching 1.
    float progress = kFrameStep * step;
    while (true) {
        // The last step can overshoot: time 0.25 adds 0.08 a frame, so the 13th reads 1.04 and is
        // clamped to 1.
        if (scrollView) scrollView->SetNormalizedPosition(start + std::clamp(progress, 0.0f, 1.0f) * (pos - start));
        co_await engine::EndOfFrame();
        if (progress >= 1) break;
        progress += kFrameStep * step;
    }
    if (scrollView) scrollView->SetNormalizedPosition(pos);
    lockTween = false;
    done = true;
}

// ---- the build view

bool CastleBuildViewControlor::Fetch() {
    return FetchViews(*this);
}

// Call only after Fetch has succeeded, as the build view is dereferenced unchecked. The scale is
// worked out from defaultScale, not from the current scale, so repeated calls don't compound.
void CastleBuildViewControlor::Zoom(std::size_t index) {
    engine::Node* content = Content(_ActionScrollView.Get());
    if (!content || index >= _InfoCastleBuildView->scaleStateS.size()) return;
    content->SetLocalScale(_InfoCastleBuildView->defaultScale * _InfoCastleBuildView->scaleStateS[index]);
}

void CastleBuildViewControlor::LocatToCurCastleView() {
    if (!Fetch()) return;
    const int done = BuildViewsDone();
    // 3 views done gives index 2, the last one built; with none done the view opens at index 0 and
    // no graphic is switched on.
    const std::size_t last = done > 0 ? static_cast<std::size_t>(done - 1) : 0;
    if (done > 0) StartRoutine(ShowBuiltCor(last));
    Zoom(last);
    if (last >= _InfoCastleBuildView->viewPosS.size()) return;
    _ActionScrollView->done = false;
    _ActionScrollView->StartRoutine(_ActionScrollView->TweenToPosCor(_InfoCastleBuildView->viewPosS[last]));
}

// Switches the graphic on without calling Play, so no reveal runs and OnCastleBuildTrellisDone
// isn't triggered.
engine::Routine CastleBuildViewControlor::ShowBuiltCor(std::size_t index) {
    co_await engine::NextFrame();
    if (!_InfoCastleBuildView || index >= _InfoCastleBuildView->trellisGraphicPlays.size()) co_return;
    if (TrellisGraphicPlay* view = _InfoCastleBuildView->trellisGraphicPlays[index].Get())
        if (engine::ClipPlayer* graphic = view->GetSkeletonData())
            TrellisGraphicPlay::SetGraphicEnabled(*graphic, true);
}

bool CastleBuildViewControlor::BuildAView() {
    if (!Fetch()) return false;
    const int next = BuildViewsDone();
    const InfoCastleBuildView& info = *_InfoCastleBuildView;
    const std::size_t n = static_cast<std::size_t>(std::max(next, 0));
    // The shorter list sets the limit: with 5 entries the indices run from 0 to 4, so 5 done views
    // end here.
    if (n >= info.scaleStateS.size() || n >= info.viewPosS.size()) {
        engine::LogInfo("建造数量超出配置");
        return false;
    }
    Zoom(n);
    if (n > 0) {
        // Has to be cleared before the reveal routine starts, or a true left by an earlier scroll
        // would let the reveal begin before the content has moved.
        _ActionScrollView->done = false;
        _ActionScrollView->StartRoutine(_ActionScrollView->TweenToPosCor(info.viewPosS[n]));
        StartRoutine(RevealAfterScrollCor(n));
    } else {
        StartRoutine(RevealAfterScrollCor(n));
    }
    // True means that the build has started; the castle module hears of it only when the reveal
    // has played.
    return true;
}

engine::Routine CastleBuildViewControlor::RevealAfterScrollCor(std::size_t index) {
    // No scroll is started for index 0, so waiting on `done` there could go on for good.
    if (index > 0) {
        while (_ActionScrollView && !_ActionScrollView->done) co_await engine::NextFrame();
    }
    if (!_InfoCastleBuildView || index >= _InfoCastleBuildView->trellisGraphicPlays.size()) co_return;
    TrellisGraphicPlay* view = _InfoCastleBuildView->trellisGraphicPlays[index].Get();
    if (!view) co_return;
    // An action already on the view is kept and runs first. The new one holds a handle instead of
    // `this`, as the component may be gone when the reveal ends.
    auto previous = view->onPlayDone;
    view->onPlayDone = [previous, alive = engine::Handle<CastleBuildViewControlor>(this)] {
        if (previous) previous();
        if (auto* self = alive.Get()) self->OnCastleBuildTrellisDone();
    };
    Reveal(*view);
}

void CastleBuildViewControlor::OnCastleBuildTrellisDone() {
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowCastleBuild();
    if (auto* castle = castle::Castle()) castle->OnCastleBuildingDone();
}

// ---- the replay

void CastleBuildViewBack::Start() {
    castle::OnTap(closeBtn, *this, [this] { OnCloseClick(); });
}

bool CastleBuildViewBack::Fetch() {
    return FetchViews(*this);
}

void CastleBuildViewBack::PlayViewLoop(int index) {
    if (!Fetch()) return;
    StartRoutine(PlayViewCor(index));
}

engine::Routine CastleBuildViewBack::PlayViewCor(int index) {
    // Use this reference only up to the wait below; after it the handle is read again.
    const InfoCastleBuildView& info = *_InfoCastleBuildView;
    const std::size_t at = static_cast<std::size_t>(std::max(index, 0));
    if (at >= info.viewPosS.size()) co_return;
    if (engine::Node* content = Content(_ActionScrollView.Get()); content && at < info.scaleStateS.size())
        content->SetLocalScale(info.defaultScale * info.scaleStateS[at]);
    _ActionScrollView->done = false;
    _ActionScrollView->StartRoutine(_ActionScrollView->TweenToPosCor(info.viewPosS[at]));
    while (_ActionScrollView && !_ActionScrollView->done) co_await engine::NextFrame();
    // The views may have gone while the scroll ran.
    const InfoCastleBuildView* views = _InfoCastleBuildView.Get();
    if (!views) co_return;
    if (at < views->trellisGraphicPlays.size())
        if (TrellisGraphicPlay* view = views->trellisGraphicPlays[at].Get()) Reveal(*view);
    // The reveal isn't awaited, so the next scroll can start while it still plays. With 4
    // positions and a start at 2, views 2 and 3 play and index 4 ends the chain.
    if (at + 1 < views->viewPosS.size()) PlayViewLoop(index + 1);
}

void CastleBuildViewBack::OnCloseClick() {
    engine::Destroy(engine::Handle<engine::Object>(&GetNode()));
}
