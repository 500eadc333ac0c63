/*
 * Drives a waiting overlay with two one-shot timers: one starts the spinner after 2.5 seconds, the
 * other closes the panel after 15. OnViewClose cancels both and stops the spinner, whichever way
 * the panel closes.
 */
#include "ui/kit/waittingPanel.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/timer/TimerMgr.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(waittingPanel)

using Qv::RDCenter::ETimerUnitType;
using Qv::RDCenter::TimerMgr;
using Qv::RDCenter::Vista::QvVista;

namespace {
// Registration and disposal must use the same names, since OnViewClose finds the timers by them.
constexpr const char* kTimeoutTimer = "chaoshi";
constexpr const char* kSpinnerTimer = "loadingrotate";
constexpr int kOnce = 1;
}  // namespace

// Child(1) is the second child, so at least two children are needed; otherwise there is no spinner
// and callers skip it.
engine::Node* waittingPanel::Spinner() const {
    return GetNode().ChildCount() > 1 ? &GetNode().Child(1) : nullptr;
}

void waittingPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    TimerMgr& timers = TimerMgr::Instance();
    timers.Register(
        kTimeoutSeconds, ETimerUnitType::Second, kOnce, true, {},
        [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::waittingPanel)); }, {}, kTimeoutTimer);
    // The timer manager holds the callback, so it captures a handle and tests it rather than
    // relying on the panel still existing.
    engine::Handle<waittingPanel> self(this);
    timers.Register(
        kSpinnerDelaySeconds, ETimerUnitType::Second, kOnce, true, {},
        [self] {
            if (self) self->StartSpinner();
        },
        {}, kSpinnerTimer);
}

void waittingPanel::StartSpinner() {
    engine::Node* spinner = Spinner();
    if (!spinner) return;
    spinner->SetActive(true);
    // One full turn takes two seconds. Linear easing and a restart at -360, the same pose as 0,
    // make the endless turns join without a visible break.
    loadingTween = engine::tweens::Rotate(engine::Handle<engine::Node>(spinner), {0, 0, -360}, kTurnSeconds);
    loadingTween->SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::kEndless, engine::LoopType::Restart)
        .SetRealTime();
}

void waittingPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    TimerMgr& timers = TimerMgr::Instance();
    // A timer left running could hit a later opening: opened at 0 s, closed at 5 and reopened at
    // 10, the panel could be closed at 15 by the first timeout.
    timers.Dispose(std::string(kTimeoutTimer));
    timers.Dispose(std::string(kSpinnerTimer));
    if (engine::Node* spinner = Spinner()) spinner->SetActive(false);
    // Null when the panel closed before the spinner started. The loop is endless, so the tween
    // needs an explicit Kill.
    if (loadingTween) loadingTween->Kill();
    loadingTween = nullptr;
}
