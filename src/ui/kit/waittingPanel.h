#pragma once

#include "engine/animation/Tween.h"
#include "ui/kit/UIPanelViewBase.h"

/// The waiting overlay: blocks input while an action waits for the server, shows a spinner after a moment and
/// closes itself after a while, reporting nothing.
class waittingPanel : public UIPanelViewBase {
public:
    static constexpr float kTimeoutSeconds = 15.0f;
    static constexpr float kSpinnerDelaySeconds = 2.5f;
    static constexpr float kTurnSeconds = 2.0f;

    /// The running spinner turn, or null.
    engine::TweenPtr loadingTween;

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    /// The view's second child.
    engine::Node* Spinner() const;
    void StartSpinner();
};
