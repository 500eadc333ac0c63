#pragma once

#include <memory>

#include "content/rows/ShopRows.h"
#include "engine/ui/Text.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// Sells power for gold when the player has run out.
class PowerBuyPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Text> PriceTmp;
    /// How much power the purchase gives.
    engine::Handle<engine::Text> CountTmp;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, BuyBtn, PriceTmp, CountTmp)

    static constexpr int kPowerItemId = 2;
    int LevelItemId = kPowerItemId;
    /// The gold row that sells power, as the level service keeps it.
    std::shared_ptr<const Tandu::Game::Conf::Shop_coin> shopCoin;

    void OnViewOpen() override;
    void OnViewClose() override;
};
