/*
 * Drives the start-up canvas through three displays: progress bar, login buttons and fault line.
 * Elements start hidden, and the first non-zero progress shows the bar and takes the login buttons
 * away. SetProgress owns the one running animation, while ShowError keeps a retry callback that
 * the button's listener later takes out. Widgets are checked before use, so a canvas may lack some
 * of them.
 */
#include "shell/entry/LoadingView.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

ENGINE_COMPONENT(LoadingView)

namespace {
void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetNode().SetActive(shown);
}
}  // namespace

void LoadingView::OnCreate() {
    SetShown(uiSlider.Get(), false);
    HideLoginBtns();
    HideError();
}

void LoadingView::ShowLoginBtns(Handler google, Handler guest) {
    SetShown(GoogleLoginBtn.Get(), true);
    SetShown(LoginBtn.Get(), true);
    if (GoogleLoginBtn) {
        GoogleLoginBtn->RemoveAllListeners();
        googleLoginAction = std::move(google);
        GoogleLoginBtn->AddListener(googleLoginAction, UIButtonEvent::CLICK);
    }
    if (LoginBtn) {
        if (loginAction) LoginBtn->RemoveAllListeners();
        loginAction = std::move(guest);
        LoginBtn->AddListener(loginAction, UIButtonEvent::CLICK);
    }
}

void LoadingView::HideLoginBtns() {
    SetShown(GoogleLoginBtn.Get(), false);
    SetShown(LoginBtn.Get(), false);
}

void LoadingView::SetProgress(float progress, bool animate) {
    if (!uiSlider) return;
    // Stopped on both paths, or an older animation would go on overwriting the new value in later
    // frames.
    StopRoutine(animation_);
    if (animate) {
        animation_ = StartRoutine(Animate(uiSlider->fillAmount(), progress));
    } else {
        uiSlider->fillAmount(progress);
    }
    if (progress != 0 && !uiSlider->GetNode().ActiveSelf()) ShowBar();
}

void LoadingView::ShowBar() {
    SetShown(uiSlider.Get(), true);
    HideLoginBtns();
}

engine::Routine LoadingView::Animate(float from, float to) {
    for (float elapsed = 0; elapsed < animateSeconds; elapsed += engine::World::Current().GetClock().DeltaTime()) {
        if (uiSlider) uiSlider->fillAmount(from + (to - from) * std::min(1.0f, elapsed / animateSeconds));
        co_await engine::NextFrame();
    }
    // The loop ends without having drawn the full value, so the exact target is set here.
    if (uiSlider) uiSlider->fillAmount(to);
}

void LoadingView::ShowError(const std::string& message, std::function<void()> retry) {
    retry_ = std::move(retry);
    if (errorText) {
        errorText->text = message;
        SetShown(errorText.Get(), true);
    }
    if (!retryBtn) return;
    retryBtn->RemoveAllListeners();
    retryBtn->AddListener(
        [view = engine::Handle<LoadingView>(this)](UIButton&) {
            if (!view) return;
            // Taken first: the retry may fail at once and show a new fault with a new retry.
            std::function<void()> retry = std::move(view->retry_);
            // A moved-from std::function has an unspecified value, so it is emptied explicitly.
            view->retry_ = nullptr;
            view->HideError();
            if (retry) retry();
        },
        UIButtonEvent::CLICK);
    SetShown(retryBtn.Get(), true);
}

bool LoadingView::ErrorShown() const {
    return retryBtn && retryBtn->GetNode().ActiveSelf();
}

void LoadingView::HideError() {
    SetShown(errorText.Get(), false);
    SetShown(retryBtn.Get(), false);
}
