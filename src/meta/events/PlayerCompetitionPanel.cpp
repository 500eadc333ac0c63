/*
 * Shows a step race: one cart per racer, the countdown, and the reward once it can be claimed. On
 * opening, the panel asks the race module for the state and for the standings last shown and
 * current, PlanLanes turns these into one movement per lane, and each lane either places its cart
 * at once or drives it to its new height. An arriving cart broadcasts an event, and the panel
 * counts these down to know when to lift the mask and offer the reward. The module is told what
 * was shown as soon as the replay is set up.
 */
#include "meta/events/PlayerCompetitionPanel.h"

#include <algorithm>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(PlayerCompetitionItem)
ENGINE_COMPONENT(PlayerCompetitionPanel)
ENGINE_COMPONENT(PlayerCompetitionTip)

using Qv::RDCenter::Vista::QvVista;
namespace game = Tandu::Game;
namespace tw = engine::tweens;
using Race = game::PlayerCompetitionModule;

namespace {

// The countdown is written only in this state; in others the time label holds the finish text.
constexpr int kRunning = 2;
// Sent by a lane whose cart has arrived and heard by the panel in tweenFinish, so lanes need no
// pointer to their panel.
constexpr const char* kTweenFinish = MessageName::MN_PlayerCompetition_Tween_Finish;
constexpr const char* kRaceActivity = "5";
// Title keys of tracks 0, 1 and 2, and the hint while racing, with a reward waiting and after a defeat.
constexpr const char* titleName[] = {"Racing_title_2", "Racing_title_3", "Racing_title_4"};
constexpr const char* descName[] = {"Racing_desc_2", "Racing_desc_3", "Racing_desc_4"};
// Lengths of the cart's trail, as its y scale, while driving and while standing.
constexpr float kTrailOn = 1.3f;
constexpr float kTrailOff = 0.5f;
constexpr float kBackdropSeconds = 0.2f;

void Sound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

std::string ItemSprite(const std::string& atlas, int id) {
    return atlas + "item_" + std::to_string(id);
}

// Replaces the first {0} only: "Reach {0}" with "30" becomes "Reach 30". A text without the mark
// comes back unchanged.
std::string Replaced(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

Race* Module() {
    return menu::Module<Race>();
}

}  // namespace

// ---- A lane -------------------------------------------------------------------------------------------------------

void PlayerCompetitionItem::Init(float y, std::function<void()> action) {
    // Has to run before SetPlayerCompetitionItem, which turns steps into height with moveY. An
    // empty action also clears the one left by an earlier opening.
    moveY = y;
    tweenAction = std::move(action);
}

bool PlayerCompetitionItem::SetPlayerCompetitionItem(const std::string& avatar, const std::string& frame,
                                                     const std::string& name, bool isFirst, int oldSteps, int newSteps,
                                                     int trackSteps, int movement) {
    // Fills the lane and returns true when it started a movement, which the panel counts. A
    // requested movement with equal old and new steps is treated as standing still.
    GetNode().SetActive(true);
    setHastenEffect(false);
    if (Avatar) Avatar->sprite = avatar;
    if (AvatarBox) AvatarBox->sprite = frame;
    if (PlayerName) PlayerName->text = name;
    if (StepTmp) StepTmp->text = std::to_string(newSteps);
    // The step count is hidden at the start line and for a cart that had already reached the
    // finish. A moving cart hides it again until it arrives.
    menu::SetActive(StepShow.Get(), oldSteps != trackSteps && newSteps > 0);
    menu::SetActive(FirstShowBg.Get(), isFirst);
    curShowStep = oldSteps;
    endShowStep = newSteps;
    if (movement != kStill && oldSteps != newSteps) {
        moveTween(newSteps - oldSteps, movement == kFinish);
        return true;
    }
    moving_ = false;
    // A standing cart jumps straight to its place: at 30 units a step, 5 steps put it at 150.
    if (ItemRectTransform) ItemRectTransform->anchoredPosition.y = moveY * static_cast<float>(newSteps);
    return false;
}

void PlayerCompetitionItem::setHastenEffect(bool on) {
    for (const auto& effect : Effect) menu::SetActive(effect.Get(), on);
    if (TailingEffect) TailingEffect->SetLocalScale(glm::vec3(1, on ? kTrailOn : kTrailOff, 1));
}

void PlayerCompetitionItem::moveTween(int moveStage, bool isWin) {
    menu::SetActive(StepShow.Get(), false);
    setHastenEffect(true);
    Sound(AudioEnum::RACE_DRIVE);
    moving_ = true;
    // A winning cart drives faster. Over 5 steps it takes 4 * 0.25 = 1 second, while another cart
    // takes 4 * 0.5 + 1 = 3 seconds. The max keeps the time from going negative when the steps
    // went down.
    const float seconds = isWin ? static_cast<float>(std::max(0, moveStage - 1)) * 0.25f
                                : static_cast<float>(std::max(0, moveStage - 1)) * 0.5f + 1.0f;
    // The tween may outlast the lane, so its end goes through a handle and does nothing once the
    // lane is gone.
    const engine::Handle<PlayerCompetitionItem> self(this);
    auto arrived = [self, isWin] {
        if (!self) return;
        self->moving_ = false;
        self->setHastenEffect(false);
        // The winner's lane disappears and its action runs; another cart shows its step count
        // again.
        if (isWin) {
            self->SetRewardState();
            Sound(AudioEnum::RACE_TERMINUS);
            if (self->tweenAction) self->tweenAction();
        } else {
            menu::SetActive(self->StepShow.Get(), true);
        }
        // Sent last, so the panel reacts after the lane has taken on its final look.
        engine::Broadcast::Send(kTweenFinish);
    };
    const engine::Handle<engine::UiRect> cart = ItemRectTransform;
    const float end = moveY * static_cast<float>(endShowStep);
    // With no cart to move or no time to move it in, the lane goes straight to its final state
    // without a tween.
    if (!cart || seconds <= 0) {
        if (cart) cart->anchoredPosition.y = end;
        arrived();
        return;
    }
    // The drive starts from the height the cart has now, not from one worked out from the old
    // steps, and ends at the height of endShowStep. The easing starts slowly and speeds up towards
    // the end.
    tw::To<float>([cart] { return cart ? cart->anchoredPosition.y : 0.0f; },
                  [cart](const float& y) {
                      if (cart) cart->anchoredPosition.y = y;
                  },
                  end, seconds)
        ->SetEase(engine::Ease::InExpo)
        .OnComplete(arrived);
}

void PlayerCompetitionItem::SetRewardState() {
    GetNode().SetActive(false);
}

// Puts the cart back on the start line, since a later drive begins wherever the cart was left.
void PlayerCompetitionItem::RestItem() {
    if (ItemRectTransform) ItemRectTransform->anchoredPosition.y = 0;
}

// ---- The panel ----------------------------------------------------------------------------------------------------

std::vector<PlayerCompetitionPanel::Lane> PlayerCompetitionPanel::PlanLanes(int animationState, const Standings& last,
                                                                            const Standings& current) {
    // Without standings last shown, the carts start from 0 steps: current steps of 3 and 5 give
    // drives of 0 to 3 and 0 to 5. If both lists are empty there are no lanes.
    const Standings& shown = last.empty() ? current : last;
    // Without standings of now the carts keep the steps they were last shown at.
    const Standings& now = current.empty() ? last : current;
    // Only a greater count takes the lead, so the first of equals keeps it: with 4, 7 and 7 the
    // leader is index 1.
    std::size_t leader = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].StepCount > now[leader].StepCount) leader = i;
    const bool decided = animationState == Race::kLost || animationState == Race::kRewardReady;
    std::vector<Lane> lanes;
    // Lanes are paired by index, not by role id, so both lists have to hold the racers in the same
    // order. A racer missing from one list counts 0 steps there.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Lane lane;
        lane.oldSteps = i < last.size() ? last[i].StepCount : 0;
        lane.newSteps = i < now.size() ? now[i].StepCount : 0;
        lane.leader = !now.empty() && i == leader;
        // In a decided race the leader drives to the finish and the others just drive. Otherwise
        // the carts drive only if the module says they moved.
        if (decided)
            lane.movement = lane.leader ? PlayerCompetitionItem::kFinish : PlayerCompetitionItem::kDrive;
        else
            lane.movement =
                animationState == Race::kMoved ? PlayerCompetitionItem::kDrive : PlayerCompetitionItem::kStill;
        lanes.push_back(lane);
    }
    return lanes;
}

// The stage counts from 0 and is 0 without race data. Reward rows are looked up with Track() + 1.
int PlayerCompetitionPanel::Track() const {
    return playerCompetitionData ? playerCompetitionData->PlayerCompetitionProgressInfo.PlayerCompetitionStage : 0;
}

void PlayerCompetitionPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] {
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::PlayerCompetitionPanel));
        for (std::string_view key : {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel})
            QvVista::GetOrOpenPanelUIWindow(std::string(key));
    });
    menu::OnTap(RewardBtn, [this] {
        Analytics::Inst().Report_activity_click(kRaceActivity, 3, "reward");
        ClaimReward();
    });
    menu::OnTap(PreviewBtn, [this] { ShowRewardPreview(); });
    const engine::Handle<PlayerCompetitionPanel> self(this);
    // The listeners are in place before SetPanelInfo sets any cart moving.
    subscriptions_.Listen<>(kTweenFinish, [self] {
        if (self) self->tweenFinish();
    });
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->timeRefResh();
    });
    // The day's reload may end the race while the panel is open: its countdown then gives way to the end.
    for (const char* reload : {MessageName::ZeroPointTimeRefresh, MessageName::ZeroPointTimeRefreshFinish})
        subscriptions_.Listen<>(reload, [self] {
            if (self) self->zeroPointTimeRefresh();
        });
    maxStageStepList = ConfigManager::Instance().MaxStageStepList.value_or(std::vector<int>{});
    // Mask and reward button are reset first, because SetPanelInfo may switch either of them on.
    menu::SetActive(TweenMask.Get(), false);
    menu::SetActive(RewardBtnRectTransform.Get(), false);
    SetPanelInfo();
    // Track() reads the data that SetPanelInfo has just loaded, so the title comes after it. The
    // clamp keeps a stage outside 0 to 2 within the three titles.
    if (CurStateTmp) CurStateTmp->text = menu::Localised(titleName[std::clamp(Track(), 0, 2)]);
    Analytics::Inst().Report_activity_view(kRaceActivity, 3);
    // Fills the countdown at once instead of leaving it until the next tick; it needs the state
    // that SetPanelInfo has read.
    timeRefResh();
}

void PlayerCompetitionPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), RewardBtn.Get(), PreviewBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
    // Folds the reward backdrop flat; OfferReward sets its scale again when a reward is shown.
    if (RewardBgRectTransform) RewardBgRectTransform->SetLocalScale(glm::vec3(1, 0, 0));
    // After a decided race the carts return to the start for the next one. In other states they
    // keep their height, from which the next drive goes on.
    if (openedAnimationState == Race::kLost || openedAnimationState == Race::kRewardReady)
        for (const auto& lane : PlayerCompetitionItems)
            if (lane) lane->RestItem();
    menu::SetActive(RewardBtnRectTransform.Get(), false);
    menu::SetActive(WinEffectObj.Get(), false);
}

void PlayerCompetitionPanel::SetPanelInfo() {
    Race* module = Module();
    playerCompetitionData = module ? module->GetPlayerCompetitionData() : nullptr;
    const auto [state, last, current] =
        module ? module->GetPlayerCompetitionInfo() : std::tuple<int, Standings, Standings>{0, {}, {}};
    animationState = state;
    openedAnimationState = state;
    // Needs the race data loaded above, since Track() picks the reward whose icon is shown.
    const auto reward = module ? module->GetPlayerCompetitionRewardJsonData(Track() + 1) : nullptr;
    if (RewardBoxIcon && reward) RewardBoxIcon->sprite = ItemSprite(SpriteAtlas, reward->ItemId);
    playerCompetitionCheck();
    // Comes before the test of the hint label, so the lanes are set up even on a panel without
    // that label.
    setShowPlayerCompetitionShowInfo(last, current);
    if (!CurStateDescTmp) return;
    if (animationState == Race::kRewardReady)
        CurStateDescTmp->text = menu::Localised(descName[1]);
    else if (animationState == Race::kLost)
        CurStateDescTmp->text = menu::Localised(descName[2]);
    else
        CurStateDescTmp->text = Replaced(
            menu::Localised(descName[0]),
            std::to_string(playerCompetitionData
                               ? playerCompetitionData->PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount
                               : 0));
}

void PlayerCompetitionPanel::playerCompetitionCheck() {
    // Without the module the state is 1, so the race shows as finished.
    Race* module = Module();
    playerCompetitionState = module ? module->GetPlayerCompetitionState() : 1;
    if (TimeTmp && playerCompetitionState != kRunning) TimeTmp->text = menu::Localised("EventFinish");
}

// Reads only the state again, and leaves lanes and reward as they are. Once the race is not
// running, the tick stops writing and the finish text stays.
void PlayerCompetitionPanel::zeroPointTimeRefresh() {
    playerCompetitionCheck();
}

void PlayerCompetitionPanel::setShowPlayerCompetitionShowInfo(const Standings& last, const Standings& current) {
    playerTweenCount = 0;
    // At least 1, as the track length is divided by it below.
    const int trackSteps =
        playerCompetitionData
            ? std::max(1, playerCompetitionData->PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount)
            : 1;
    const float content = ContentRectTransform ? ContentRectTransform->sizeDelta.y : 0;
    const float cart = CartRectTransform ? CartRectTransform->sizeDelta.y : 0;
    // One cart height is left free at the end of the track. With a content height of 1000, a cart
    // of 100 and 30 steps, a step is 30 and the last one puts the cart at 900.
    const float step = (content - cart) / static_cast<float>(trackSteps);
    std::int64_t me = 0;
    // std::stoll throws on a text that is no number or is too large. The id then falls back to 0
    // and the panel still opens.
    try {
        me = std::stoll(MemberApiCnt::Inst().GetRoleId());
    } catch (const std::exception&) {
        me = 0;
    }
    auto* role = menu::Module<game::RoleModule>();
    const auto own = role ? role->GetRoleData() : nullptr;
    // The same choice as in PlanLanes, so shown[i] and lanes[i] are the same racer and shown is as
    // long as lanes.
    const Standings& shown = last.empty() ? current : last;
    const std::vector<Lane> lanes = PlanLanes(animationState, last, current);
    const engine::Handle<PlayerCompetitionPanel> self(this);
    for (std::size_t i = 0; i < PlayerCompetitionItems.size(); ++i) {
        PlayerCompetitionItem* item = PlayerCompetitionItems[i].Get();
        if (!item) continue;
        // Lanes the panel has beyond the number of racers are switched off.
        if (i >= lanes.size()) {
            item->GetNode().SetActive(false);
            continue;
        }
        const Lane& lane = lanes[i];
        const auto& line = shown[i];
        // The player's own line takes name and pictures from the role data when it is there, and
        // from the standings otherwise.
        const bool mine = line.UserRoleId == me;
        const std::string name = mine && own ? own->NickName.value_or(line.UserName) : line.UserName;
        const std::string avatar = ItemSprite(SpriteAtlas, mine && own ? own->CurAvatar : line.RoleAvatar);
        const std::string frame = ItemSprite(SpriteAtlas, mine && own ? own->CurAvatarBox : line.RoleAvatarBoxs);
        // The player's cart crossing the finish brings the reward button out.
        std::function<void()> action;
        if (lane.movement == PlayerCompetitionItem::kFinish && i == 0)
            action = [self] {
                if (self) menu::SetActive(self->RewardBtn.Get(), true);
            };
        item->Init(step, action);
        if (item->SetPlayerCompetitionItem(avatar, frame, name, lane.leader, lane.oldSteps, lane.newSteps, trackSteps,
                                           lane.movement))
            ++playerTweenCount;
    }
    // The mask stays up until tweenFinish has counted the carts in.
    if (playerTweenCount > 0) menu::SetActive(TweenMask.Get(), true);
    Race* module = Module();
    if (!module) return;
    // The module learns what was shown, so that closing during the replay does not play it again.
    if (animationState == Race::kMoved || animationState == Race::kLost) {
        module->SetPlayerCompetitionInfo(2);
        module->SetPlayerCompetitionInfo(1);
    } else if (animationState == Race::kRewardReady) {
        module->SetPlayerCompetitionInfo(3);
        module->SetPlayerCompetitionInfo(1);
    } else if (playerCompetitionData && !playerCompetitionData->ActivityReward.empty()) {
        // The race is not being replayed in this state but its reward still waits, so the button
        // appears at full size and the first lane is hidden as after a win.
        OfferReward(false);
        if (!PlayerCompetitionItems.empty() && PlayerCompetitionItems[0]) PlayerCompetitionItems[0]->SetRewardState();
        module->SetPlayerCompetitionInfo(3);
        module->SetPlayerCompetitionInfo(1);
    } else {
        module->SetPlayerCompetitionInfo(1);
    }
    // A reward that waits while no cart moves is offered at once, whatever was played before.
    if (playerTweenCount == 0 && playerCompetitionData && !playerCompetitionData->ActivityReward.empty())
        OfferReward(false);
}

// With `grow` the backdrop unfolds from zero height in 0.2 seconds, otherwise it stands at full
// size at once. The buttons come on even if there is no backdrop.
void PlayerCompetitionPanel::OfferReward(bool grow) {
    menu::SetActive(RewardBtnRectTransform.Get(), true);
    menu::SetActive(RewardBtn.Get(), true);
    if (!RewardBgRectTransform) return;
    if (!grow) {
        RewardBgRectTransform->SetLocalScale(glm::vec3(1));
        return;
    }
    // The tween runs from the present scale, so the backdrop is flattened first.
    RewardBgRectTransform->SetLocalScale(glm::vec3(1, 0, 1));
    tw::Scale(RewardBgRectTransform, glm::vec3(1), kBackdropSeconds);
}

void PlayerCompetitionPanel::tweenFinish() {
    // An arrival with none counted is ignored, so the count does not fall below zero.
    if (playerTweenCount <= 0) return;
    --playerTweenCount;
    // With three carts on the way, the first two arrivals stop here and the third goes on to the
    // reward and the mask.
    if (playerTweenCount > 0) return;
    if (animationState == Race::kRewardReady) {
        Sound(AudioEnum::RACE_TERMINUS);
        menu::SetActive(WinEffectObj.Get(), true);
        OfferReward(true);
    } else if (playerCompetitionData && !playerCompetitionData->ActivityReward.empty()) {
        OfferReward(false);
    }
    menu::SetActive(TweenMask.Get(), false);
}

void PlayerCompetitionPanel::ClaimReward() {
    // The claim runs behind the waiting overlay and is rejected when there is no module. The
    // follow-up brings back the main panels first and opens the victory panel last.
    menu::BehindWaiting(
        *this,
        [] {
            Race* module = Module();
            return module ? module->GetPlayerCompetitionReward() : engine::Promise<>::Rejected("the race is not there");
        },
        [] {
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::PlayerCompetitionPanel));
            for (std::string_view key : {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel})
                QvVista::GetOrOpenPanelUIWindow(std::string(key));
            QvVista::OpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
        });
}

void PlayerCompetitionPanel::ShowRewardPreview() {
    Race* module = Module();
    auto* items = menu::Module<game::ItemModule>();
    const auto reward = module ? module->GetPlayerCompetitionRewardJsonData(Track() + 1) : nullptr;
    // The bubble is opened only when there is something to put in it; a missing row, module or
    // button, or an empty list, leaves the tap without effect.
    if (!reward || !items || !PreviewBtn) return;
    game::ItemList contents = items->ConverChestItemData(*reward);
    if (contents.empty()) return;
    // The bubble hangs from the preview button, so it is told where that button stands in the world.
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::RankBoxRewardPanel));
    // userObject gives its value back only as the exact type stored, so whoever reads it has to
    // ask for this same pair of item list and position.
    if (window)
        window->GetUserData("_", true)->userObject =
            std::make_pair(std::move(contents), PreviewBtn->GetNode().Position());
}

void PlayerCompetitionPanel::timeRefResh() {
    // Leaves the finish text alone once the race is over.
    if (playerCompetitionState != kRunning || !TimeTmp) return;
    auto* times = menu::Module<game::ActivityTimeModule>();
    const std::int64_t left = times ? times->GetActivityDownTime(ActivityTimeType::PlayerCompetition) : 0;
    TimeTmp->text = game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, left));
}

// ---- The rules ----------------------------------------------------------------------------------------------------

void PlayerCompetitionTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The rules window has no content to load, just a button that closes it; the listener is taken
    // off again on closing.
    menu::OnTap(CloseBtn, [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::playerCompetitionTip)); });
}

void PlayerCompetitionTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
}
