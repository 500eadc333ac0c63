/*
 * Fills the bar from the item and role modules and keeps it current while the panel is open.
 * Opening attaches the button listeners, subscribes to the gold and avatar messages and then reads
 * both values once; after that each message reruns its own refresh. Closing takes the listeners
 * and subscriptions back, which matters because the subscribed lambdas hold a bare pointer to this
 * panel.
 */
#include "meta/menu/TopPanel.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/widgets/UIUtils.h"

ENGINE_COMPONENT(TopPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {

constexpr int kGoldItemId = 1;

std::string ItemSprite(const std::string& atlas, int itemId) {
    return atlas + "item_" + std::to_string(itemId);
}

}  // namespace

void TopPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (PowerBtn) PowerBtn->Init();
    if (SettingBtn)
        SettingBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            menu::CloseRewardShow();
            QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::SettingsPanel));
            Analytics::Inst().Report_main_page_click("setting", "");
        });
    if (GoldBtn)
        GoldBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            menu::CloseRewardShow();
            Analytics::Inst().Report_main_page_click("coin_topup", "");
            engine::Broadcast::Send(MessageName::MN_Show_MallPanel);
        });
    if (RoleAvatarBtn)
        RoleAvatarBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            QvVista::OpenPanelUIWindow(std::string(UIPanelName::RolePanel));
        });
    // Starting from an empty set keeps a repeated open from stacking a second pair of
    // subscriptions.
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::MN_RefreshGold, [this] { refreshGold(); });
    subscriptions_.Listen<>(MessageName::MN_RoleAvatarInfo_Refresh, [this] { refreshAvatarInfo(); });
    // The messages only announce later changes, so the first values are read here.
    refreshGold();
    refreshAvatarInfo();
}

void TopPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {SettingBtn.Get(), GoldBtn.Get(), RoleAvatarBtn.Get()})
        if (button) button->RemoveAllListeners();
    if (PowerBtn) PowerBtn->CloseView();
    subscriptions_.Clear();
}

void TopPanel::refreshGold() {
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    // Without the item module the display reads 0 rather than keeping an old amount.
    if (GoldTmp) GoldTmp->text = std::to_string(items ? items->GetItemData(kGoldItemId).ItemCount : 0);
}

void TopPanel::refreshAvatarInfo() {
    auto* role = menu::Module<Tandu::Game::RoleModule>();
    if (!role) return;
    const auto [avatar, frame] = role->GetRoleAvatarInfo();
    // Before the role record arrives both ids are 0: the authored default pictures stay.
    if (AvatarImage && avatar > 0) AvatarImage->sprite = ItemSprite(SpriteAtlas, avatar);
    // The two ids are tested separately, so a frame can change while the avatar keeps its picture.
    // With the default atlas, id 12 becomes "items/item_12".
    if (AvatarBoxImage && frame > 0) AvatarBoxImage->sprite = ItemSprite(SpriteAtlas, frame);
}

std::array<float, 2> TopPanel::GetGoldPosition() const {
    // A missing coin node gives the world origin, which the caller cannot tell from a real
    // position.
    if (!coinImgTrans) return {0, 0};
    const glm::vec3 world = coinImgTrans->Position();
    return {world.x, world.y};
}

void TopPanel::TweenDither(int type) {
    if (type == 1 && GoldBtn) UIUtils::PunchScale(GoldBtn->GetNode());
    if (type == 2 && PowerBtn) UIUtils::PunchScale(PowerBtn->GetNode());
}
