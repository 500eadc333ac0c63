/*
 * Drives the rows and panels of two rankings, flowers and the hundredfold collection. On opening,
 * a standings panel binds its buttons, subscribes to the second and day-reload messages, copies
 * the entries from its module and hands them to a recycling list, whose Bind fills one
 * LeaderboardRow per cell. The state a panel keeps decides between a countdown and the finished
 * text. The hundredfold panel also claims waiting ladder rewards and plays them in Climb, with
 * TweenMask active while that runs. Closing drops the subscriptions and tap listeners, which the
 * next opening sets up again.
 */
#include "meta/events/LeaderboardPanels.h"

#include <algorithm>
#include <any>
#include <utility>

#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MallPanel.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(FlowerRankItem)
ENGINE_COMPONENT(RankItem)
ENGINE_COMPONENT(HundredfoldCollectionRankItem)

engine::Text* FlowerRankItem::CountText() const {
    return FlowerCountTmp.Get();
}

engine::Text* HundredfoldCollectionRankItem::CountText() const {
    return HundredfoldCollectionTmp.Get();
}
ENGINE_COMPONENT(FlowerRankStartPanel)
ENGINE_COMPONENT(FlowerRankPanel)
ENGINE_COMPONENT(HundredfoldCollectionPanel)

using Qv::RDCenter::Vista::QvVista;
namespace game = Tandu::Game;

namespace {

// Activity states as the modules report them. The panels count down only in kRunning; kIdle also
// stands in when the module is missing and equals the panels' initial state of 1.
constexpr int kIdle = 1;
constexpr int kRunning = 2;
constexpr int kAwaiting = 3;
// Ranks 1 to 3 get a medal and a box of their own, 4 to 9 share one box, and from 10 on a row
// shows just its number.
constexpr int kMedals = 3;
constexpr int kPlates = 9;
constexpr float kClimbSeconds = 0.5f;
constexpr float kMultipleY = -606;
// The player's own line stands out from the rivals'.
const engine::Colour kOwnRow{1.0f, 0.92f, 0.62f, 1.0f};
const engine::Colour kOtherRow{1.0f, 1.0f, 1.0f, 1.0f};

game::FlowerRankModule* Flowers() {
    return menu::Module<game::FlowerRankModule>();
}

game::HundredfoldCollectionModule* Hundredfold() {
    return menu::Module<game::HundredfoldCollectionModule>();
}

std::string MyRoleId() {
    return MemberApiCnt::Inst().GetRoleId();
}

bool IsMine(std::int64_t roleId) {
    // The module's role id is text while an entry's is a number, so they are compared as text.
    // With no role id known, no row counts as the player's own.
    return !MyRoleId().empty() && std::to_string(roleId) == MyRoleId();
}

std::string Countdown(ActivityTimeType type) {
    auto* times = menu::Module<game::ActivityTimeModule>();
    // A missing module reads as no time left, so the text shows zero.
    const std::int64_t left = times ? times->GetActivityDownTime(type) : 0;
    // Past its end a countdown stands at zero.
    return game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, left));
}

void SizeToPicture(engine::Image& image) {
    // The size is taken from the sprite the image names at this moment, so the sprite must be
    // assigned first. An unknown sprite leaves the size unchanged.
    if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && ui->Sprites().Has(image.sprite))
        image.SetNativeSize(ui->Sprites());
}

/// Shows the picture on `image`, or hides the image when no such picture is drawn.
void ShowPicture(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    engine::UiSystem* ui = engine::UiSystem::Current();
    // Without a UI system there is nothing to ask, so the picture counts as drawn and its name is
    // still stored.
    const bool drawn = !ui || ui->Sprites().Has(sprite);
    menu::SetActive(image, drawn);
    if (drawn) image->sprite = sprite;
}

int RewardAt(const game::Conf::IntList& reward, std::size_t index) {
    // A null or too short list gives 0. For a reward of {12, 3}, index 0 gives 12, index 1 gives 3
    // and index 2 gives 0.
    return reward && index < reward->size() ? (*reward)[index] : 0;
}

void Close(std::string_view key) {
    QvVista::ClosePanelUIWindow(std::string(key));
}

/// The main menu's three panels, which a full-screen event panel closes once it has shown.
void ReopenMenu() {
    for (auto key : {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel})
        QvVista::GetOrOpenPanelUIWindow(std::string(key));
}

void OpenRankChest(game::ItemList items, glm::vec3 at) {
    // Nothing to show means no window. ChestOf relies on this: it answers a null reward or a
    // missing item module with an empty list, and the tap then does nothing.
    if (items.empty()) return;
    if (auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::RankBoxRewardPanel)))
        window->GetUserData("_", true)->userObject = std::make_pair(std::move(items), at);
}

game::ItemList ChestOf(const std::shared_ptr<ItemData>& reward) {
    auto* items = menu::Module<game::ItemModule>();
    if (!reward || !items) return {};
    return items->ConverChestItemData(*reward);
}

/// Sets a list up for `count` rows; every opening sets its count anew and binds again.
void SetUpList(const engine::Object& owner, engine::RecyclingList* list, int count, bool& isInit,
               std::function<void(int, engine::Node&)> bind) {
    if (!list) return;
    // The binder is added on the first opening only, since the list outlives a closing and a
    // second binder would fill each cell twice. The caller must have its data and count in place
    // before this call, because RebindAll makes the cells read them.
    if (isInit) {
        isInit = false;
        list->bindCell.Add(owner, std::move(bind));
    }
    list->SetItemCount(count);
    if (auto* view = list->GetNode().Find<engine::ScrollView>()) view->SetNormalizedPosition({0, 1});
    list->RebindAll();
}

}  // namespace

// ---- rows ----

void LeaderboardRow::InitItem(const std::string& spriteAtlas) {
    // A filled `atlas` marks the row as set up, so a recycled cell that is bound again doesn't get
    // a second tap handler. The first call therefore fixes the folder, and an empty argument falls
    // back to the default one so that the mark is still set.
    if (!atlas.empty()) return;
    atlas = spriteAtlas.empty() ? std::string(::ShowRewardItem::kItemAtlas) : spriteAtlas;
    menu::OnTap(BoxBtn, [this] { LookRankBoxReward(); });
}

void LeaderboardRow::Show(int rank, const std::string& name, int count, int avatar, int frame, bool own) {
    // This is a fallback for rows filled without a set-up call. The panels call InitItem with
    // their own folder first; after this line that folder would be ignored.
    InitItem(::ShowRewardItem::kItemAtlas);
    GetNode().SetName(std::to_string(rank));
    // Kept for the chest button, which looks up the reward of this rank when tapped, not when the
    // row is filled.
    curRank = rank;
    if (RankTmp) RankTmp->text = std::to_string(rank);
    if (NameTmp) NameTmp->text = name;
    if (engine::Text* countText = CountText()) countText->text = std::to_string(count);
    if (Bg) Bg->colour = own ? kOwnRow : kOtherRow;
    ShowPicture(RankAvatar.Get(), atlas + "item_" + std::to_string(avatar));
    ShowPicture(RankAvatarBox.Get(), atlas + "item_" + std::to_string(frame));
    // A recycled cell may still show the medal or box of the rank it held before, so both are
    // hidden before the new rank is judged.
    menu::SetActive(RankBox.Get(), false);
    menu::SetActive(RankIcon.Get(), false);
    if (rank < 1 || rank > kPlates) return;
    menu::SetActive(RankBox.Get(), true);
    if (rank <= kMedals) {
        menu::SetActive(RankIcon.Get(), true);
        if (RankIcon) {
            RankIcon->sprite = "events/rank_" + std::to_string(rank);
            SizeToPicture(*RankIcon);
        }
        // The medal picture stands for the number, so the text set above is emptied again. Rank 2
        // shows "events/rank_2" and no digits; rank 5 keeps its "5" on the shared box.
        if (RankTmp) RankTmp->text.clear();
        if (RankBox) RankBox->sprite = "events/rank_box_" + std::to_string(rank);
    } else if (RankBox) {
        RankBox->sprite = "events/rank_box_other";
    }
    if (RankBox) SizeToPicture(*RankBox);
}

void LeaderboardRow::LookRankBoxReward() {
    // RewardOf is the subclass's lookup in its own module, so both rankings share this tap
    // handler. Without a chest button the preview opens at the row itself.
    OpenRankChest(RewardOf(curRank), BoxBtn ? BoxBtn->GetNode().Position() : GetNode().Position());
}

void FlowerRankItem::SetFlowerRankItemData(int rank, const game::ShowFlowerRankData& entry, bool own) {
    Show(rank, entry.UserName, entry.FlowerCount, entry.RoleAvatar, entry.RoleAvatarBoxs, own);
}

game::ItemList FlowerRankItem::RewardOf(int rank) const {
    auto* module = Flowers();
    return module ? ChestOf(module->GetFlowerRankRewardJsonDataByRank(rank)) : game::ItemList{};
}

void HundredfoldCollectionRankItem::SetHundredfoldCollectionItem(int rank,
                                                                 const game::ShowHundredfoldCollectionData& entry,
                                                                 bool own) {
    Show(rank, entry.UserName, entry.HundredfoldCollectionCount, entry.RoleAvatar, entry.RoleAvatarBoxs, own);
}

game::ItemList HundredfoldCollectionRankItem::RewardOf(int rank) const {
    auto* module = Hundredfold();
    return module ? ChestOf(module->GetHundredfoldCollectionRewardJsonDataByRank(rank)) : game::ItemList{};
}

// ---- the flower start pop-up ----

void FlowerRankStartPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] { Close(UIPanelName::FlowerRankStartPanel); });
    menu::OnTap(StartBtn, [this] { Join(); });
    const auto self = engine::Handle<FlowerRankStartPanel>(this);
    // The subscription holds a handle and not a bare pointer, so a message that arrives after the
    // panel is gone does nothing.
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->Tick();
    });
    // The state is read again on both reload messages, as a new day may change whether the
    // activity runs.
    for (const char* reload : {MessageName::ZeroPointTimeRefresh, MessageName::ZeroPointTimeRefreshFinish})
        subscriptions_.Listen<>(reload, [self] {
            if (self) self->Check();
        });
    Check();
}

void FlowerRankStartPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), StartBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
}

void FlowerRankStartPanel::Check() {
    auto* module = Flowers();
    activityState = module ? module->GetFlowerRankState() : kIdle;
    // Ticking here writes the countdown at once instead of leaving the old text until the next
    // second message. In the other states Tick does nothing, so the finished text below stays.
    if (activityState == kRunning) return Tick();
    if (TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
}

void FlowerRankStartPanel::Tick() {
    if (activityState == kRunning && TimeTmp) TimeTmp->text = Countdown(ActivityTimeType::FlowerRank);
}

void FlowerRankStartPanel::Join() {
    // Only a running activity can be joined; the other two states answer with a toast of their own
    // and send no request.
    if (activityState == kAwaiting) return menu::ToastKey("EventResultTip");
    if (activityState == kIdle) return menu::ToastKey("EventEndTip");
    menu::BehindWaiting(
        *this,
        [] {
            auto* module = Flowers();
            if (!module) return engine::Promise<>::Rejected("no flower leaderboard");
            // The standings are requested only after the start request has succeeded, so
            // FlowerRankPanel finds entries to read when it opens. It closes itself again if the
            // list is empty.
            return module->FlowerRankStart().Then([module] { return module->GetFlowerRankDetails(); });
        },
        [] {
            auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::FlowerRankPanel));
            if (!window) return;
            // The menu and the start pop-up close only once the standings are on screen, so no gap
            // shows between them. Panels that aren't open are passed over.
            window->GetUserData("_", true)->OnShowed = [] {
                for (auto key : {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel,
                                 UIPanelName::ActivityStartPanel, UIPanelName::FlowerRankStartPanel})
                    if (QvVista::GetPanelUIWindow(std::string(key))) Close(key);
            };
        });
}

// ---- the flower standings ----

void FlowerRankPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] {
        Close(UIPanelName::FlowerRankPanel);
        ReopenMenu();
    });
    const auto self = engine::Handle<FlowerRankPanel>(this);
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->Tick();
    });
    // The day's reload may end the run while the standings are open: the countdown then gives way to its end.
    for (const char* reload : {MessageName::ZeroPointTimeRefresh, MessageName::ZeroPointTimeRefreshFinish})
        subscriptions_.Listen<>(reload, [self] {
            if (self) self->zeroPointTimeRefresh();
        });
    auto* module = Flowers();
    // This is a copy, so rows bound later while scrolling keep reading the list as it was at
    // opening.
    showFlowerRankListData = module ? module->GetFlowerRankRecordListData() : std::vector<game::ShowFlowerRankData>{};
    if (showFlowerRankListData.empty()) {
        // Nothing to stand in yet: the menu comes back.
        Close(UIPanelName::FlowerRankPanel);
        ReopenMenu();
        return;
    }
    showTotalCount = static_cast<int>(showFlowerRankListData.size());
    SetUpList(*this, LoopListView.Get(), showTotalCount, isInit, [self](int index, engine::Node& cell) {
        if (self) self->Bind(index, cell);
    });
    // The own row takes its rank from the position in the list, as Bind does: the entry at index 4
    // is rank 5. Its set-up comes first so that it uses the panel's sprite folder.
    for (std::size_t i = 0; i < showFlowerRankListData.size(); ++i)
        if (IsMine(showFlowerRankListData[i].UserRoleId) && OwnFlowerRankItem) {
            OwnFlowerRankItem->InitItem(SpriteAtlas);
            OwnFlowerRankItem->SetFlowerRankItemData(static_cast<int>(i) + 1, showFlowerRankListData[i], true);
        }
    // Reads the state for the first time in this opening; before it, Tick would act on the value
    // left from the last one.
    zeroPointTimeRefresh();
    Analytics::Inst().Report_activity_view("2", 3);
}

void FlowerRankPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    subscriptions_.Clear();
}

void FlowerRankPanel::zeroPointTimeRefresh() {
    auto* module = Flowers();
    flowerRankState = module ? module->GetFlowerRankState() : kIdle;
    // Exactly one of the two writes the text: this line when the run is over, Tick when it is on.
    if (flowerRankState != kRunning && TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
    Tick();
}

void FlowerRankPanel::Tick() {
    if (flowerRankState == kRunning && TimeTmp) TimeTmp->text = Countdown(ActivityTimeType::FlowerRank);
}

void FlowerRankPanel::Bind(int index, engine::Node& cell) {
    // The list and the entries are separate, so a cell index is checked against both the count and
    // the vector before it is used.
    if (index < 0 || index >= showTotalCount || static_cast<std::size_t>(index) >= showFlowerRankListData.size())
        return;
    if (auto* row = cell.Find<FlowerRankItem>()) {
        row->InitItem(SpriteAtlas);
        const auto& entry = showFlowerRankListData[static_cast<std::size_t>(index)];
        row->SetFlowerRankItemData(index + 1, entry, IsMine(entry.UserRoleId));
    }
}

// ---- the hundredfold standings ----

void HundredfoldCollectionPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [this] {
        ReopenMenu();
        // The ladder's claim queued a reward show: it plays as the menu comes back.
        if (isShow) QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
        // Closing comes last, because OnViewClose resets `isShow`, which the line above still
        // needs.
        Close(UIPanelName::HundredfoldCollectionPanel);
    });
    menu::OnTap(InstructionsBtn, [] { QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::hundredTip)); });
    menu::OnTap(ProgressRewardBtn, [this] { LookLadderReward(); });
    const auto self = engine::Handle<HundredfoldCollectionPanel>(this);
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->Tick();
    });
    for (const char* reload : {MessageName::ZeroPointTimeRefresh, MessageName::ZeroPointTimeRefreshFinish})
        subscriptions_.Listen<>(reload, [self] {
            if (self) self->zeroPointTimeRefresh();
        });
    // The mask also serves as the flag that a climb is running, so it must start out off, or the
    // day's reload would skip its check.
    menu::SetActive(TweenMask.Get(), false);
    auto* module = Hundredfold();
    showHundredfoldCollectionListData =
        module ? module->GetHundredfoldCollectionRecordListData() : std::vector<game::ShowHundredfoldCollectionData>{};
    if (showHundredfoldCollectionListData.empty()) {
        Close(UIPanelName::HundredfoldCollectionPanel);
        ReopenMenu();
        return;
    }
    showTotalCount = static_cast<int>(showHundredfoldCollectionListData.size());
    SetUpList(*this, LoopListView.Get(), showTotalCount, isInit, [self](int index, engine::Node& cell) {
        if (self) self->Bind(index, cell);
    });
    for (std::size_t i = 0; i < showHundredfoldCollectionListData.size(); ++i)
        if (IsMine(showHundredfoldCollectionListData[i].UserRoleId) && OwnHundredfoldCollectionItem) {
            OwnHundredfoldCollectionItem->InitItem(SpriteAtlas);
            OwnHundredfoldCollectionItem->SetHundredfoldCollectionItem(static_cast<int>(i) + 1,
                                                                       showHundredfoldCollectionListData[i], true);
        }
    // Check reads the state that Tick depends on, so the order matters. Unlike the flower panel's
    // refresh, Check doesn't write the countdown itself.
    Check();
    Tick();
    Analytics::Inst().Report_activity_view("3", 3);
}

void HundredfoldCollectionPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), InstructionsBtn.Get(), ProgressRewardBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
    // A climb stopped halfway never reaches its own last lines, so the mask is dropped here. Left
    // on, it would block taps and refreshes at the next opening.
    StopAllRoutines();
    menu::SetActive(TweenMask.Get(), false);
    isShow = false;
}

void HundredfoldCollectionPanel::zeroPointTimeRefresh() {
    // A ladder that is climbing has its claim in hand; the check would claim it again.
    if (TweenMask && TweenMask->ActiveSelf()) return;
    Check();
}

void HundredfoldCollectionPanel::Tick() {
    if (HundredfoldCollectionState == kRunning && TimeTmp)
        TimeTmp->text = Countdown(ActivityTimeType::HundredfoldCollection);
}

void HundredfoldCollectionPanel::Bind(int index, engine::Node& cell) {
    if (index < 0 || index >= showTotalCount ||
        static_cast<std::size_t>(index) >= showHundredfoldCollectionListData.size())
        return;
    if (auto* row = cell.Find<HundredfoldCollectionRankItem>()) {
        row->InitItem(SpriteAtlas);
        const auto& entry = showHundredfoldCollectionListData[static_cast<std::size_t>(index)];
        row->SetHundredfoldCollectionItem(index + 1, entry, IsMine(entry.UserRoleId));
    }
}

void HundredfoldCollectionPanel::ShowLevelReward(const game::Conf::Hundredfold_progress& row) {
    const int itemId = RewardAt(row.RewardItem, 0);
    const int count = RewardAt(row.RewardItem, 1);
    if (ProgressRewardIcon) {
        ProgressRewardIcon->sprite = ::ShowRewardItem::BigPicture(itemId);
        SizeToPicture(*ProgressRewardIcon);
    }
    // A single item shows no number; other counts are written out. The id is read from index 0 of
    // the reward list and the count from index 1.
    if (ProgressRewardCountTmp) ProgressRewardCountTmp->text = count == 1 ? std::string() : std::to_string(count);
}

void HundredfoldCollectionPanel::Check() {
    auto* module = Hundredfold();
    if (!module) return;
    HundredfoldCollectionState = module->GetHundredfoldCollectionState();
    if (HundredfoldCollectionState != kRunning && TimeTmp) TimeTmp->text = menu::Localised("EventFinish");
    const auto data = module->GetHundredfoldCollectionData();
    const int streak = data ? data->HundredfoldCollectionWinningStreakCount : 0;
    // Streaks 0 to 3 index the two tables directly and any other value takes the last entry. A
    // streak of 2 puts the marker at x 0 with "x10"; a streak of 7 puts it at 225 with "x100".
    const int i = streak >= 0 && streak <= 3 ? streak : 4;
    if (MultipleShow) MultipleShow->anchoredPosition = {static_cast<float>(multipleShowPosition[i]), kMultipleY};
    if (MultipleShowTmp) MultipleShowTmp->text = multiple[i];
    hundredfoldCollectionProgressInfo = module->GetHundredfoldCollectionProgressInfo();
    const auto& info = hundredfoldCollectionProgressInfo;
    hundredfoldCollectionProgressJsonList = module->GetHundredfoldCollectionProgressList();
    const auto& rows = hundredfoldCollectionProgressJsonList;
    // Waiting ladder rewards are claimed first, also on the last level, so that none is ever left behind.
    if (info.HundredfoldCollectionRewardProgressLevel != 0) {
        const auto self = engine::Handle<HundredfoldCollectionPanel>(this);
        auto* scenes = menu::Module<game::SceneModule>();
        // Without a scene module there is no waiting screen, but the claim must still be sent, so
        // the chain starts from a resolved promise.
        engine::Promise<> shown = scenes ? scenes->showWaitting() : engine::Promise<>::Resolved();
        // A copy of the progress as it stood before the claim. Climb needs these old values, and
        // the member is overwritten by the next Check.
        const auto claimedInfo = info;
        shown
            .Then([] {
                // The module is fetched again because this step runs later, when the waiting
                // screen is up.
                auto* again = Hundredfold();
                return again ? again->GetHundredfoldCollectionProgressReward()
                             : engine::Promise<std::string>::Rejected("no hundredfold collection");
            })
            .Then(*this,
                  [self, claimedInfo](const std::string& reward) {
                      if (!self) return;
                      // Progress within a level is acknowledged with nothing won: no reward show follows.
                      self->isShow = !reward.empty();
                      // The mask goes on before the routine starts, so no tap or reload can come
                      // between the two.
                      menu::SetActive(self->TweenMask.Get(), true);
                      self->StartRoutine(self->Climb(claimedInfo, reward));
                  })
            .Catch([](const std::string& message) { engine::LogWarning("{}", message); })
            .Finally([] {
                // Runs after success and failure alike, so a failed claim doesn't leave the
                // waiting screen up.
                if (auto* again = menu::Module<game::SceneModule>()) again->hideWaitting();
            });
        // The slider is left to Climb in this case; filling it below would show the final value
        // before the count-up.
        return;
    }
    // Levels count from 1 and the list from 0, so level 3 reads rows[2]. A level beyond the list
    // or a null row leaves the ladder as it is.
    const int level = info.HundredfoldCollectionProgressLevel;
    if (level < 1 || static_cast<std::size_t>(level) > rows.size() || !rows[static_cast<std::size_t>(level - 1)])
        return;
    const auto& row = *rows[static_cast<std::size_t>(level - 1)];
    ShowLevelReward(row);
    if (level == rows.back()->LevelId && row.CollectedNum >= info.HundredfoldCollectionRewardProgress) {
        if (SliderTmp) SliderTmp->text = "Max";
        if (Slider) Slider->fillAmount(1);
        return;
    }
    // A level that needs nothing would divide by zero, so it shows an empty bar. With 30 of 120
    // collected the bar stands at 0.25 and the text reads "30/120".
    if (Slider)
        Slider->fillAmount(row.CollectedNum > 0 ? static_cast<float>(info.HundredfoldCollectionProgress) /
                                                      static_cast<float>(row.CollectedNum)
                                                : 0.0f);
    if (SliderTmp)
        SliderTmp->text = std::to_string(info.HundredfoldCollectionProgress) + "/" + std::to_string(row.CollectedNum);
}

// Both arguments are taken by value: the routine goes on over many frames, long after the caller's
// variables are gone.
engine::Routine HundredfoldCollectionPanel::Climb(::HundredfoldCollectionProgressInfo info, std::string rewardText) {
    const int first = info.HundredfoldCollectionRewardProgressLevel;
    const int last = info.HundredfoldCollectionProgressLevel;
    // Goes through the levels from the one last rewarded to the present one, one pass each. When
    // both are the same level, a single pass moves from the old progress to the new.
    for (int k = 0; k + first <= last; ++k) {
        auto* module = Hundredfold();
        if (!module) break;
        const auto& rows = hundredfoldCollectionProgressJsonList;
        const int index = k + first - 1;
        if (index < 0 || static_cast<std::size_t>(index) >= rows.size() || !rows[static_cast<std::size_t>(index)])
            break;
        // Copied, since the list is a member that Check replaces and a reference into it might not
        // survive the waits below.
        const game::Conf::Hundredfold_progress row = *rows[static_cast<std::size_t>(index)];
        // Only the first level starts from the old progress and only the last ends at the new one.
        // From level 2 at 40 to level 4 at 15, with 100 needed per level, the passes run 40 to
        // 100, 0 to 100 and 0 to 15.
        const int start = k == 0 ? info.HundredfoldCollectionRewardProgress : 0;
        const int end = k + first == last ? info.HundredfoldCollectionProgress : row.CollectedNum;
        // At least 1, so that the bar's share can be divided by it.
        const float needed = static_cast<float>(std::max(1, row.CollectedNum));
        ShowLevelReward(row);
        for (float elapsed = 0; elapsed < kClimbSeconds; elapsed += engine::World::Current().GetClock().DeltaTime()) {
            const float t = elapsed / kClimbSeconds;
            // Moves evenly with time and drops the fraction: from 40 to 100, halfway through, 40 +
            // 60 * 0.5 gives 70.
            const int value = start + static_cast<int>(static_cast<float>(end - start) * t);
            if (SliderTmp) SliderTmp->text = std::to_string(value) + "/" + std::to_string(row.CollectedNum);
            if (Slider) Slider->fillAmount(static_cast<float>(value) / needed);
            co_await engine::NextFrame();
        }
        // The loop ends before `t` reaches 1, so the exact end value is set here. It is then held
        // for another half second, which makes a level last about one second.
        if (SliderTmp) SliderTmp->text = std::to_string(end) + "/" + std::to_string(row.CollectedNum);
        if (Slider) Slider->fillAmount(static_cast<float>(end) / needed);
        co_await engine::Seconds(kClimbSeconds);
    }
    // Reached also when a missing module or row breaks off the loop, so the mask comes off in
    // those cases too. It goes before the reward window opens.
    menu::SetActive(TweenMask.Get(), false);
    if (!rewardText.empty())
        if (auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::RewardPanel)))
            window->GetUserData("_", true)->userObject = game::ItemModule::StringConvertItemDataList(rewardText);
}

void HundredfoldCollectionPanel::LookLadderReward() {
    // Reported before the checks below, so a tap that opens nothing is counted as well.
    Analytics::Inst().Report_activity_click("3", 3, "reward");
    const auto& info = hundredfoldCollectionProgressInfo;
    // While the stored progress still names a level with a waiting reward, there is no preview.
    if (info.HundredfoldCollectionRewardProgressLevel != 0) return;
    auto* module = Hundredfold();
    if (!module) return;
    const auto& rows = hundredfoldCollectionProgressJsonList;
    const int level = info.HundredfoldCollectionProgressLevel;
    if (level < 1 || static_cast<std::size_t>(level) > rows.size() || !rows[static_cast<std::size_t>(level - 1)])
        return;
    const auto& row = *rows[static_cast<std::size_t>(level - 1)];
    // ItemData takes the count first and the id second, the reverse of the reward list, hence
    // index 1 before index 0. ChestOf then turns it into the list of contents, as it does for a
    // rank's reward.
    auto reward = std::make_shared<ItemData>(ItemData{RewardAt(row.RewardItem, 1), RewardAt(row.RewardItem, 0)});
    OpenRankChest(ChestOf(reward), ProgressRewardBtn ? ProgressRewardBtn->GetNode().Position() : glm::vec3(0));
}
