#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "ui/kit/LoadingManager.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

/// The behaviour on the start-up loading canvas: the progress bar, the two login buttons that appear when the
/// automatic guest login fails, and a fault line with a retry button for a start-up that cannot go on.
class LoadingView : public engine::Behaviour, public ILoadingView {
public:
    using Handler = std::function<void(UIButton&)>;

    engine::Handle<UISlider> uiSlider;
    engine::Handle<UIButton> GoogleLoginBtn;
    engine::Handle<UIButton> LoginBtn;
    engine::Handle<engine::Text> errorText;
    engine::Handle<UIButton> retryBtn;
    float animateSeconds = 0.4f;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, uiSlider, GoogleLoginBtn, LoginBtn, errorText, retryBtn, animateSeconds)

    Handler googleLoginAction;
    Handler loginAction;

    void OnCreate() override;

    void ShowLoginBtns(Handler google, Handler guest);
    void HideLoginBtns();
    void SetProgress(float progress, bool animate) override;
    /// Shows the fault and a retry button; a tap hides both and runs `retry` once.
    void ShowError(const std::string& message, std::function<void()> retry);
    bool ErrorShown() const;

private:
    engine::Routine Animate(float from, float to);
    void ShowBar();
    void HideError();

    std::function<void()> retry_;
    engine::RoutineId animation_;
};
