/*
 * Shows and sells two kinds of shop offer, one limited in time and one tied to a condition. On
 * opening, a panel subscribes to its events, takes its offer type from the window's user data and
 * copies the rewards, price row and state from OperationPackageModule into its own fields. Reward
 * cells are cloned on demand and kept, so a later layout hides the surplus and reuses the rest. A
 * purchase goes out through the module and its answer comes back as an event to giftPackBuyReturn,
 * which on success replaces the panel with the victory panel. What ListenAsOffer sets up,
 * StopAsOffer must undo on closing.
 */
#include "meta/events/OperationOfferPanels.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiRect.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/PurchaseRoad.h"
#include "shell/modules/TimeModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(LimitTimeOperationPanel)
ENGINE_COMPONENT(ConditionOperationPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::OperationPackageModule;
using Tandu::Game::purchase::PriceOf;
using Type = ActivityTimeType;

namespace {

/// The heap of gold a condition offer shows for its gold, in the panel's sprite folder.
constexpr const char* kGoldPicture = "gamewin_3";

// The one state in which an offer counts down and can be bought. Without the module the panels
// fall back to state 1, which counts as finished.
constexpr int kOnSale = 2;
// Picks the gold picture and the gold mark for a reward in a condition offer's row.
constexpr int kGoldId = 1;
constexpr float kToastSeconds = 3.0f;

// Where the limited-time offer's rewards after the gold stand.
constexpr glm::vec2 pos[] = {{-74, -57}, {24, -57}, {122, -57}, {-75, -157}, {24, -157}, {122, -157}, {220, -105}};
// A condition offer of up to three rewards stands in a row, of four or five on the grid.
constexpr glm::vec2 kRow1[] = {{0, 0}};
constexpr glm::vec2 pos2[] = {{-130, 0}, {130, 0}};
constexpr glm::vec2 pos3[] = {{-190, 0}, {0, 0}, {190, 0}};
/// Where each cell's count stands from its icon once placed: along the foot of the cell in each template.
constexpr glm::vec2 kLimitCountOffset{0, -32};
constexpr glm::vec2 kRowCountOffset{0, -54};
constexpr glm::vec2 kGridCountOffset{0, -34};
/// The counts move into place once the cells have settled at their places.
constexpr float kCountDelay = 0.25f;
/// The reward icons keep inside the frames of their cells.
constexpr float kLimitIconSize = 76;
constexpr float kRowIconSize = 100;
constexpr float kGridIconSize = 76;
// The length of this table is also the limit of a condition offer, so rewards past the fifth are
// left out. Four rewards fill the upper three places and the lower left one.
constexpr glm::vec2 pos5[] = {{-150, 59}, {0, 59}, {150, 59}, {-75, -40}, {75, -40}};

OperationPackageModule* Offers() {
    return menu::Module<OperationPackageModule>();
}

int IdOf(Type type) {
    return static_cast<int>(type);
}

// A cell without a UiRect stays where it is.
void Place(ShowRewardItem& cell, glm::vec2 at) {
    if (auto* rect = cell.GetNode().Find<engine::UiRect>()) rect->anchoredPosition = at;
}

/// The cell at `index`, cloned from the template under `parent` when there are too few.
ShowRewardItem* CellAt(std::vector<engine::Handle<ShowRewardItem>>& cells, std::size_t index, engine::Node* templ,
                       engine::Node* parent) {
    // Callers ask for indexes in rising order, so this makes at most one cell per call for them. A
    // failed clone ends the loop, and a clone without a ShowRewardItem still takes its slot; in
    // both cases the caller gets null and stops its layout there.
    while (cells.size() <= index && templ && parent) {
        engine::Handle<engine::Node> made = engine::Clone(*templ, engine::Handle<engine::Node>(parent));
        if (!made) break;
        // The layouts switch their templates off when they finish, so a clone made on a later
        // opening has to be switched on itself.
        made->SetActive(true);
        cells.emplace_back(made->Find<ShowRewardItem>());
    }
    return index < cells.size() ? cells[index].Get() : nullptr;
}

/// The object the offers' count labels live under: the panel's second child, which holds its window.
engine::Node& CountParent(engine::Node& panel) {
    return panel.ChildCount() > 1 ? panel.Child(1) : panel;
}

// The hidden cells stay in the vector for the next layout. A `first` of 0 hides the whole set.
void HideFrom(std::vector<engine::Handle<ShowRewardItem>>& cells, std::size_t first) {
    for (std::size_t i = first; i < cells.size(); ++i)
        if (cells[i]) cells[i]->HideItem();
}

std::string Countdown(Type type) {
    auto* offers = Offers();
    // A missing module counts as no time left, and an end already past is raised to 0 so that no
    // negative time reaches the formatter.
    const std::int64_t left = offers ? offers->GetActivityDownTime(type) : 0;
    return Tandu::Game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, left));
}

/// Buys an offer behind the waiting overlay; success arrives as the module's return event.
template <class Row>
void BuyOffer(const engine::Object& owner, std::shared_ptr<Row> row, Type type) {
    // The callback holds its own shared pointer to the row, so the row stays alive even if the
    // panel goes or reads another one while the purchase is under way.
    menu::BehindWaiting(
        owner,
        [row, type] {
            auto* offers = Offers();
            // Tested ahead of the report, so a purchase that cannot start is not reported as one.
            if (!offers || !row) return engine::Promise<>::Rejected("the offer is not there");
            Analytics::Inst().Report_shop_buy_active(row->PackId, std::to_string(row->PackId), PriceOf(row->NeedCoins));
            return offers->BuyOperationPackage(row->ID, type, static_cast<float>(PriceOf(row->NeedCoins)));
        },
        {});
}

template <class Row>
void ReportSuccess(const std::shared_ptr<Row>& row) {
    if (row)
        Analytics::Inst().Report_buy_scuccess(row->PackId, std::to_string(row->PackId), PriceOf(row->NeedCoins), false,
                                              1);
}

// The opener may hand the type over as the enum or as a plain int, and std::any_cast matches just
// the exact type stored, so both are tried. No record, or a value of another type, gives the
// fallback.
Type TypeFrom(Qv::RDCenter::Vista::UIWindow* window, Type fallback) {
    const auto* record = window ? window->GetUserData("_", false) : nullptr;
    if (!record) return fallback;
    if (const Type* type = std::any_cast<Type>(&record->userObject)) return *type;
    if (const int* number = std::any_cast<int>(&record->userObject)) return static_cast<Type>(*number);
    return fallback;
}

/// What an offer panel answers while it is open: its close and buy buttons, the purchase's answer and the
/// countdown's tick.
template <class Panel>
void ListenAsOffer(Panel& panel, Tandu::Game::Subscriptions& subscriptions, const std::string& buyReturn,
                   std::function<void()> buy, std::function<void()> close) {
    menu::OnTap(panel.CloseBtn, [close] { close(); });
    if (panel.BuyBtn) panel.BuyBtn->AddListener([buy](UIButton&) { buy(); });
    // Events arrive through a handle that is tested before each call, since the panel may be gone
    // by then.
    const engine::Handle<Panel> self(&panel);
    subscriptions.Listen<bool>(buyReturn, [self](bool ok) {
        if (self) self->giftPackBuyReturn(ok);
    });
    subscriptions.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->secondTimeRefResh();
    });
}

/// Stops what `ListenAsOffer` started, as the panel closes.
template <class Panel>
void StopAsOffer(Panel& panel, Tandu::Game::Subscriptions& subscriptions) {
    subscriptions.Clear();
    // The buy button gains a listener at each opening. If the old one stayed on a panel that is
    // opened again, one tap would start two purchases.
    for (UIButton* button : {panel.CloseBtn.Get(), panel.BuyBtn.Get()})
        if (button) button->RemoveAllListeners();
}

}  // namespace

// The limited-time offer.

void LimitTimeOperationPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    ListenAsOffer(
        *this, subscriptions_, MessageName::MN_LimitTimeGiftPackBuy_Return, [this] { Buy(); }, [this] { Close(); });
    // The type has to be known before the offer is read, because it selects the state and later
    // the countdown.
    typeEnum = TypeFrom(uiWindow(), Type::LimitTimeOperation);
    limitTimeOperationSet();
    Analytics::Inst().Report_activity_view("7", 3);
}

// Each field has a fallback for a missing module: no rewards, no price text and a state that is
// not on sale.
void LimitTimeOperationPanel::limitTimeOperationSet() {
    auto* offers = Offers();
    const auto record = offers ? offers->GetOperationPackageData() : nullptr;
    limitTimeOperationPackageItem = record ? record->LimitTimeOperationPackageItem : ::LimitTimeOperationPackageItem{};
    itemDatas = offers ? offers->GetLimitTimeOperationActivityItemList().value_or(Tandu::Game::ItemList{})
                       : Tandu::Game::ItemList{};
    jsonData = offers ? offers->GetLimitTimeOperationJsonInfo() : nullptr;
    if (PriceTmp)
        PriceTmp->text = jsonData ? menu::Localised("Price_Symbol") + jsonData->NeedCoins.ToText() : std::string();
    operationState = offers ? offers->GetOperationPackageState(typeEnum) : 1;
    // This and the countdown depend on the same state in opposite ways, so just one of them writes
    // the time label and the next tick leaves the finish text standing.
    if (operationState != kOnSale && TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
    setItemShowData();
    secondTimeRefResh();
}

void LimitTimeOperationPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    StopAsOffer(*this, subscriptions_);
}

void LimitTimeOperationPanel::setItemShowData() {
    // The first reward is the gold, shown by its count alone.
    if (GoldCountTmp)
        GoldCountTmp->text =
            !itemDatas.empty() && itemDatas.front() ? std::to_string(itemDatas.front()->ItemCount) : "0";
    // Counts the cells filled, apart from the reward index, so an empty reward leaves no gap. With
    // gold, A, null and B, A goes to pos[0] at (-74, -57) and B to pos[1] at (24, -57).
    std::size_t shown = 0;
    for (std::size_t i = 1; i < itemDatas.size() && shown < std::size(pos); ++i) {
        if (!itemDatas[i]) continue;
        ShowRewardItem* cell = CellAt(cells_, shown, ItemTemplate.Get(), ItemGrid.Get());
        if (!cell) break;
        cell->InitItem(SpriteAtlas, ItemCountTmp.Get(), &CountParent(GetNode()));
        cell->SetShowRewardItemData("1", *itemDatas[i], kLimitIconSize, kLimitCountOffset, true,
                                    ImageScaleSizeType::Auto);
        Place(*cell, pos[shown]);
        cell->SetTmpShow(kCountDelay);
        ++shown;
    }
    // An earlier opening may have made more cells than this offer needs: with five made and three
    // shown, the cells at 3 and 4 are hidden.
    HideFrom(cells_, shown);
    // Left on, the template itself would stand in the grid as an extra cell.
    if (ItemTemplate) ItemTemplate->SetActive(false);
}

void LimitTimeOperationPanel::secondTimeRefResh() {
    if (operationState == kOnSale && TimeTmp) TimeTmp->text = Countdown(typeEnum);
}

void LimitTimeOperationPanel::Buy() {
    menu::PlayButtonSound();
    Analytics::Inst().Report_activity_click(std::to_string(IdOf(typeEnum)), 3, "buyt");
    // The tap has been reported by now even if the offer is over; the player then gets a tip and
    // no purchase starts.
    if (operationState != kOnSale) return SimpleTip::ShowTip(menu::Localised("EventEndTip"), kToastSeconds);
    BuyOffer(*this, jsonData, typeEnum);
}

void LimitTimeOperationPanel::giftPackBuyReturn(bool isSucceed) {
    // A failed purchase leaves the panel open with its offer unchanged.
    if (!isSucceed) return;
    ReportSuccess(jsonData);
    Close();
    QvVista::OpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
}

void LimitTimeOperationPanel::Close() {
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::LimitTimeOperationPanel));
}

// The condition offers.

void ConditionOperationPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    ListenAsOffer(
        *this, subscriptions_, MessageName::MN_ConditionGiftPackBuy_Return, [this] { Buy(); }, [this] { Close(); });
    // Unlike the other panel, this one finds its type inside the set method, so the view is
    // reported after it to carry the right id.
    conditionOperationSet();
    Analytics::Inst().Report_activity_view(std::to_string(IdOf(typeEnum)), 3);
}

void ConditionOperationPanel::conditionOperationSet() {
    typeEnum = TypeFrom(uiWindow(), Type::ConditionPower);
    auto* offers = Offers();
    const auto record = offers ? offers->GetOperationPackageData() : nullptr;
    // Emptied first, so that a kind without a package in the dictionary does not keep the package
    // of the last offer shown.
    conditionOperationPackageItem = {};
    if (record)
        if (auto offer = record->ConditionOperationPackageDic.find(typeEnum);
            offer != record->ConditionOperationPackageDic.end())
            conditionOperationPackageItem = offer->second;
    itemDatas = offers ? offers->GetConditionOperationPackageItemList(typeEnum).value_or(Tandu::Game::ItemList{})
                       : Tandu::Game::ItemList{};
    jsonData = offers ? offers->GetConditionOperationPackageJsonInfo(typeEnum) : nullptr;
    // Each title belongs to one kind, so at most one of the three is on.
    menu::SetActive(StaminaTitle.Get(), typeEnum == Type::ConditionPower);
    menu::SetActive(ItemTitle.Get(), typeEnum == Type::ConditionLevelItem);
    menu::SetActive(ChallengeTitle.Get(), typeEnum == Type::ConditionGooseLevelItem);
    if (PriceTmp)
        PriceTmp->text = jsonData ? menu::Localised("Price_Symbol") + jsonData->NeedCoins.ToText() : std::string();
    operationState = offers ? offers->GetOperationPackageState(typeEnum) : 1;
    if (operationState != kOnSale && TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
    setItemShowData();
    secondTimeRefResh();
}

void ConditionOperationPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    StopAsOffer(*this, subscriptions_);
    // Both sets go, since the next offer may use the other layout.
    HideFrom(rowCells_, 0);
    HideFrom(gridCells_, 0);
}

void ConditionOperationPanel::setItemShowData() {
    // Empty rewards are dropped before counting, because the count picks the layout: four entries
    // with one empty make three rewards, which go in the row.
    Tandu::Game::ItemList rewards;
    for (const auto& reward : itemDatas)
        if (reward) rewards.push_back(reward);
    const std::size_t n = std::min<std::size_t>(rewards.size(), std::size(pos5));
    const bool row = n < 4;
    menu::SetActive(ItemRow.Get(), row);
    menu::SetActive(ItemGrid.Get(), !row);
    // Both sets start hidden, so cells of the layout not chosen, or past the new count, do not
    // linger.
    HideFrom(rowCells_, 0);
    HideFrom(gridCells_, 0);
    if (row) {
        // The table has to match the count for the row to be centred: two rewards stand at -130
        // and 130, three at -190, 0 and 190. With no rewards the loop does not run and the table
        // is not read.
        const glm::vec2* places = n == 1 ? kRow1 : n == 2 ? pos2 : pos3;
        for (std::size_t i = 0; i < n; ++i) {
            ShowRewardItem* cell = CellAt(rowCells_, i, RowTemplate.Get(), ItemRow.Get());
            if (!cell) break;
            const bool gold = rewards[i]->ItemId == kGoldId;
            // Row cells take their count label from GoldCountTmp whether or not they show gold;
            // grid cells take theirs from ItemCountTmp.
            cell->InitItem(SpriteAtlas, GoldCountTmp.Get(), &CountParent(GetNode()));
            cell->SetShowRewardItemData(gold ? kGoldPicture : "1", *rewards[i], kRowIconSize, kRowCountOffset, true,
                                        ImageScaleSizeType::Height);
            // The row cell's first child marks gold.
            if (cell->GetNode().ChildCount() > 0) cell->GetNode().Child(0).SetActive(gold);
            Place(*cell, places[i]);
            cell->SetTmpShow(kCountDelay);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            ShowRewardItem* cell = CellAt(gridCells_, i, GridTemplate.Get(), ItemGrid.Get());
            if (!cell) break;
            cell->InitItem(SpriteAtlas, ItemCountTmp.Get(), &CountParent(GetNode()));
            cell->SetShowRewardItemData("1", *rewards[i], kGridIconSize, kGridCountOffset, true,
                                        ImageScaleSizeType::Auto);
            Place(*cell, pos5[i]);
            cell->SetTmpShow(kCountDelay);
        }
    }
    if (RowTemplate) RowTemplate->SetActive(false);
    if (GridTemplate) GridTemplate->SetActive(false);
    // The label templates are hidden only after the cells have been given them, so that they do
    // not show beside the real counts.
    menu::SetActive(GoldCountTmp.Get(), false);
    menu::SetActive(ItemCountTmp.Get(), false);
}

void ConditionOperationPanel::secondTimeRefResh() {
    // Off sale nothing is written, which keeps the finish text set at opening.
    if (operationState == kOnSale && TimeTmp) TimeTmp->text = Countdown(typeEnum);
}

void ConditionOperationPanel::Buy() {
    menu::PlayButtonSound();
    Analytics::Inst().Report_activity_click(std::to_string(IdOf(typeEnum)), 3, "buyt");
    if (operationState != kOnSale) return SimpleTip::ShowTip(menu::Localised("EventEndTip"), kToastSeconds);
    BuyOffer(*this, jsonData, typeEnum);
}

void ConditionOperationPanel::giftPackBuyReturn(bool isSucceed) {
    if (!isSucceed) return;
    ReportSuccess(jsonData);
    // The success is reported from jsonData before the panel closes, and the victory panel opens
    // after that.
    Close();
    QvVista::OpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
}

void ConditionOperationPanel::Close() {
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::ConditionOperationPanel));
}
