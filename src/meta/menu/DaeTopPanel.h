#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// A second top bar, of the goose menu's look: gold, power as a plain number, the player's head and the way to the
/// settings. The game opens the main top bar in both front screens; this one is kept ready under its own key.
class DaeTopPanel : public UIPanelViewBase {
public:
    engine::Handle<engine::Text> GoldTmp;
    engine::Handle<engine::Text> PowerTmp;
    engine::Handle<UIButton> GoldBtn;
    engine::Handle<UIButton> PowerBtn;
    engine::Handle<UIButton> SettingBtn;
    /// The prefix of the item pictures the head is drawn with.
    std::string uiAtlas = "items/";
    engine::Handle<engine::Image> headIcon;
    engine::Handle<engine::Image> headFrame;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, GoldTmp, PowerTmp, GoldBtn, PowerBtn, SettingBtn, uiAtlas, headIcon,
                          headFrame)

    void OnViewOpen() override;
    void OnViewClose() override;

    void refreshGold();
    void refreshPower();

private:
    void refreshHead();

    Tandu::Game::Subscriptions subscriptions_;
};
