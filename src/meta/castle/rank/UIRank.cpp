/*
 * Draws the ranking event that RankMgr keeps and turns taps into its phase changes. A per-frame
 * watcher on the rank button has RankMgr show the start tip once the screen is settled; the tip
 * opens the window, which re-ranks, rebuilds its rows and counts down. In the finished phase a tap
 * on the player's own chest closes the window and brings up the chest view, and opening that chest
 * moves the event to cool-down. Beside this, the button's label shows the time left and plays a
 * flower effect when points were added. Rows and reward cells are reused between openings, so
 * their state is reset on show.
 */
#include "meta/castle/rank/UIRank.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Euler.h"
#include "engine/animation/Tweens.h"
#include "engine/assets/StringTable.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleStart.h"
#include "meta/castle/CastleViewTipControl.h"
#include "meta/castle/rank/RankMgr.h"
#include "ui/widgets/EffectPlayers.h"
#include "ui/widgets/UIButton.h"

ENGINE_COMPONENT(UIRankItem)
ENGINE_COMPONENT(UIRank)
ENGINE_COMPONENT(RankBoxRewardView)
ENGINE_COMPONENT(RankStartTip)
ENGINE_COMPONENT(CheckRankShowStartTip)
ENGINE_COMPONENT(CheckActiveTimeInRank)
ENGINE_COMPONENT(RankRewartItem)
ENGINE_COMPONENT(RankBoxTip)

namespace {

constexpr engine::Colour kMineColour{0x44 / 255.0f, 0x85 / 255.0f, 0x1C / 255.0f, 1};
constexpr engine::Colour kRivalColour{0xAC / 255.0f, 0x47 / 255.0f, 0x0A / 255.0f, 1};
constexpr int kActive = 1;
constexpr float kStartTipHoldSeconds = 10;
constexpr int kFinished = 2;
constexpr int kMedals = 3;
constexpr int kRankStartLevel = 15;
/// The clock hand's tick: a pause, then a quarter turn in seven steps, one second in all.
constexpr float kTickPause = 0.93f;
constexpr float kHandStepSeconds = 0.01f;
constexpr float kHandTurnSeconds = 0.06f;
constexpr float kHandStepDegrees = 12.857142f;
constexpr float kQuarterTurn = 90;
/// Rows start off to the right and slide in one after another.
constexpr float kRowStartX = 1080;
constexpr float kRowPause = 0.1f;
constexpr float kRowSlideSeconds = 0.35f;
constexpr float kLabelSeconds = 10;
constexpr float kButtonSwellSeconds = 0.3f;
constexpr float kButtonSmall = 0.1f;
constexpr float kChestOpenDelay = 0.3f;
// The open burst flares a little before the lid lifts; the open hook runs once the lid is up.
constexpr float kOpenEfxDelay = 0.2f;
constexpr float kDoOpenDelay = 0.7f;
constexpr float kOpenEfxSeconds = 0.3f;
constexpr float kOpenEfxSmall = 0.2f;
constexpr int kTestPoints = 10;

CastleViewTipControl* Tips() {
    auto* manager = CastleBuilding::UIManager::instance();
    return manager ? manager->_CastleViewTipControl.Get() : nullptr;
}

// The angle lives in CheckLessTime's frame, which stays suspended while this routine runs, so the
// pointer holds for the whole tick and the angle carries over to the next one.
engine::Routine TickHand(engine::Handle<engine::Node> hand, float* z) {
    float turned = 0;
    // Six float additions of 0.01 come out a hair under 0.06, so a seventh step runs: 7 times
    // 12.857142 degrees is the quarter turn, and 7 times 0.01 s plus the 0.93 s pause is one
    // second.
    while (turned < kHandTurnSeconds) {
        castle::TurnHand(hand, *z, kHandStepDegrees);
        co_await engine::RealSeconds(kHandStepSeconds);
        turned += kHandStepSeconds;
    }
}

/// Tweens an interface node's anchored position along one axis.
std::shared_ptr<engine::ValueTween<float>> SlideX(engine::Handle<engine::UiRect> rect, float to, float seconds) {
    // Reader and writer both test the handle, so a row that goes away during the slide is left
    // alone.
    return engine::tweens::To<float>([rect] { return rect ? rect->anchoredPosition.x : 0.0f; },
                                     [rect](const float& x) {
                                         if (rect) rect->anchoredPosition.x = x;
                                     },
                                     to, seconds);
}

}  // namespace

// ---- the reward tooltip

void RankRewartItem::SetItemInfo(const RankReward& data) {
    castle::SetActive(Add, data.NeedAdd);
    castle::SetActive(Item, data.Type == 1);
    castle::SetActive(Fight, data.Type == 2);
    const engine::Handle<engine::Node>& shown = data.Type == 1 ? Item : Fight;
    // A type other than 1 or 2 has already had both branches hidden above, so the cell shows
    // neither an icon nor a count.
    if ((data.Type != 1 && data.Type != 2) || !shown) return;
    // The parts are found by node name: the label is called LblCount in both branches, while the
    // icon's name depends on the type. Renaming them in the prefab would leave the old text and
    // picture in place.
    for (std::size_t i = 0; i < shown->ChildCount(); ++i) {
        engine::Node& part = shown->Child(i);
        if (part.Name() == "LblCount")
            if (auto* count = part.Find<engine::Text>()) count->text = std::to_string(data.Count);
        if (part.Name() == (data.Type == 1 ? "ItemIcon" : "FightIcon"))
            if (auto* icon = part.Find<engine::Image>()) {
                icon->sprite = data.Sprite;
                // The size is taken after the sprite is set, so that it fits the new picture and
                // not the one before.
                if (engine::UiSystem* ui = engine::UiSystem::Current()) icon->SetNativeSize(ui->Sprites());
            }
    }
}

void RankBoxTip::HideTip() {
    castle::SetActive(BtnClose, false);
    castle::SetActive(Layout, false);
}

// Fills the bubble with one cell per reward. Without a Layout nothing is shown, and the close
// button is not raised either.
void RankBoxTip::ShowTip(glm::vec3 position, const std::vector<RankReward>& rewards) {
    if (!Layout) return;
    castle::SetActive(BtnClose, true);
    Layout->SetActive(true);
    Layout->SetPosition(position);
    // Cells from an earlier opening are hidden first, or a shorter reward list would leave old
    // ones showing.
    for (std::size_t i = 0; i < Layout->ChildCount(); ++i) Layout->Child(i).SetActive(false);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // Existing children are used before new ones are made: with three children and five
        // rewards, the first three are refilled and two are cloned. A reward that gets no cell is
        // skipped.
        engine::Node* cell = i < Layout->ChildCount() ? &Layout->Child(i)
                             : Prefab_Item            ? engine::Clone(*Prefab_Item, Layout).Get()
                                                      : nullptr;
        if (!cell) continue;
        cell->SetActive(true);
        if (auto* item = cell->Find<RankRewartItem>()) item->SetItemInfo(rewards[i]);
    }
    // The bubble opens out of its point; its y is flipped, as the bubble hangs below the point.
    Layout->SetLocalScale({0.2f, -0.2f, 0.2f});
    engine::tweens::Scale(Layout, glm::vec3(1, -1, 1), 0.2f)->SetEase(engine::Ease::OutBack);
    // Fewer than kWideFrom rewards get the narrow bubble; a count equal to it already gets the
    // wide one.
    if (auto* rect = Layout->Find<engine::UiRect>()) rect->sizeDelta.x = rewards.size() < kWideFrom ? kNarrow : kWide;
}

// ---- one row

void UIRankItem::Start() {
    if (!BtnBox) return;
    if (auto* button = BtnBox->GetNode().Find<UIButton>()) {
        // The listener goes through a handle because the button may outlive the row component.
        // OnClick is read at tap time, so the window can replace it on each refresh without adding
        // another listener.
        button->AddListener([alive = engine::Handle<UIRankItem>(this)](UIButton&) {
            UIRankItem* item = alive.Get();
            if (!item || !item->OnClick) return;
            castle::Play(BTN);
            item->OnClick();
        });
    }
}

// Fills a reused row, so both outcomes of each choice are set: what the player's row shows is
// hidden on a rival's row and the other way round.
void UIRankItem::SetItemInfo(const IRankItem& data, const std::vector<std::string>& rankIcons,
                             const std::vector<std::string>& boxIcons) {
    const engine::Colour colour = data.isMine ? kMineColour : kRivalColour;
    if (LbName) {
        LbName->key.clear();
        LbName->text = data.isMine ? engine::StringTable::Get().Text("Rank_You") : data.Name;
        LbName->colour = colour;
    }
    // The player's score has a label of its own, so one of the two is filled and the other is
    // switched off.
    engine::Text* shown = data.isMine ? LbScore2.Get() : LbScore.Get();
    engine::Text* hidden = data.isMine ? LbScore.Get() : LbScore2.Get();
    if (hidden && hidden != shown) hidden->GetNode().SetActive(false);
    if (shown) {
        shown->GetNode().SetActive(true);
        shown->text = std::to_string(data.Score);
    }
    castle::SetActive(OtherBG, !data.isMine);
    castle::SetActive(OwnGB, data.isMine);
    // Places 1 to 3 show a medal in place of the number. A place of 0, not ranked yet, fails the
    // lower bound, which also keeps the index below from going under zero.
    const bool medal = data.RankIndex >= 1 && data.RankIndex <= kMedals;
    const auto pick = [](const std::vector<std::string>& sprites, std::size_t at) {
        // A sprite list that is too short gives an empty name instead of a read past its end.
        return at < sprites.size() ? sprites[at] : std::string();
    };
    if (RankIcon) {
        RankIcon->GetNode().SetActive(medal);
        if (medal) RankIcon->sprite = pick(rankIcons, static_cast<std::size_t>(data.RankIndex - 1));
    }
    if (LblRankIndex) {
        LblRankIndex->GetNode().SetActive(!medal);
        LblRankIndex->text = std::to_string(data.RankIndex);
        LblRankIndex->colour = colour;
    }
    if (BtnBox) {
        // Place 2 takes boxIcons[1]; place 4 and beyond share boxIcons[3]. Past kLastChestPlace
        // the button is hidden, so its sprite does not matter there.
        BtnBox->sprite = pick(boxIcons, medal ? static_cast<std::size_t>(data.RankIndex - 1) : kMedals);
        BtnBox->GetNode().SetActive(data.RankIndex >= 1 && data.RankIndex <= kLastChestPlace);
    }
}

// ---- the window

void UIRank::Start() {
    castle::OnTap(closeBtn, *this, [this] { OnClose(); });
}

void UIRank::OnEnable() {
    // Must come before InitView: the rows and the player's own line show the places that
    // UpdateRank writes.
    RankMgr::Inst().UpdateRank();
    InitView();
}

void UIRank::OnDisable() {
    // The hand rests on a quarter, wherever a tick left it.
    if (!clockDirTransf) return;
    glm::vec3 angles = engine::EulerDegrees(clockDirTransf->LocalRotation());
    // A hand stopped at 115 degrees gives 1.28 quarters, rounds to 1 and rests at 90.
    // CheckLessTime starts from this angle at the next opening.
    angles.z = std::nearbyint(angles.z / kQuarterTurn) * kQuarterTurn;
    clockDirTransf->SetLocalEuler(angles);
}

std::vector<IRankItem> UIRank::Rows() {
    RankMgr& ranks = RankMgr::Inst();
    // Works on a copy, so that sorting and cutting the rows does not touch the saved record.
    std::vector<UserRank> entries = ranks.GetRankList();
    entries.push_back(ranks.GetMyRank());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UserRank& a, const UserRank& b) { return a.Score > b.Score; });
    // Cut after sorting, so the lowest scores are the ones dropped.
    if (entries.size() > kShownRows) entries.resize(kShownRows);
    std::vector<IRankItem> rows;
    for (const UserRank& entry : entries)
        rows.push_back({entry.NickName, entry.Score, entry.RankIndex, entry.IsMine == 1});
    return rows;
}

// Rebuilds the window from RankMgr's present state: countdown, list, then the player's own line.
// Without a list parent or a row template the list is skipped, and the rest still works.
void UIRank::InitView() {
    RankMgr& ranks = RankMgr::Inst();
    if (BoxTip) BoxTip->HideTip();
    const std::vector<IRankItem> rows = Rows();
    StartRoutine(CheckLessTime());
    if (ItemParent && ItemObj) {
        // Rows are hidden first and then switched on one by one, so those left over from a longer
        // list stay out of sight.
        for (std::size_t i = 0; i < ItemParent->ChildCount(); ++i) ItemParent->Child(i).SetActive(false);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            engine::Node* row =
                i < ItemParent->ChildCount() ? &ItemParent->Child(i) : engine::Clone(*ItemObj, ItemParent).Get();
            if (!row) continue;
            row->SetActive(true);
            auto* item = row->Find<UIRankItem>();
            if (!item) item = &row->Add<UIRankItem>();
            item->SetItemInfo(rows[i], RankIcons, BoxIcons);
            // List rows get an empty action rather than none: UIRankItem plays its tap sound only
            // when an action is set.
            item->OnClick = [] {};
        }
        if (engine::Node* grand = ItemParent->Parent() ? ItemParent->Parent()->Parent() : nullptr)
            if (auto* scroll = grand->Find<engine::ScrollView>()) scroll->SetNormalizedPosition({0, 1});
        // Keeps the freshly filled rows invisible until PlayItemAnim has moved them to their
        // starting point.
        if (auto* group = ItemParent->Find<engine::UiGroup>()) group->alpha = 0;
        StartRoutine(PlayItemAnim());
    }
    UserRank& mine = ranks.GetMyRank();
    // This reference points into RankMgr's record, so a forced place stays there until places are
    // worked out again, and a save would store it.
    if (forceReward) mine.RankIndex = forceRankIndex;
    if (MyRankItem) {
        MyRankItem->SetItemInfo({"You", mine.Score, mine.RankIndex, true}, RankIcons, BoxIcons);
        MyRankItem->OnClick = [alive = engine::Handle<UIRank>(this)] {
            UIRank* window = alive.Get();
            // The chest answers a tap once the event is finished, or at once when forceReward is
            // set; during the active phase a tap does nothing more.
            if (window && (window->forceReward || RankMgr::Inst().GetActiveState() == kFinished)) window->DoReward();
        };
    }
    // A place outside the chests ends the cycle as the window shows it.
    if (ranks.GetActiveState() == kFinished && mine.RankIndex > UIRankItem::kLastChestPlace) ranks.ChangeActiveTo0();
}

engine::Routine UIRank::PlayItemAnim() {
    engine::Node* parent = ItemParent.Get();
    if (!parent) co_return;
    auto* layout = parent->Find<engine::ColumnLayout>();
    // Gives the column layout the rest of this frame to place the new rows before it is switched
    // off.
    co_await engine::EndOfFrame();
    // There is no wait between this and the loop that moves the rows aside, so no frame shows them
    // in their final place before they slide.
    if (auto* group = parent->Find<engine::UiGroup>()) group->alpha = 1;
    // The layout sets the rows' positions and would work against the slide if it stayed on.
    if (layout) layout->SetEnabled(false);
    std::vector<engine::Handle<engine::UiRect>> rects;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        if (auto* rect = parent->Child(i).Find<engine::UiRect>()) {
            rect->anchoredPosition.x = kRowStartX;
            rects.emplace_back(rect);
        }
    }
    // Row n sets off n times 0.1 s after the start and takes 0.35 s, so several rows are moving at
    // the same time.
    for (const auto& rect : rects) {
        co_await engine::Seconds(kRowPause);
        // Checked after the pause, since a row may have gone while this routine was waiting.
        if (!rect) continue;
        SlideX(rect, 0, kRowSlideSeconds)
            ->SetEase(engine::Ease::OutExpo)
            .SetTarget(engine::Handle<engine::Object>(this));
    }
    if (layout) layout->SetEnabled(true);
}

void UIRank::OnClose() {
    CloseCastleTip(GetNode());
}

void UIRank::DoReward() {
    // The window closes before the chest view opens.
    OnClose();
    if (auto* tips = Tips()) tips->ShowRankBoxRewardView();
}

// Writes the time left and tells CheckLessTime whether to go on. A span of exactly 0 still counts
// as running; the first negative one writes zeros and ends the countdown.
bool UIRank::UpdateLessTime(std::int64_t target) {
    const std::int64_t span = target - RankMgr::Now();
    if (span < 0) {
        engine::LogInfo("Finished.....");
        if (LbLessTime) LbLessTime->text = "00:00:00";
        return false;
    }
    if (LbLessTime) LbLessTime->text = castle::Hms(span);
    return true;
}

engine::Routine UIRank::CheckLessTime() {
    float z = clockDirTransf ? engine::EulerDegrees(clockDirTransf->LocalRotation()).z : 0.0f;
    // Read once, so a phase change while the window is open does not alter this countdown. For a
    // finished event the time lies in the past, and the loop ends without a tick.
    const std::int64_t target = RankMgr::Inst().FinisheTime();
    while (UpdateLessTime(target)) {
        // The pause and the tick make up one second, so the text moves on once per turn of the
        // loop. Both count real time.
        co_await engine::RealSeconds(kTickPause);
        co_await TickHand(clockDirTransf, &z);
    }
}

// ---- the chest

void RankBoxRewardView::Start() {
    castle::OnTap(BtnOpen, *this, [this] { OnOpen(); });
    castle::OnTap(BtnClose, *this, [this] { OnCloseClick(); });
}

// Brings the view back to its closed-chest state, because closing it hides the chest and switches
// the node off instead of destroying it. The close button is switched off directly, so it does not
// shrink in view.
void RankBoxRewardView::OnEnable() {
    CompReset();
    castle::SetActive(chest, true);
    castle::SetActive(BtnClose, false);
    castle::SetActive(efx_Open, false);
    castle::SetActive(efx_EntBtn, true);
    ShowBtn(BtnOpen, true);
    if (auto* player = chest ? chest->Find<engine::ClipPlayer>() : nullptr) {
        player->Stop();
        player->Play(kIdleClip);
    }
}

void RankBoxRewardView::OnOpen() {
    ShowBtn(BtnOpen, false);
    castle::SetActive(efx_EntBtn, false);
    const auto alive = engine::Handle<RankBoxRewardView>(this);
    // Runs one step after a delay. The handle is tested when the delay ends, as the view may be
    // gone by then.
    const auto after = [this, alive](float seconds, void (RankBoxRewardView::*step)()) {
        engine::tweens::MakeSequence()
            ->AppendInterval(seconds)
            .AppendCallback([alive, step] {
                if (auto* view = alive.Get()) (view->*step)();
            })
            .SetTarget(engine::Handle<engine::Object>(this));
    };
    // The three delays all count from the tap, not from one another: burst at 0.2 s, lid at 0.3 s,
    // hook at 0.7 s.
    after(kOpenEfxDelay, &RankBoxRewardView::PlayOPenEfx);
    after(kChestOpenDelay, &RankBoxRewardView::PlayAnim);
    after(kDoOpenDelay, &RankBoxRewardView::DoOpen);
    // The chest ends the cycle as it opens; no goods come with it.
    if (!testMode) RankMgr::Inst().ChangeActiveTo0();
}

void RankBoxRewardView::PlayOPenEfx() {
    if (!efx_Open) return;
    efx_Open->SetActive(true);
    efx_Open->SetLocalScale(glm::vec3(kOpenEfxSmall));
    engine::tweens::Scale(efx_Open, 1.0f, kOpenEfxSeconds)->SetEase(engine::Ease::OutBack);
}

engine::Routine RankBoxRewardView::waitForAll(std::function<bool()> /*check*/, std::function<void()> /*onCompleted*/) {
    co_await engine::EndOfFrame();
}

void RankBoxRewardView::PlayAnim() {
    auto* player = chest ? chest->Find<engine::ClipPlayer>() : nullptr;
    // With no clip to wait for, the end is reported at once; otherwise the close button would not
    // appear and the view could not be left through it.
    if (!player) return AnimationState_Complete(kOpenClip);
    // The subscription is kept, so opening the view again does not add a second listener.
    if (!completed_) {
        completed_ =
            player->completed.Add(*this, [alive = engine::Handle<RankBoxRewardView>(this)](const std::string& clip) {
                if (auto* view = alive.Get()) view->AnimationState_Complete(clip);
            });
    }
    player->Play(kOpenClip);
    // The idle clip follows the opening one, so the chest does not freeze on its last frame.
    player->Queue(kIdleClip);
}

void RankBoxRewardView::AnimationState_Complete(const std::string& clip) {
    // The listener hears of other clips as well, such as the idle one; the end of the opening clip
    // is what brings up the close button.
    if (clip == kOpenClip) ShowBtn(BtnClose, true);
}

void RankBoxRewardView::OnCloseClick() {
    ShowBtn(BtnClose, false);
    if (auto* tips = Tips()) tips->TurnMask(false);
    castle::SetActive(chest, false);
    castle::SetActive(efx_Open, false);
    // The node is switched off by the callback, so DoClose decides when that happens.
    DoClose([alive = engine::Handle<engine::Node>(&GetNode())] {
        if (alive) alive->SetActive(false);
    });
}

void RankBoxRewardView::ShowBtn(const engine::Handle<engine::Node>& btn, bool show) {
    if (!btn) return;
    if (show) {
        btn->SetActive(true);
        // Starts from a tenth of full size and swells to 1 in 0.3 s. The node is switched on
        // first, so the growth can be seen.
        btn->SetLocalScale(glm::vec3(kButtonSmall));
        engine::tweens::Scale(btn, 1.0f, kButtonSwellSeconds)->SetEase(engine::Ease::OutSine);
        return;
    }
    btn->SetLocalScale(glm::vec3(1));
    // The node is switched off when the shrink ends, not when hiding is asked for, so it stays
    // active for 0.3 s more.
    engine::tweens::Scale(btn, kButtonSmall, kButtonSwellSeconds)->SetEase(engine::Ease::InSine).OnComplete([btn] {
        if (btn) btn->SetActive(false);
    });
}

// ---- start tip

void RankStartTip::Start() {
    castle::OnTap(okBtn, *this, [this] { OnClick(); });
}

void RankStartTip::OnEnable() {
    StartRoutine(ShowTimeCor());
}

engine::Routine RankStartTip::ShowTimeCor() {
    if (residuetTimeTxt)
        residuetTimeTxt->text = CheckRankShowStartTip::DaysHours(RankMgr::Inst().FinisheTime() - RankMgr::Now());
    co_await engine::RealSeconds(kStartTipHoldSeconds);
}

void RankStartTip::OnClick() {
    // The tip is closed first, then the build menu is asked for the rank window; without the menu
    // the tap just closes the tip.
    CloseCastleTip(GetNode());
    auto* manager = CastleBuilding::UIManager::instance();
    if (manager && manager->_CastleBuildMenuControl) manager->_CastleBuildMenuControl->ShowRank();
}

// ---- rank button

std::string CheckRankShowStartTip::DaysHours(std::int64_t seconds) {
    if (seconds < 0) return "0d0h";
    // Minutes are dropped: 100000 s is one day and 13600 s, which gives 1d3h, and 3599 s gives
    // 0d0h.
    return std::to_string(seconds / 86400) + "d" + std::to_string((seconds % 86400) / 3600) + "h";
}

void CheckRankShowStartTip::Start() {
    StartRoutine(Watch());
}

void CheckRankShowStartTip::Refresh() {
    RankMgr& ranks = RankMgr::Inst();
    // The button stays up in the finished phase too: the window is the only way to the chest of a good place.
    const int phase = ranks.GetActiveState();
    // The button is hidden in cool-down, and in a new cycle until the tip state becomes 1, since
    // ChangeActive resets it to 0.
    castle::SetActive(RankBtn, (phase == kActive || phase == kFinished) && ranks.GetShowStartState() == 1);
}

namespace {

/// The castle screen is settled: no coins flying, the star bits not pending, and the start button presented.
bool ScreenSettled(bool needStartButton) {
    auto* manager = CastleBuilding::UIManager::instance();
    // A missing manager counts as not settled, so callers keep waiting until the castle screen is
    // there.
    if (!manager || manager->moneyInning || manager->starBitInningState == 0) return false;
    // Watch also waits for the start button; the flower effect does without it.
    if (!needStartButton) return true;
    return manager->_CastleBuildMenuControl && manager->_CastleBuildMenuControl->_CastleStartBtn &&
           manager->_CastleBuildMenuControl->_CastleStartBtn->showDone;
}

}  // namespace

// Looks at the level again on each pass, so reaching the start level while the screen is open is
// noticed. Below that level it leaves the button as it is.
engine::Routine CheckRankShowStartTip::Watch() {
    while (true) {
        const int level = castle::CurLevel();
        RankMgr& ranks = RankMgr::Inst();
        if (level == kRankStartLevel) {
            const auto settled = [] { return ScreenSettled(true); };
            while (!settled()) co_await engine::EndOfFrame();
            co_await engine::RealSeconds(0.1f);
            // CheckRankTip does nothing once the tip state is 1, so calling it on each pass shows
            // the tip once per cycle.
            ranks.CheckRankTip();
            Refresh();
        } else if (level > kRankStartLevel) {
            // Past the start level a new cycle is marked as shown without a tip. The state has to
            // become 1 in any case, because the button and TryAddScore both depend on it.
            if (ranks.GetShowStartState() == 0) ranks.SetShowTipState();
            Refresh();
        }
        co_await engine::EndOfFrame();
    }
}

// ---- the rank button's label and gain effect

std::string CheckActiveTimeInRank::Label(int phase, std::int64_t secondsLeft) {
    // The finished phase has a fixed text; the other phases, cool-down included, show the time to
    // their end.
    return phase == kFinished ? "0d0h" : CheckRankShowStartTip::DaysHours(secondsLeft);
}

void CheckActiveTimeInRank::Start() {
    castle::OnTap(testBt, *this, [] { RankMgr::Inst().TryAddScore(kTestPoints); });
    StartRoutine(RefreshLabel());
}

void CheckActiveTimeInRank::OnEnable() {
    // Started on each enable, unlike the label loop, so points added while this object was off get
    // their effect when it returns.
    StartRoutine(PlayGetEffectCor());
}

void CheckActiveTimeInRank::UpdateLabel() {
    RankMgr& ranks = RankMgr::Inst();
    if (LessTimeInfo) LessTimeInfo->text = Label(ranks.GetActiveState(), ranks.FinisheTime() - RankMgr::Now());
}

engine::Routine CheckActiveTimeInRank::RefreshLabel() {
    while (true) {
        UpdateLabel();
        co_await engine::Seconds(kLabelSeconds);
    }
}

engine::Routine CheckActiveTimeInRank::PlayGetEffectCor() {
    // Waits for a settled screen so that the flower does not fly while coins are still moving, and
    // for the tip state, without which the button is hidden.
    const auto ready = [] { return ScreenSettled(false) && RankMgr::Inst().GetShowStartState() == 1; };
    while (!ready()) co_await engine::EndOfFrame();
    RankMgr& ranks = RankMgr::Inst();
    // The flag is looked at once per enable; points added after this wait until the next one.
    // Clearing it before playing keeps the effect from running twice.
    if (!ranks.NeedShowFlowerEff) co_return;
    ranks.NeedShowFlowerEff = false;
    PlayGetEffect();
}

void CheckActiveTimeInRank::PlayGetEffect() {
    if (!flowerGO) return;
    auto* manager = CastleBuilding::UIManager::instance();
    // Durations below are scaled by this: a speed of 2 halves them, and a missing manager or a
    // speed of 0 or less counts as 1.
    const float f = 1.0f / (manager && manager->speedUIaction > 0 ? manager->speedUIaction : 1.0f);
    engine::Handle<engine::Node> flower(&flowerGO->GetNode());
    flower->SetActive(true);
    castle::PlaceLocal(*flower, {-180.5f, -19.3f, 0});
    flower->SetLocalScale(glm::vec3(0.5f));
    flowerGO->colour = engine::Colour{1, 1, 1, 0};
    const engine::Handle<engine::Object> self(this);
    engine::tweens::Scale(flower, 1.0f, 0.4f * f)->SetEase(engine::Ease::OutBack).SetTarget(self);
    // With f = 1 the icon's burst starts at 0.8 s, just before the flower lands: 0.3 s fade, 0.3 s
    // rest and 0.25 s hop end at 0.85 s.
    engine::tweens::MakeSequence()
        ->AppendInterval(0.8f * f)
        .AppendCallback([alive = engine::Handle<CheckActiveTimeInRank>(this)] {
            if (auto* label = alive.Get()) label->PlayPartSystemEff();
        })
        .SetTarget(self);
    const engine::Handle<engine::Image> image = flowerGO;
    // Read after the flower has been placed above, so the hop starts from there and not from where
    // the last run ended.
    const glm::vec3 start = flower->LocalPosition();
    // The icon's position is brought into the space of the flower's parent, because the hop sets
    // local positions. Without an icon or a parent the flower hops on the spot.
    const glm::vec3 end = skeletonGraphic && flower->Parent()
                              ? flower->Parent()->InverseTransformPoint(skeletonGraphic->Position())
                              : start;
    // The flower fades in, then hops onto the icon: a tenth of the way up per unit of the canvas' jump.
    constexpr float kJumpHeight = 150;
    // The tween runs a plain progress value from 0 to 1, and the writer turns it into a position.
    auto hop = engine::tweens::To<float>([] { return 0.0f; },
                                         [flower, start, end](const float& t) {
                                             if (!flower) return;
                                             glm::vec3 at = start + (end - start) * t;
                                             // The added height is 0 at both ends and peaks
                                             // halfway: at t = 0.5 it is 150 * 4 * 0.25 = 150.
                                             at.y += kJumpHeight * 4 * t * (1 - t);
                                             castle::PlaceLocal(*flower, at);
                                         },
                                         1.0f, 0.25f * f);
    // The fade starts from the alpha of 0 set above and changes nothing else in the colour.
    auto fade = engine::tweens::To<float>([image] { return image ? image->colour.a : 1.0f; },
                                          [image](const float& a) {
                                              if (image) image->colour.a = a;
                                          },
                                          1.0f, 0.3f * f);
    engine::tweens::MakeSequence()
        ->Append(fade)
        .AppendInterval(0.3f * f)
        .Append(hop)
        .OnComplete([flower] {
            if (flower) flower->SetActive(false);
            castle::Play(GET_ITEM);
        })
        .SetTarget(self);
}

// The icon's burst and the particle effect are independent: the icon plays even when there is no
// manager or grandparent node to place the effect by.
void CheckActiveTimeInRank::PlayPartSystemEff() {
    if (skeletonGraphic)
        if (auto* player = skeletonGraphic->Find<engine::ClipPlayer>()) {
            player->Play(kIconBurstClip);
            player->Queue(kIconIdleClip);
        }
    auto* manager = CastleBuilding::UIManager::instance();
    engine::Node* grand = GetNode().Parent() ? GetNode().Parent()->Parent() : nullptr;
    if (!manager || !grand) return;
    if (auto* effects = manager->GetNode().Find<UIEffectMgr>()) effects->PlayIconEntEff(grand->Position());
}
