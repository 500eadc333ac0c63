/*
 * Offers one shop row for gold: opening looks the row up in the level module, fills in price and
 * amount, and wires the buttons. Buying goes through the levelBuy road behind the waiting helper,
 * and the panel then closes itself. Closing removes the button listeners, so that the next opening
 * does not stack a second set.
 */
#include "meta/menu/PowerBuyPanel.h"

#include "engine/scene/ComponentTypes.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/LevelModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(PowerBuyPanel)

using Qv::RDCenter::Vista::QvVista;

void PowerBuyPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    LevelItemId = kPowerItemId;
    const auto* levels = menu::Module<Tandu::Game::LevelModule>();
    shopCoin = levels ? levels->GetShopCoins(static_cast<Tandu::Game::LevelItemIdEnum>(LevelItemId)) : nullptr;
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::PowerBuyPanel));
        });
    // The price is in gold: digits only, no currency sign.
    if (PriceTmp) PriceTmp->text = shopCoin ? std::to_string(shopCoin->NeedCoins) : std::string();
    // The amount is the second entry of the row's Item list, so a list of {2, 5} shows "x5"; a
    // missing row or a shorter list leaves the label empty.
    if (CountTmp)
        CountTmp->text = shopCoin && shopCoin->Item && shopCoin->Item->size() > 1
                             ? "x" + std::to_string((*shopCoin->Item)[1])
                             : std::string();
    const int item = LevelItemId;
    if (BuyBtn)
        BuyBtn->AddListener([this, item](UIButton&) {
            menu::PlayButtonSound();
            menu::BehindWaiting(
                *this,
                [item] {
                    const auto& buy = MenuRoads::Get().levelBuy;
                    // A rejected promise stands in for a missing service, so the waiting helper
                    // gets a promise on both paths.
                    return buy ? buy(item) : engine::Promise<>::Rejected("the level services are not there");
                },
                [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::PowerBuyPanel)); });
        });
}

void PowerBuyPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), BuyBtn.Get()})
        if (button) button->RemoveAllListeners();
}
