/*
 * Shows the player's gold, power and head, and opens the settings. OnViewOpen wires the buttons,
 * subscribes to the gold and power messages and then draws everything once; each message redraws
 * just its own number. The head is drawn only on opening. OnViewClose drops the button listeners
 * and the subscriptions, whose handlers use this panel.
 */
#include "meta/menu/DaeTopPanel.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/RoleModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(DaeTopPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {

constexpr int kGoldItemId = 1;
constexpr int kPowerItemId = 2;

int Owned(int itemId) {
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    // Without the item module the count reads 0.
    return items ? items->GetItemData(itemId).ItemCount : 0;
}

}  // namespace

void DaeTopPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (SettingBtn)
        SettingBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::SettingsPanel));
        });
    // The gold and power displays answer a tap and lead nowhere.
    if (GoldBtn) GoldBtn->AddListener([](UIButton&) {});
    if (PowerBtn) PowerBtn->AddListener([](UIButton&) {});
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::MN_RefreshGold, [this] { refreshGold(); });
    subscriptions_.Listen<>(MessageName::MN_RefreshPower, [this] { refreshPower(); });
    // The messages only bring later changes, so the first values are fetched here.
    refreshGold();
    refreshPower();
    refreshHead();
}

void DaeTopPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {SettingBtn.Get(), GoldBtn.Get(), PowerBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
}

void DaeTopPanel::refreshGold() {
    if (GoldTmp) GoldTmp->text = std::to_string(Owned(kGoldItemId));
}

void DaeTopPanel::refreshPower() {
    if (PowerTmp) PowerTmp->text = std::to_string(Owned(kPowerItemId));
}

void DaeTopPanel::refreshHead() {
    auto* role = menu::Module<Tandu::Game::RoleModule>();
    if (!role) return;
    // The ids are checked separately, so the head can change while the frame keeps its picture.
    // Avatar 12 gives "items/item_12" with the default prefix.
    const auto [avatar, frame] = role->GetRoleAvatarInfo();
    // Before the role record arrives both ids are 0: the authored pictures stay.
    if (headIcon && avatar > 0) headIcon->sprite = uiAtlas + "item_" + std::to_string(avatar);
    if (headFrame && frame > 0) headFrame->sprite = uiAtlas + "item_" + std::to_string(frame);
}
