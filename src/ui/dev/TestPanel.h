#pragma once

#include "engine/core/Handle.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The test panel of the developer scene: its buttons drive the platform bridge's logins, advert and share.
class TestPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> closeBtn;
    engine::Handle<UIButton> loginBtn;
    engine::Handle<UIButton> payBtn;
    engine::Handle<UIButton> t4Btn;
    engine::Handle<UIButton> t3Btn;
    engine::Handle<UIButton> t5Btn;
    engine::Handle<UIButton> shareBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, closeBtn, loginBtn, payBtn, t4Btn, t3Btn, t5Btn, shareBtn)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Bound(engine::Handle<UIButton>& button, UIButton::Handler handler);
};
