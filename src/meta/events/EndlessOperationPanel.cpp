/*
 * Shows a run of purchasable packages on fixed slots, using a set of reused cells, and moves the
 * run on by one after a purchase. setItemShowData puts list entry k on slot k with chain row
 * current + k. From Buy a free package sends the refresh event on success, while a paid one sends
 * the record event and waits for the return event; both roads end in buySuceedCallback. That
 * closes the panel or runs startPlayTween, which steps the cells in turn and rotates the list so
 * that its front is the current package again. Cells reach the panel through broadcasts, heard
 * from OnViewOpen to OnViewClose.
 */
#include "meta/events/EndlessOperationPanel.h"

#include <algorithm>

#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiRect.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/PurchaseRoad.h"
#include "shell/modules/TimeModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(EndlessOperationItem)
ENGINE_COMPONENT(EndlessOperationPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::OperationPackageModule;
using Tandu::Game::purchase::PriceOf;
namespace tw = engine::tweens;
using Type = ActivityTimeType;

namespace {

// The state in which the countdown runs. In any other state TimeTmp holds the finish text, and
// that includes the 1 assumed when the offers module is absent.
constexpr int kOnSale = 2;
constexpr int kCardPackType = 4;
constexpr int kChestType = 6;
/// The count stands under the icon, placed once the row has laid its cells out.
constexpr glm::vec2 kCountOffset{0, -36};
constexpr float kCountDelay = 0.05f;
/// The rewards' icons keep to the height of the package's reward row.
constexpr float kIconSize = 78;
constexpr float kToastSeconds = 3.0f;
// Serves as the gap between two cells' starts and as the moment a moving cell changes its slot, so
// kMoveSeconds has to stay twice this value for the change to fall halfway.
constexpr float kStepSeconds = 0.25f;
constexpr const char* kMoveTimer = "EndlessOperationItemMove";
constexpr float kMoveSeconds = 0.5f;
// A paid purchase is bracketed by the first two events: Buy sends the record, and the return
// brings a success flag. The third is sent for a free package, which has no such flag to wait for.
constexpr const char* kRecordEvent = MessageName::MN_EndlessGiftPackBuy_Record;
constexpr const char* kReturnEvent = MessageName::MN_EndlessGiftPackBuy_Return;
constexpr const char* kRefreshEvent = MessageName::MN_Refresh_EndlessOperationPanel;

OperationPackageModule* Offers() {
    return menu::Module<OperationPackageModule>();
}

// An item without a config row gives 0, which matches neither the card pack nor the chest type, so
// it is treated as an ordinary reward.
int ItemType(int itemId) {
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    const auto json = items ? items->GetItemJson(itemId) : nullptr;
    return json ? json->Type : 0;
}

void Place(engine::Node& node, glm::vec2 at) {
    if (auto* rect = node.Find<engine::UiRect>()) rect->anchoredPosition = at;
}

}  // namespace

// A slot outside the table falls back to the last place, so a panel with more cells than places
// stacks the extra ones there instead of reading past the array.
glm::vec2 EndlessOperationPanel::SlotPos(int slot) {
    return slot >= 0 && slot < static_cast<int>(std::size(endlessOperationPos))
               ? endlessOperationPos[slot]
               : endlessOperationPos[std::size(endlessOperationPos) - 1];
}

// Slot 2 gives {-181, -514}, which is slot 1's place. Slot 0 and anything out of range give the
// first entry, though PlayTween handles slot 0 by itself and asks only for the others.
glm::vec2 EndlessOperationItem::TweenPos(int slot) {
    return slot > 0 && slot < static_cast<int>(std::size(endlessOperationTweenPos)) ? endlessOperationTweenPos[slot]
                                                                                    : endlessOperationTweenPos[0];
}

// A chain cell.

void EndlessOperationItem::InitItem(int index, int last, int max, const std::string& atlas,
                                    const engine::Node* rewardTemplate, const engine::Text* countTmp) {
    itemIndex = index;
    lastPosIndex = last;
    maxIndex = max;
    // Later calls change just the three indices, so a cell keeps the templates it first received
    // even if other ones are passed.
    if (!handed_) {
        handed_ = true;
        atlas_ = atlas;
        rewardTemplate_ = engine::Handle<engine::Node>(const_cast<engine::Node*>(rewardTemplate));
        countTmp_ = engine::Handle<engine::Text>(const_cast<engine::Text*>(countTmp));
    }
    // InitItem runs for each cell on every opening, and the panel's close leaves this button's
    // listener in place. Without the flag one tap would buy several times.
    if (BuyBtn && !bound_) {
        bound_ = true;
        BuyBtn->AddListener([this](UIButton&) { Buy(); });
    }
}

void EndlessOperationItem::SetEndlessOperationItemData() {
    auto* offers = Offers();
    // PlayTween sets the index to -1 when the chain has no further row, and this is where such a
    // cell disappears.
    if (itemIndex < 0 || !offers) {
        GetNode().SetActive(false);
        return;
    }
    auto [locked, row, rewards] = offers->GetEndlessListOperationData(itemIndex);
    data_ = row;
    rewardData_ = rewards;
    GetNode().SetActive(true);
    GetNode().SetName("EndlessOperationItem" + std::to_string(itemIndex));
    menu::SetActive(LockObj.Get(), locked);
    // A missing row counts as free too, which also keeps the label below from reading a null row;
    // Buy still refuses to act without one.
    const bool free = !data_ || data_->NeedCoins.ToText() == "0" || PriceOf(data_->NeedCoins) == 0;
    if (PriceTmp)
        PriceTmp->text =
            free ? menu::Localised("Endless_free") : menu::Localised("Price_Symbol") + data_->NeedCoins.ToText();
    if (BgImage && BgSpite.size() >= 2) BgImage->sprite = BgSpite[free ? 1 : 0];
    std::size_t shown = 0;
    for (const auto& reward : rewardData_) {
        if (!reward) continue;
        // Reward cells are kept between fills and cloned only when a package has more rewards than
        // any before it. Going from two rewards to four clones two more; going back to two hides
        // the surplus at the end.
        while (cells_.size() <= shown && rewardTemplate_ && RewardRow) {
            engine::Handle<engine::Node> made =
                engine::Clone(*rewardTemplate_, engine::Handle<engine::Node>(RewardRow.Get()));
            if (!made) break;
            made->SetActive(true);
            cells_.emplace_back(made->Find<ShowRewardItem>());
        }
        if (shown >= cells_.size() || !cells_[shown]) break;
        ShowRewardItem& cell = *cells_[shown];
        cell.InitItem(atlas_, countTmp_.Get(), &GetNode());
        // A chest shows its own small picture at its own size; anything else its big one.
        if (ItemType(reward->ItemId) == kChestType)
            cell.SetShowRewardItemData("1", *reward, -1, kCountOffset, true, ImageScaleSizeType::Auto);
        else
            cell.SetShowRewardItemData("2", *reward, kIconSize, kCountOffset, true, ImageScaleSizeType::Height);
        cell.SetTmpShow(kCountDelay);
        ++shown;
    }
    for (std::size_t i = shown; i < cells_.size(); ++i)
        if (cells_[i]) cells_[i]->HideItem();
}

void EndlessOperationItem::Buy() {
    menu::PlayButtonSound();
    if (Locked()) return SimpleTip::ShowTip(menu::Localised("EndlessOperationPanel_LockTip"), kToastSeconds);
    if (!data_) return;
    Analytics::Inst().Report_activity_click("6", 3, "buyt");
    // The callbacks hold their own pointer to the row, because the cell may be refilled with
    // another package before they run.
    const auto row = data_;
    const double price = PriceOf(row->NeedCoins);
    if (price == 0) {
        menu::BehindWaiting(
            *this,
            [row] {
                auto* offers = Offers();
                return offers ? offers->BuyOperationPackage(row->ID, Type::EndlessOperation, 0)
                              : engine::Promise<>::Rejected("the offers are not there");
            },
            [] { engine::Broadcast::Send(kRefreshEvent); });
        return;
    }
    // No success callback is given here: the outcome arrives as the return event. The record event
    // goes out just before the purchase call, so the panel's flag is set by the time the answer
    // comes, and it stays unset when the module is absent.
    menu::BehindWaiting(*this,
                        [row, price] {
                            auto* offers = Offers();
                            if (!offers) return engine::Promise<>::Rejected("the offers are not there");
                            engine::Broadcast::Send(kRecordEvent);
                            return offers->BuyOperationPackage(row->ID, Type::EndlessOperation,
                                                               static_cast<float>(price));
                        },
                        {});
}

void EndlessOperationItem::PlayTween() {
    if (!GetNode().ActiveSelf() || itemIndex == -1) return;
    auto* rect = GetNode().Find<engine::UiRect>();
    if (!rect) return;
    const engine::Handle<EndlessOperationItem> self(this);
    if (posIndex == 0) {
        // The bought package shrinks away and comes back at the path's end with the next one in line, if any.
        tw::Scale(engine::Handle<engine::Node>(&GetNode()), 0.0f, kMoveSeconds)->OnComplete([self] {
            if (!self) return;
            // The bought cell jumps over the rows that the other cells already show. With seven
            // cells lastPosIndex is 6, so from row 3 it goes to row 10; if maxIndex is 10 that row
            // does not exist and the cell becomes -1.
            const int next = self->itemIndex + self->lastPosIndex + 1;
            self->itemIndex = next < self->maxIndex ? next : -1;
            // The move comes before the scale is restored, otherwise the cell would flash at full
            // size on the slot it has just left.
            Place(self->GetNode(), endlessOperationTweenReposition);
            self->GetNode().SetLocalScale(glm::vec3(1));
            self->posIndex = self->lastPosIndex;
            self->SetEndlessOperationItemData();
        });
        return;
    }
    const engine::Handle<engine::UiRect> moved(rect);
    const glm::vec2 start = rect->anchoredPosition;
    const glm::vec2 end = TweenPos(posIndex);
    // The tween drives a plain 0 to 1 factor and the position is mixed from it. A cell going from
    // slot 2 to slot 1 is at {-181, -331} when the factor is 0.5.
    tw::To<float>([] { return 0.0f; },
                  [moved, start, end](const float& t) {
                      if (moved) moved->anchoredPosition = glm::mix(start, end, t);
                  },
                  1.0f, kMoveSeconds);
    // Halfway along, the cell takes its new slot and unlocks when it now shows the current package; a cell hidden
    // meanwhile (the panel closed) keeps its slot, and the next opening lays the chain out afresh.
    Qv::RDCenter::TimerMgr::Inst().Register(
        kStepSeconds, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
        [self] {
            if (!self || !self->GetNode().ActiveInTree()) return;
            // The row shown stays the same and only the slot changes; the refill then reads the
            // row's lock again, which the purchase may have lifted.
            --self->posIndex;
            self->SetEndlessOperationItemData();
        },
        {}, std::string(kMoveTimer));
}

// The panel.

void EndlessOperationPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [this] { closePanel(); });
    const engine::Handle<EndlessOperationPanel> self(this);
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->timeRefresh();
    });
    subscriptions_.Listen<>(kRecordEvent, [self] {
        if (self) self->giftPackBuyRecord();
    });
    subscriptions_.Listen<bool>(kReturnEvent, [self](bool ok) {
        if (self) self->giftPackBuyReturn(ok);
    });
    subscriptions_.Listen<>(kRefreshEvent, [self] {
        if (self) self->buySuceedCallback();
    });
    // The day's reload may end the chain while the panel is open: its countdown then gives way to the end.
    for (const char* reload : {MessageName::ZeroPointTimeRefresh, MessageName::ZeroPointTimeRefreshFinish})
        subscriptions_.Listen<>(reload, [self] {
            if (self) self->zeroPointTimeRefresh();
        });
    isEndlessOperationBuy = false;
    playing_ = false;
    menu::SetActive(Mask.Get(), false);
    menu::SetActive(Effect.Get(), false);
    // This has to come before timeRefresh, since it sets the state that the countdown checks.
    if (!refreshPanel()) return;
    setItemShowData();
    Analytics::Inst().Report_activity_view("6", 3);
    timeRefresh();
}

void EndlessOperationPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    menu::SetActive(Mask.Get(), false);
    menu::SetActive(Effect.Get(), false);
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    subscriptions_.Clear();
    // Hiding the cells also stops half-finished moves, because the pending slot timers return when
    // their cell is not active in the tree.
    for (const auto& cell : EndlessOperationItems)
        if (cell) cell->GetNode().SetActive(false);
}

bool EndlessOperationPanel::refreshPanel() {
    auto* offers = Offers();
    const auto data = offers ? offers->GetOperationPackageData() : nullptr;
    if (!data || data->EndlessOperationPackageItem.StartTime == 0) {
        // No chain runs: the menu refreshes and the panel goes.
        engine::Broadcast::Send(MessageName::MN_MainRefresh);
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::EndlessOperationPanel));
        return false;
    }
    endlessOperationCheck();
    return true;
}

void EndlessOperationPanel::endlessOperationCheck() {
    auto* offers = Offers();
    endlessOperationState = offers ? offers->GetOperationPackageState(Type::EndlessOperation) : 1;
    if (endlessOperationState != kOnSale && TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
}

void EndlessOperationPanel::zeroPointTimeRefresh() {
    endlessOperationCheck();
}

void EndlessOperationPanel::setItemShowData() {
    auto* offers = Offers();
    const auto data = offers ? offers->GetOperationPackageData() : nullptr;
    endlessOperationData = data ? data->EndlessOperationPackageItem : EndlessOperationPackageItem{};
    shopEndlessList = offers ? offers->GetEndlessListOperationJsonInfo()
                             : std::vector<std::shared_ptr<Tandu::Game::Conf::Shop_endless>>{};
    const auto& chain = shopEndlessList;
    // Stays -1 when there is no data or the current package is not among the rows, and then every
    // cell is hidden.
    int index = -1;
    for (std::size_t i = 0; data && i < chain.size(); ++i)
        if (chain[i] && chain[i]->ID == endlessOperationData.OperationPackageId) {
            index = static_cast<int>(i);
            break;
        }
    const int cells = static_cast<int>(EndlessOperationItems.size());
    const int length = static_cast<int>(chain.size());
    for (int k = 0; k < cells; ++k) {
        EndlessOperationItem* cell = EndlessOperationItems[std::size_t(k)].Get();
        if (!cell) continue;
        // Every cell starts from its own slot at full size; those past the chain's end stay hidden.
        cell->posIndex = k;
        cell->GetNode().SetLocalScale(glm::vec3(1));
        Place(cell->GetNode(), SlotPos(k));
        // With ten rows and the current one at index 6, cells 0 to 3 show rows 6 to 9 and the rest
        // take this branch. They still pass through InitItem, so their button and templates are
        // ready.
        if (index < 0 || index + k >= length) {
            cell->InitItem(-1, cells - 1, length, SpriteAtlas, RewardTemplate.Get(), ItemCountTmp.Get());
            cell->GetNode().SetActive(false);
            continue;
        }
        cell->GetNode().SetActive(true);
        cell->InitItem(index + k, cells - 1, length, SpriteAtlas, RewardTemplate.Get(), ItemCountTmp.Get());
        cell->SetEndlessOperationItemData();
    }
}

void EndlessOperationPanel::timeRefresh() {
    if (endlessOperationState != kOnSale || !TimeTmp) return;
    auto* offers = Offers();
    const std::int64_t left = offers ? offers->GetActivityDownTime(Type::EndlessOperation) : 0;
    TimeTmp->text = Tandu::Game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, left));
}

void EndlessOperationPanel::giftPackBuyRecord() {
    isEndlessOperationBuy = true;
}

void EndlessOperationPanel::giftPackBuyReturn(bool isSucceed) {
    const bool ours = isEndlessOperationBuy;
    // Cleared on failure as well, so a later return event from a purchase made elsewhere is not
    // taken for this panel's.
    isEndlessOperationBuy = false;
    if (!isSucceed || !ours) return;
    const auto& first = EndlessOperationItems.empty() ? nullptr : EndlessOperationItems.front().Get();
    auto* offers = Offers();
    if (first && offers && first->itemIndex >= 0) {
        // The front cell still shows the bought row at this point; once the chain has moved on,
        // the report would name the next package.
        const auto row = std::get<1>(offers->GetEndlessListOperationData(first->itemIndex));
        if (row)
            Analytics::Inst().Report_buy_scuccess(row->PackId, std::to_string(row->PackId), PriceOf(row->NeedCoins),
                                                  false, 1);
    }
    buySuceedCallback();
}

void EndlessOperationPanel::buySuceedCallback() {
    // A second success message during the animation is dropped, as it would start a second routine
    // on the same cells.
    if (playing_) return;
    const EndlessOperationItem* first = EndlessOperationItems.empty() ? nullptr : EndlessOperationItems.front().Get();
    bool opens = false;
    if (first)
        for (const auto& reward : first->GetRewardData()) {
            const int type = reward ? ItemType(reward->ItemId) : 0;
            opens = opens || type == kCardPackType || type == kChestType;
        }
    // A card pack or a chest is opened by the reward show; anything else waits in it while the chain moves on.
    if (opens) return closePanel();
    StartRoutine(startPlayTween());
}

void EndlessOperationPanel::closePanel() {
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::EndlessOperationPanel));
    for (std::string_view key :
         {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel, UIPanelName::VictoryShowPanel})
        QvVista::GetOrOpenPanelUIWindow(std::string(key));
}

engine::Routine EndlessOperationPanel::startPlayTween() {
    playing_ = true;
    menu::SetActive(Mask.Get(), true);
    // Nothing is refilled here: the cells must keep the old rows so that the step can be seen. If
    // the chain has ended the panel is already closing.
    if (!refreshPanel()) {
        playing_ = false;
        co_return;
    }
    for (std::size_t i = 0; i < EndlessOperationItems.size(); ++i) {
        if (EndlessOperationItems[i]) EndlessOperationItems[i]->PlayTween();
        // A hidden cell returns from PlayTween at once but still takes its turn here, so the total
        // length does not depend on how many packages are left.
        co_await engine::Seconds(kStepSeconds);
        if (i == 0) menu::SetActive(Effect.Get(), true);
    }
    // The last cell starts one step before the loop ends and moves for two, so this wait outlasts
    // it and the list is not rotated under a running move.
    co_await engine::Seconds(2 * kStepSeconds);
    // The bought cell now stands on the last slot: the list keeps slot order.
    if (!EndlessOperationItems.empty())
        std::rotate(EndlessOperationItems.begin(), EndlessOperationItems.begin() + 1, EndlessOperationItems.end());
    menu::SetActive(Mask.Get(), false);
    menu::SetActive(Effect.Get(), false);
    playing_ = false;
}
