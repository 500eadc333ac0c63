#pragma once

#include <string>

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/PowerBtn.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The bar at the top of the main menu: gold, avatar and frame, the power display, and the ways to the settings,
/// the shop's gold page and the profile.
class TopPanel : public UIPanelViewBase {
public:
    engine::Handle<engine::Text> GoldTmp;
    engine::Handle<UIButton> GoldBtn;
    engine::Handle<::PowerBtn> PowerBtn;
    engine::Handle<UIButton> SettingBtn;
    engine::Handle<engine::Image> AvatarImage;
    engine::Handle<engine::Image> AvatarBoxImage;
    engine::Handle<UIButton> RoleAvatarBtn;
    engine::Handle<engine::Node> coinImgTrans;
    /// The sprite folder of the avatars and frames, "item_" followed by their ids.
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, GoldTmp, GoldBtn, PowerBtn, SettingBtn, AvatarImage, AvatarBoxImage,
                          RoleAvatarBtn, coinImgTrans, SpriteAtlas)

    void OnViewOpen() override;
    void OnViewClose() override;

    void refreshGold();
    void refreshAvatarInfo();
    /// Where flying coins land, in world x and y.
    std::array<float, 2> GetGoldPosition() const;
    /// 1 punches the gold display, 2 the power display; other values do nothing.
    void TweenDither(int type);

private:
    Tandu::Game::Subscriptions subscriptions_;
};
