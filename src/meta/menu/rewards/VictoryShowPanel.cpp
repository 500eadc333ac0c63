#include "meta/menu/rewards/VictoryShowPanel.h"

#include <cmath>

#include "content/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "meta/events/StarProgressPanels.h"
#include "meta/events/VictoryShowActivity.h"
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

ENGINE_COMPONENT(VictoryShowCoin)
ENGINE_COMPONENT(VictoryShowRewardItem)
ENGINE_COMPONENT(victoryShowPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::ModelOrderType;

namespace {

constexpr const char* kNextStep = "MN_VictoryShow_NextStep";
constexpr int kGoldId = 1;
constexpr int kPowerId = 2;
constexpr float kSwellSeconds = 0.3f;
constexpr float kFlySeconds = 1.0f;
constexpr float kBurstSeconds = 0.7f;
constexpr float kBetweenFlights = 0.1f;
constexpr float kLabelSeconds = 1.0f;
constexpr float kAfterWinFirstStep = 0.5f;
constexpr float kVictoryEffectAt = 1.5f;
constexpr float kVictoryEffectFor = 0.75f;
/// Where gains appear before they fly: a little below the middle of the screen, in the panel's own units.
constexpr glm::vec3 kTakeOff{0, -300, 0};
constexpr float kTakeOffRadius = 50;
constexpr float kCardRadius = 84.85f;

template <class Panel>
Panel* OpenPanel(std::string_view key, bool open) {
    auto* window =
        open ? QvVista::GetOrOpenPanelUIWindow(std::string(key)) : QvVista::GetPanelUIWindow(std::string(key));
    return window ? dynamic_cast<Panel*>(window->viewBehaviour()) : nullptr;
}

float Delta() {
    return engine::World::Current().GetClock().DeltaTime();
}

Tandu::Game::ItemModule* Items() {
    return menu::Module<Tandu::Game::ItemModule>();
}

bool InMainMenu() {
    auto* scenes = menu::Module<Tandu::Game::SceneModule>();
    return scenes && scenes->GetMainScene() == Tandu::Game::MainSceneType::Level;
}

glm::vec3 NodePosition(engine::Component* component, glm::vec3 fallback) {
    return component ? component->GetNode().Position() : fallback;
}

}  // namespace

// ---- flights ----

engine::Node* VictoryShowStep::FlyerAt(std::size_t index) {
    while (flyers_.size() <= index && flyer) {
        engine::Handle<engine::Node> made = engine::Clone(*flyer, engine::Handle<engine::Node>(flyer->Parent()));
        if (!made) break;
        made->SetActive(false);
        flyers_.push_back(made);
    }
    return index < flyers_.size() ? flyers_[index].Get() : nullptr;
}

glm::vec3 VictoryShowStep::Around(float radius) const {
    engine::Random& random = engine::World::Current().GetRandom();
    constexpr float kTurn = 6.2831853f;
    const float angle = random.Range(0.0f, kTurn);
    // The square root spreads the points evenly over the disc, not bunched at its middle.
    const float distance = std::sqrt(random.Range(0.0f, radius * radius));
    return {std::cos(angle) * distance, std::sin(angle) * distance, 0};
}

engine::Routine VictoryShowStep::Flight(engine::Handle<engine::Node> object, glm::vec3 from, glm::vec3 to, float delay,
                                        engine::Handle<engine::Node> burst, std::function<void()> landed) {
    co_await engine::Seconds(delay);
    if (!object) co_return;
    object->SetActive(true);
    object->SetLocalPosition(from);
    const glm::vec3 start = object->Position();
    for (float elapsed = 0; elapsed < kSwellSeconds; elapsed += Delta()) {
        object->SetLocalScale(elapsed / kSwellSeconds);
        co_await engine::NextFrame();
    }
    object->SetLocalScale(1);
    for (float elapsed = 0; elapsed < kFlySeconds; elapsed += Delta()) {
        const float t = engine::Evaluate(engine::Ease::InBack, elapsed / kFlySeconds);
        object->SetPosition(start + (to - start) * t);
        co_await engine::NextFrame();
    }
    object->SetPosition(to);
    object->SetActive(false);
    if (landed) landed();
    if (!burst) co_return;
    burst->SetActive(true);
    burst->SetPosition(to);
    for (float elapsed = 0; elapsed < kBurstSeconds; elapsed += Delta()) {
        burst->SetLocalScale(0.5f + elapsed / kBurstSeconds);
        co_await engine::NextFrame();
    }
    burst->SetActive(false);
}

void VictoryShowStep::Rest() {
    StopAllRoutines();
    for (const auto& each : flyers_)
        if (each) each->SetActive(false);
}

// ---- coins ----

engine::Routine VictoryShowCoin::PlayCoinTween(int goldNumber, std::vector<engine::Handle<engine::Node>> effects) {
    menu::SetActive(CoinTmp.Get(), false);
    TopPanel* top = OpenPanel<TopPanel>(UIPanelName::TopPanel, true);
    const auto gold = top ? top->GetGoldPosition() : std::array<float, 2>{0, 0};
    const glm::vec3 target{gold[0], gold[1], GetNode().Position().z};
    // The counter starts from what the player had and rises coin by coin to what they have now.
    auto* items = Items();
    const int total = items ? items->GetItemData(kGoldId).ItemCount : 0;
    const int before = total - goldNumber;
    if (top && top->GoldTmp) top->GoldTmp->text = std::to_string(before);
    engine::Handle<TopPanel> bar(top);
    for (int i = 0; i < kCoins; ++i) {
        const engine::Handle<engine::Node> burst = i < static_cast<int>(effects.size())
                                                       ? effects[static_cast<std::size_t>(i)]
                                                       : engine::Handle<engine::Node>();
        const int shown = before + goldNumber * (i + 1) / kCoins;
        auto landed = [bar, shown] {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::GET_COIN);
            TopPanel* panel = bar.Get();
            if (!panel) return;
            if (panel->GoldTmp) panel->GoldTmp->text = std::to_string(shown);
            panel->TweenDither(1);
        };
        StartRoutine(Flight(engine::Handle<engine::Node>(FlyerAt(static_cast<std::size_t>(i))),
                            kTakeOff + Around(kTakeOffRadius), target, kBetweenFlights * static_cast<float>(i), burst,
                            std::move(landed)));
    }
    co_await engine::Seconds(kBetweenFlights * kCoins + 0.2f);
    if (CoinTmp) {
        CoinTmp->text = "+" + std::to_string(goldNumber);
        menu::SetActive(CoinTmp.Get(), true);
    }
    co_await engine::Seconds(kLabelSeconds);
    menu::SetActive(CoinTmp.Get(), false);
    engine::Broadcast::Send(kNextStep);
}

// ---- items, cards and stars ----

engine::Routine VictoryShowRewardItem::PlayRewardItemTween(Tandu::Game::ItemList items,
                                                           std::vector<engine::Handle<engine::Node>> effects,
                                                           bool raiseNext) {
    TopPanel* top = OpenPanel<TopPanel>(UIPanelName::TopPanel, false);
    MainPanel* main = OpenPanel<MainPanel>(UIPanelName::MainPanel, false);
    const glm::vec3 centre = GetNode().Position();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const ItemData& item = *items[i];
        glm::vec3 target = NodePosition(main ? main->StartBtn.Get() : nullptr, centre);
        if (item.ItemId == kGoldId && top) target = NodePosition(top->GoldBtn.Get(), target);
        if (item.ItemId == kPowerId && top) target = NodePosition(top->PowerBtn.Get(), target);
        engine::Node* object = FlyerAt(i);
        if (!object) break;
        if (auto* icon = object->FindInChildren<engine::Image>(true))
            icon->sprite = "items/item_" + std::to_string(item.ItemId);
        // More items than bursts: the rest fly without one.
        const engine::Handle<engine::Node> burst = i < effects.size() ? effects[i] : engine::Handle<engine::Node>();
        StartRoutine(Flight(engine::Handle<engine::Node>(object), kTakeOff + Around(kTakeOffRadius), target,
                            kBetweenFlights * static_cast<float>(i), burst, [] {
                                if (AudioManager* audio = AudioManager::Instance())
                                    audio->PlaySound(AudioEnum::GET_PROP);
                            }));
    }
    co_await engine::Seconds(kBetweenFlights * static_cast<float>(items.size()) + kSwellSeconds + kFlySeconds);
    if (raiseNext) engine::Broadcast::Send(kNextStep);
}

engine::Routine VictoryShowRewardItem::PlayCardTween(std::vector<int> cards,
                                                     std::vector<engine::Handle<engine::Node>> effects) {
    BottomPanel* bottom = OpenPanel<BottomPanel>(UIPanelName::BottomPanel, true);
    const glm::vec3 target = NodePosition(bottom ? bottom->CodexBtnItem.Get() : nullptr, GetNode().Position());
    engine::Handle<BottomPanel> bar(bottom);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        engine::Node* object = FlyerAt(i);
        if (!object) break;
        if (auto* icon = object->FindInChildren<engine::Image>(true)) icon->sprite = "menu/icon_cards";
        const engine::Handle<engine::Node> burst = i < effects.size() ? effects[i] : engine::Handle<engine::Node>();
        StartRoutine(Flight(engine::Handle<engine::Node>(object), Around(kCardRadius), target,
                            kBetweenFlights * static_cast<float>(i), burst, [bar] {
                                if (AudioManager* audio = AudioManager::Instance())
                                    audio->PlaySound(AudioEnum::GET_PROP);
                                if (BottomPanel* panel = bar.Get()) panel->TweenDither();
                            }));
    }
    co_await engine::Seconds(kBetweenFlights * static_cast<float>(cards.size()) + 1.7f);
    engine::Broadcast::Send(kNextStep);
}

engine::Routine VictoryShowRewardItem::PlayStarTween(int count, std::vector<engine::Handle<engine::Node>> effects) {
    MainPanel* main = OpenPanel<MainPanel>(UIPanelName::MainPanel, false);
    engine::Node* star = main && main->StarIcon && main->StarIcon->ActiveInTree() ? main->StarIcon.Get() : nullptr;
    // While the guide shows the ladder, the star lands on the ladder's star.
    StarProgressPanel* ladder =
        stars::GuideStep() == "4" ? OpenPanel<StarProgressPanel>(UIPanelName::StarProgressPanel, false) : nullptr;
    if (ladder && ladder->StarObj) star = ladder->StarObj.Get();
    const glm::vec3 target =
        star ? star->Position() : NodePosition(main ? main->StartBtn.Get() : nullptr, GetNode().Position());
    engine::Handle<MainPanel> panel(main);
    if (engine::Node* object = FlyerAt(0)) {
        if (auto* icon = object->FindInChildren<engine::Image>(true)) icon->sprite = "icons/star";
        const engine::Handle<engine::Node> burst = effects.empty() ? engine::Handle<engine::Node>() : effects.front();
        StartRoutine(Flight(engine::Handle<engine::Node>(object), kTakeOff, target, 0, burst, [panel] {
            if (MainPanel* menuPanel = panel.Get()) menuPanel->TweenDither(1);
        }));
    }
    (void)count;
    co_await engine::Seconds(kSwellSeconds + kFlySeconds + 0.2f);
    engine::Broadcast::Send(kNextStep);
}

// ---- the sequencer ----

void victoryShowPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (isInit) {
        isInit = false;
        for (int i = 0; i < kBursts && BoomEffect; ++i)
            if (engine::Handle<engine::Node> made =
                    engine::Clone(*BoomEffect, engine::Handle<engine::Node>(BoomParent.Get())))
                boomEffectList.push_back(made);
    }
    subscriptions_.Clear();
    subscriptions_.Listen<>(kNextStep, [this] { PlayTween(); });
    for (const auto& burst : boomEffectList)
        if (burst) burst->SetActive(false);
    menu::SetActive(VictoryEffect.Get(), false);
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    if (!record || record->userNumber != 1) {
        PlayTween();
        return;
    }
    CheckTweenMask();
    afterWin_ = StartRoutine(AfterWin());
}

engine::Routine victoryShowPanel::AfterWin() {
    co_await engine::Seconds(kAfterWinFirstStep);
    PlayTween();
    co_await engine::Seconds(kVictoryEffectAt - kAfterWinFirstStep);
    menu::SetActive(VictoryEffect.Get(), true);
    co_await engine::Seconds(kVictoryEffectFor);
    menu::SetActive(VictoryEffect.Get(), false);
}

void victoryShowPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    subscriptions_.Clear();
    if (auto* items = Items()) items->ClearReturnMainShowData();
    // However the show ends, the star ladder's guide is over with it.
    stars::FinishGuide();
    if (auto* ladder = menu::Module<Tandu::Game::StarProgressModule>()) ladder->ClearUpdateInfo();
    if (VictoryShowCoin) VictoryShowCoin->Rest();
    if (VictoryShowRewardItem) VictoryShowRewardItem->Rest();
    if (auto* points = GetNode().FindInChildren<VictoryShowActivity>(true)) points->RestActivity();
    StopAllRoutines();
    // The gold counter shows the true total again, whatever flights were cut short.
    if (TopPanel* top = OpenPanel<TopPanel>(UIPanelName::TopPanel, false)) top->refreshGold();
    menu::SetActive(VictoryEffect.Get(), false);
    boxItemId = 0;
    cardPackItemId = 0;
    boxPosition = boxScale = cardPackPosition = cardPackScale = glm::vec3(0);
}

void victoryShowPanel::SetShowBoxInfo(int itemId, glm::vec3 position, glm::vec3 scale) {
    boxItemId = itemId;
    boxPosition = position;
    boxScale = scale;
}

void victoryShowPanel::SetShowCardPackInfo(int itemId, glm::vec3 position, glm::vec3 scale) {
    cardPackItemId = itemId;
    cardPackPosition = position;
    cardPackScale = scale;
}

std::vector<engine::Handle<engine::Node>> victoryShowPanel::getBoomEffect() const {
    std::vector<engine::Handle<engine::Node>> free;
    for (const auto& burst : boomEffectList)
        if (burst && !burst->ActiveInTree()) free.push_back(burst);
    return free;
}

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

void victoryShowPanel::PlayTween() {
    auto* items = Items();
    for (;;) {
        if (!items || items->GetReturnMainShowOrder().empty()) {
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
            if (InMainMenu()) engine::Broadcast::Send("MN_MainPanel_Pop");
            return;
        }
        CheckTweenMask();
        auto& order = items->GetReturnMainShowOrder();
        const ModelOrderType step = order.front();
        order.erase(order.begin());
        // A step with nothing to play goes straight on: the show never waits behind its mask for nothing.
        if (RunStep(step)) return;
    }
}

bool victoryShowPanel::OpenStepPanel(std::string_view key, std::any data) {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
    if (!window) return false;
    window->GetUserData("_", true)->userObject = std::move(data);
    return true;
}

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
            main->StartRoutine(main->PlayStarProgress());
            return true;
        }
        case ModelOrderType::LevelCard:
            if (data.ModelFlyCardList.empty() || !VictoryShowRewardItem) return false;
            VictoryShowRewardItem->StartRoutine(
                VictoryShowRewardItem->PlayCardTween(data.ModelFlyCardList, getBoomEffect()));
            return true;
        case ModelOrderType::Star:
            if (data.StarCount < 1 || !VictoryShowRewardItem) return false;
            VictoryShowRewardItem->StartRoutine(VictoryShowRewardItem->PlayStarTween(data.StarCount, getBoomEffect()));
            return true;
        case ModelOrderType::BoxReward: {
            if (data.BoxData.empty()) return false;
            const Tandu::Game::ReturnMainShowBoxData box = data.BoxData.front();
            const bool opened = OpenStepPanel(UIPanelName::BoxRewardPanel, std::make_tuple(box, boxPosition, boxScale));
            if (!box.CardPackData || !opened) data.BoxData.erase(data.BoxData.begin());
            return opened;
        }
        case ModelOrderType::BoxCardPack: {
            // The chest's own pack, kept by its chest step; the chest leaves the queue with it.
            if (data.BoxData.empty() || !data.BoxData.front().CardPackData) return false;
            const auto pack =
                std::make_shared<Tandu::Game::ReturnMainShowCardPackData>(*data.BoxData.front().CardPackData);
            data.BoxData.erase(data.BoxData.begin());
            return OpenStepPanel(UIPanelName::CardPackRewardPanel,
                                 std::make_tuple(pack, cardPackPosition, cardPackScale, true));
        }
        case ModelOrderType::CardPack: {
            if (data.CardPackData.empty()) return false;
            const bool last = data.CardPackData.size() == 1;
            const Tandu::Game::CardPackRef& first = data.CardPackData.front();
            const auto pack = first ? std::make_shared<Tandu::Game::ReturnMainShowCardPackData>(*first) : nullptr;
            data.CardPackData.erase(data.CardPackData.begin());
            if (!pack) return false;
            return OpenStepPanel(UIPanelName::CardPackRewardPanel,
                                 std::make_tuple(pack, cardPackPosition, cardPackScale, last));
        }
        case ModelOrderType::RewardItem: {
            if (data.ModelRewardItemList.empty() || !VictoryShowRewardItem) return false;
            Tandu::Game::ItemList rest = data.ModelRewardItemList;
            if (rest.front() && rest.front()->ItemId == kGoldId && VictoryShowCoin) {
                const int gold = rest.front()->ItemCount;
                rest.erase(rest.begin());
                VictoryShowCoin->StartRoutine(VictoryShowCoin->PlayCoinTween(gold, getBoomEffect()));
                VictoryShowRewardItem->StartRoutine(
                    VictoryShowRewardItem->PlayRewardItemTween(rest, getBoomEffect(), false));
                return true;
            }
            VictoryShowRewardItem->StartRoutine(
                VictoryShowRewardItem->PlayRewardItemTween(rest, getBoomEffect(), true));
            return true;
        }
        case ModelOrderType::Activity: {
            auto* points = GetNode().FindInChildren<VictoryShowActivity>(true);
            if (data.ModelActivityDic.empty() || !points) return false;
            points->StartRoutine(points->PlayActivityTween(data.ModelActivityDic, getBoomEffect()));
            return true;
        }
        case ModelOrderType::StarProgressStartBtnGuide:
            if (auto* main = OpenPanel<MainPanel>(UIPanelName::MainPanel, true)) main->GuideStartBtn();
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
            return true;
        default:
            // Star progress animations and event points come with their events.
            return false;
    }
}
