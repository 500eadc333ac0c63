#pragma once

#include <memory>
#include <vector>

#include "content/rows/ShopRows.h"
#include "engine/ui/Text.h"
#include "meta/menu/MallPanel.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/OperationPackageData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The limited-time offer: the gold apart, up to seven further rewards, the price, the countdown and the buy button.
class LimitTimeOperationPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Node> ItemGrid;
    engine::Handle<engine::Node> ItemTemplate;
    engine::Handle<engine::Text> GoldCountTmp;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::Text> TimeTmp;
    /// The template of the rewards' count labels.
    engine::Handle<engine::Text> ItemCountTmp;
    /// The sprite folder of the rewards' icons.
    std::string SpriteAtlas = ShowRewardItem::kItemAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, BuyBtn, ItemGrid, ItemTemplate, GoldCountTmp, PriceTmp, TimeTmp,
                          ItemCountTmp, SpriteAtlas)

    ActivityTimeType typeEnum = ActivityTimeType::LimitTimeOperation;
    int operationState = 1;
    /// The offer read at opening: the current limited-time package, its rewards and its row.
    LimitTimeOperationPackageItem limitTimeOperationPackageItem;
    Tandu::Game::ItemList itemDatas;
    std::shared_ptr<Tandu::Game::Conf::Shop_time_limited> jsonData;

    void OnViewOpen() override;
    void OnViewClose() override;
    void giftPackBuyReturn(bool isSucceed);
    void secondTimeRefResh();
    /// Reads the current limited-time package, and shows it.
    void limitTimeOperationSet();
    /// The reward cells in use, in order; those past the offer's rewards are hidden.
    const std::vector<engine::Handle<ShowRewardItem>>& Cells() const { return cells_; }

private:
    void Buy();
    void Close();
    void setItemShowData();

    std::vector<engine::Handle<ShowRewardItem>> cells_;
    Tandu::Game::Subscriptions subscriptions_;
};

/// A running condition offer of one kind (power, level item or goose-level item): its title, rewards in a row of up
/// to three or a grid of up to five, price, countdown and buy button.
class ConditionOperationPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Node> ItemRow;
    engine::Handle<engine::Node> ItemGrid;
    engine::Handle<engine::Node> RowTemplate;
    engine::Handle<engine::Node> GridTemplate;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::Text> TimeTmp;
    engine::Handle<engine::Node> StaminaTitle;
    engine::Handle<engine::Node> ItemTitle;
    engine::Handle<engine::Node> ChallengeTitle;
    /// The templates of the count labels of the row's rewards and of the grid's.
    engine::Handle<engine::Text> GoldCountTmp;
    engine::Handle<engine::Text> ItemCountTmp;
    /// The sprite folder of the rewards' icons.
    std::string SpriteAtlas = ShowRewardItem::kItemAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, BuyBtn, ItemRow, ItemGrid, RowTemplate, GridTemplate, PriceTmp,
                          TimeTmp, StaminaTitle, ItemTitle, ChallengeTitle, GoldCountTmp, ItemCountTmp, SpriteAtlas)

    ActivityTimeType typeEnum = ActivityTimeType::ConditionPower;
    int operationState = 1;
    /// The offer read at opening: the running package of the kind, its rewards and its row.
    ConditionOperationPackageItem conditionOperationPackageItem;
    Tandu::Game::ItemList itemDatas;
    std::shared_ptr<Tandu::Game::Conf::Shop_condition> jsonData;

    void OnViewOpen() override;
    void OnViewClose() override;
    void giftPackBuyReturn(bool isSucceed);
    void secondTimeRefResh();
    /// Reads the offer of the kind that the window's user data names, and shows it.
    void conditionOperationSet();
    const std::vector<engine::Handle<ShowRewardItem>>& RowCells() const { return rowCells_; }
    const std::vector<engine::Handle<ShowRewardItem>>& GridCells() const { return gridCells_; }

private:
    void Buy();
    void Close();
    void setItemShowData();

    std::vector<engine::Handle<ShowRewardItem>> rowCells_;
    std::vector<engine::Handle<ShowRewardItem>> gridCells_;
    Tandu::Game::Subscriptions subscriptions_;
};
