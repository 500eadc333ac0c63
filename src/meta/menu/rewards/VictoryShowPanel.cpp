/*
 * Runs the reward show as a queue of steps taken from the item module. OnViewOpen prepares the
 * parts and starts PlayTween, which removes the front step and passes it to RunStep; a step that
 * starts something leaves the queue waiting until kNextStep calls PlayTween again, and an empty
 * queue closes the panel. The bursts are a shared pool lent to the card, coin, item and activity
 * parts. OnViewClose undoes all of it, so a show can be cut short at any step.
 */
#include "meta/menu/rewards/VictoryShowPanel.h"

#include <cmath>

#include "content/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"
#include "meta/events/StarProgressPanels.h"
#include "meta/menu/BottomPanel.h"
#include "meta/menu/MainPanel.h"
#include "meta/menu/MenuUse.h"
#include "meta/menu/TopPanel.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "storage/Vlt.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(victoryShowPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::ModelOrderType;

namespace {

constexpr int kGoldId = 1;
constexpr float kAfterWinFirstStep = 0.5f;
// Counted from the opening, not from the first step: the effect shows from 1.5 s to 2.25 s, while
// the first step starts at 0.5 s.
constexpr float kVictoryEffectAt = 1.5f;
constexpr float kVictoryEffectFor = 0.75f;
// Timers are registered under these names so that OnViewClose can dispose of them by the same
// names.
constexpr const char* kEffectShowTimer = "VictoryEffectShow";
constexpr const char* kEffectHideTimer = "VictoryEffectHide";
constexpr const char* kPlayTimer = "VictoryPlayTween";

Tandu::Game::ItemModule* Items() {
    return menu::Module<Tandu::Game::ItemModule>();
}

bool InMainMenu() {
    auto* scenes = menu::Module<Tandu::Game::SceneModule>();
    return scenes && scenes->GetMainScene() == Tandu::Game::MainSceneType::Level;
}

template <class Panel>
Panel* OpenPanel(std::string_view key, bool open) {
    return rewardshow::PanelOf<Panel>(key, open);
}

}  // namespace

// ---- the sequencer ----

void victoryShowPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // Runs on the first opening only; later openings reuse the clones and cells made here.
    if (isInit) {
        isInit = false;
        for (int i = 0; i < kBursts && BoomEffect; ++i)
            if (engine::Handle<engine::Node> made =
                    engine::Clone(*BoomEffect, engine::Handle<engine::Node>(BoomParent.Get())))
                boomEffectList.push_back(made);
        if (VictoryShowCard) VictoryShowCard->Init();
        if (VictoryShowCoin) VictoryShowCoin->Init();
        if (VictoryShowRewardItem) VictoryShowRewardItem->Init();
        if (VictoryShowStar) VictoryShowStar->RestStar();
    }
    // Has its own flag because the first opening may happen outside the main menu; the flag then
    // stays set until an opening there.
    if (isLevelInit && InMainMenu()) {
        isLevelInit = false;
        if (VictoryShowActivity) VictoryShowActivity->Init();
        if (VictoryShowRewardItem) VictoryShowRewardItem->LevelInit();
    }
    // Cleared before listening, or a second opening without a close would leave two listeners and
    // each message would run two steps.
    subscriptions_.Clear();
    subscriptions_.Listen<>(rewardshow::kNextStep, [this] { PlayTween(); });
    for (const auto& burst : boomEffectList)
        if (burst) burst->SetActive(false);
    menu::SetActive(VictoryEffect.Get(), false);
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    if (!record || record->userNumber != 1) {
        PlayTween();
        return;
    }
    // PlayTween is still half a second away, so the mask has to be set here for the time until
    // then.
    CheckTweenMask();
    // After a win the first step waits a moment, and the celebration flashes up while the steps play.
    const engine::Handle<victoryShowPanel> self(this);
    // The timers hold a handle to the panel and test it, since they can fire after it is gone.
    auto& timers = Qv::RDCenter::TimerMgr::Inst();
    timers.Register(
        kVictoryEffectAt, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
        [self] {
            if (!self) return;
            menu::SetActive(self->VictoryEffect.Get(), true);
            Qv::RDCenter::TimerMgr::Inst().Register(
                kVictoryEffectFor, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
                [self] {
                    if (self) menu::SetActive(self->VictoryEffect.Get(), false);
                },
                {}, std::string(kEffectHideTimer));
        },
        {}, std::string(kEffectShowTimer));
    timers.Register(
        kAfterWinFirstStep, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
        [self] {
            if (self) self->PlayTween();
        },
        {}, std::string(kPlayTimer));
}

void victoryShowPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Dropped before anything else is torn down, so a late kNextStep cannot start another step on
    // a closing panel.
    subscriptions_.Clear();
    if (auto* items = Items()) items->ClearReturnMainShowData();
    // However the show ends, the star ladder's guide is over with it.
    stars::FinishGuide();
    if (auto* ladder = menu::Module<Tandu::Game::StarProgressModule>()) ladder->ClearUpdateInfo();
    if (VictoryShowStar) VictoryShowStar->RestStar();
    if (VictoryShowCoin) VictoryShowCoin->RestCoin();
    if (VictoryShowCard) VictoryShowCard->RestCard();
    if (VictoryShowActivity) VictoryShowActivity->RestActivity();
    if (VictoryShowRewardItem) VictoryShowRewardItem->RestRewardItem();
    StopAllRoutines();
    // Without this, a panel closed within half a second of a win would still get its delayed
    // PlayTween.
    for (const char* timer : {kEffectShowTimer, kEffectHideTimer, kPlayTimer})
        Qv::RDCenter::TimerMgr::Inst().Dispose(std::string(timer));
    // The gold counter shows the true total again, whatever flights were cut short.
    if (TopPanel* top = OpenPanel<TopPanel>(UIPanelName::TopPanel, false)) top->refreshGold();
    menu::SetActive(VictoryEffect.Get(), false);
    // Forgotten with the show, so the next one does not start its chest or pack from an old place.
    boxItemId = 0;
    cardPackItemId = 0;
    boxPosition = boxScale = cardPackPosition = cardPackScale = glm::vec3(0);
}

// Has to be called before the BoxReward step runs, which passes the position and scale on to its
// panel; closing the show resets them.
void victoryShowPanel::SetShowBoxInfo(int itemId, glm::vec3 position, glm::vec3 scale) {
    boxItemId = itemId;
    boxPosition = position;
    boxScale = scale;
}

// Serves both pack steps, BoxCardPack and CardPack.
void victoryShowPanel::SetShowCardPackInfo(int itemId, glm::vec3 position, glm::vec3 scale) {
    cardPackItemId = itemId;
    cardPackPosition = position;
    cardPackScale = scale;
}

// Collects the bursts that are not showing. Nothing is reserved: a burst stays in the result of
// further calls until a landing makes it active.
std::vector<engine::Handle<engine::Node>> victoryShowPanel::getBoomEffect() const {
    std::vector<engine::Handle<engine::Node>> free;
    for (const auto& burst : boomEffectList)
        if (burst && !burst->ActiveInTree()) free.push_back(burst);
    return free;
}

// Switches the mask on while a star guide, a start item guide, a chest or a card pack is still to
// come. It is switched off first, so it stays off when there is no item module.
void victoryShowPanel::CheckTweenMask() {
    menu::SetActive(TwennMask.Get(), false);
    auto* items = Items();
    if (!items) return;
    const auto& order = items->GetReturnMainShowOrder();
    const auto& data = items->GetReturnMainShowData();
    auto* unlock = menu::Module<Tandu::Game::SystemUnlockModule>();
    const bool startItemGuide = unlock && unlock->IsSystemUnlock(Tandu::Game::SystemFunction::StartItem) &&
                                Kvt::Vlt::GetString("guide_StartItem", "1") == "1";
    const bool pending = std::ranges::find(order, ModelOrderType::StarProgressGuide) != order.end() || startItemGuide ||
                         !data.BoxData.empty() || !data.CardPackData.empty();
    menu::SetActive(TwennMask.Get(), pending);
}

// Skips steps that have nothing to play and stops at the first that starts. With Star, LevelCoin
// and LevelCard queued, no stars and 50 coins, Star returns false, LevelCoin starts and ends the
// call, and LevelCard waits for the next kNextStep.
void victoryShowPanel::PlayTween() {
    auto* items = Items();
    for (;;) {
        if (!items || items->GetReturnMainShowOrder().empty()) {
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
            if (InMainMenu()) engine::Broadcast::Send(MessageName::MN_MainPanel_Pop);
            return;
        }
        // Checked before the step leaves the queue, so a StarProgressGuide about to run still
        // counts as pending.
        CheckTweenMask();
        auto& order = items->GetReturnMainShowOrder();
        const ModelOrderType step = order.front();
        // Removed before it runs: a kNextStep raised by the step calls PlayTween again, which
        // would otherwise take the same step twice.
        order.erase(order.begin());
        // A step with nothing to play goes straight on: the show never waits behind its mask for nothing.
        if (RunStep(step)) return;
    }
}

// Hands the data over as the window's user data under "_", the key OnViewOpen reads its own record
// from. False means no window opened and the step counts as not started.
bool victoryShowPanel::OpenStepPanel(std::string_view key, std::any data) {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
    if (!window) return false;
    window->GetUserData("_", true)->userObject = std::move(data);
    return true;
}

// True means something was started and the queue must wait; false sends PlayTween straight to the
// next step. A step that returned true without anything raising kNextStep later would leave the
// show standing.
bool victoryShowPanel::RunStep(ModelOrderType step) {
    auto* items = Items();
    if (!items) return false;
    auto& data = items->GetReturnMainShowData();
    switch (step) {
        case ModelOrderType::Reward:
            if (data.RewardData.empty()) return false;
            if (OpenStepPanel(UIPanelName::RewardPanel, data.RewardData)) return true;
            // Without the reward list the rewards still fly to their places.
            if (!VictoryShowRewardItem) return false;
            VictoryShowRewardItem->StartRoutine(
                VictoryShowRewardItem->PlayRewardItemTween(data.RewardData, getBoomEffect(), true));
            return true;
        case ModelOrderType::HundredTreasureCoin:
        case ModelOrderType::LevelCoin: {
            const int count = step == ModelOrderType::LevelCoin ? data.LevelCoinCount : data.HundredTreasureCount;
            if (count < 1 || !VictoryShowCoin) return false;
            VictoryShowCoin->StartRoutine(VictoryShowCoin->PlayCoinTween(count, getBoomEffect()));
            return true;
        }
        case ModelOrderType::StarProgressGuide:
            menu::SetActive(TwennMask.Get(), false);
            // Asked only to mark this run's pop-up as shown: the guide shows it now.
            if (auto* times = menu::Module<Tandu::Game::ActivityTimeModule>())
                times->IsShowActivitiPop(ActivityTimeType::StarProgress);
            return OpenStepPanel(UIPanelName::StarProgressStartPanel, {});
        case ModelOrderType::StarProgressTweenGuide: {
            // A guide step with no ladder open, or one more than the guide has, goes on.
            auto* ladder = OpenPanel<StarProgressPanel>(UIPanelName::StarProgressPanel, false);
            if (!ladder) return false;
            menu::SetActive(TwennMask.Get(), true);
            return ladder->PlayGuideTween2();
        }
        case ModelOrderType::StarProgress: {
            auto* main = OpenPanel<MainPanel>(UIPanelName::MainPanel, true);
            auto* ladder = menu::Module<Tandu::Game::StarProgressModule>();
            if (!main || !ladder || ladder->GetStarProgressTweenInfo().empty()) return false;
            // Started on the main panel, which owns the animation, not on this one.
            main->StartRoutine(main->PlayStarProgress());
            return true;
        }
        case ModelOrderType::LevelCard:
            if (data.ModelFlyCardList.empty() || !VictoryShowCard) return false;
            VictoryShowCard->StartRoutine(VictoryShowCard->PlayCardTween(data.ModelFlyCardList, getBoomEffect()));
            return true;
        case ModelOrderType::Star:
            if (data.StarCount < 1 || !VictoryShowStar) return false;
            VictoryShowStar->PlayStarTween(data.StarCount);
            return true;
        case ModelOrderType::BoxReward: {
            if (data.BoxData.empty()) return false;
            // A copy, because the entry may be erased below.
            const Tandu::Game::ReturnMainShowBoxData box = data.BoxData.front();
            const bool opened = OpenStepPanel(UIPanelName::BoxRewardPanel, std::make_tuple(box, boxPosition, boxScale));
            // The chest stays at the front only if its panel opened and it holds a pack, which the
            // BoxCardPack step then picks up. A chest without a pack, or one whose panel did not
            // open, leaves the queue now.
            if (!box.CardPackData || !opened) data.BoxData.erase(data.BoxData.begin());
            return opened;
        }
        case ModelOrderType::BoxCardPack: {
            // The chest's own pack, kept by its chest step; the chest leaves the queue with it.
            if (data.BoxData.empty() || !data.BoxData.front().CardPackData) return false;
            // The pack is copied out first, as erasing the chest would destroy it.
            const auto pack =
                std::make_shared<Tandu::Game::ReturnMainShowCardPackData>(*data.BoxData.front().CardPackData);
            data.BoxData.erase(data.BoxData.begin());
            return OpenStepPanel(UIPanelName::CardPackRewardPanel,
                                 std::make_tuple(pack, cardPackPosition, cardPackScale, true));
        }
        case ModelOrderType::CardPack: {
            if (data.CardPackData.empty()) return false;
            // Taken before the erase. Each step plays one pack, so three packs need three CardPack
            // steps, which pass false, false and true.
            const bool last = data.CardPackData.size() == 1;
            const Tandu::Game::CardPackRef& first = data.CardPackData.front();
            const auto pack = first ? std::make_shared<Tandu::Game::ReturnMainShowCardPackData>(*first) : nullptr;
            data.CardPackData.erase(data.CardPackData.begin());
            // An empty entry has already left the queue, so it is skipped once and does not block
            // the packs behind it.
            if (!pack) return false;
            return OpenStepPanel(UIPanelName::CardPackRewardPanel,
                                 std::make_tuple(pack, cardPackPosition, cardPackScale, last));
        }
        case ModelOrderType::RewardItem: {
            if (data.ModelRewardItemList.empty() || !VictoryShowRewardItem) return false;
            // A copy, so taking the gold out below does not change the module's own list.
            Tandu::Game::ItemList rest = data.ModelRewardItemList;
            // Gold is split off only when it comes first: a list of 200 gold and one other item
            // sends 200 to the coins and the other item to the item flights. Gold further back
            // flies with the items.
            if (rest.front() && rest.front()->ItemId == kGoldId && VictoryShowCoin) {
                const int gold = rest.front()->ItemCount;
                rest.erase(rest.begin());
                VictoryShowCoin->StartRoutine(VictoryShowCoin->PlayCoinTween(gold, getBoomEffect()));
                // The last argument is false only here, where the coin routine running alongside
                // already raises the next step.
                VictoryShowRewardItem->StartRoutine(
                    VictoryShowRewardItem->PlayRewardItemTween(rest, getBoomEffect(), false));
                return true;
            }
            VictoryShowRewardItem->StartRoutine(
                VictoryShowRewardItem->PlayRewardItemTween(rest, getBoomEffect(), true));
            return true;
        }
        case ModelOrderType::Activity:
            if (data.ModelActivityDic.empty() || !VictoryShowActivity) return false;
            VictoryShowActivity->StartRoutine(
                VictoryShowActivity->PlayActivityTween(data.ModelActivityDic, getBoomEffect()));
            return true;
        case ModelOrderType::StarProgressStartBtnGuide:
            if (auto* main = OpenPanel<MainPanel>(UIPanelName::MainPanel, true)) main->GuideStartBtn();
            // Ends the show here, even with steps left in the queue. True has to follow, as false
            // would let PlayTween go on running steps for a panel that is closing.
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
            return true;
        default:
            // Star progress animations and event points come with their events.
            return false;
    }
}
