#include "meta/events/MainPanelEventEntries.h"

#include "meta/events/ActivityStartPanel.h"
#include "meta/events/OperationOfferPanels.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/TimeModule.h"
#include "storage/Vlt.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(MainPanelEventEntries)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::SystemFunction;
using Type = ActivityTimeType;
namespace game = Tandu::Game;

namespace {

constexpr int kIdle = 1;
constexpr int kRunning = 2;
constexpr int kAwaiting = 3;
constexpr int kReward = 4;
// Offer states.
constexpr int kOnSale = 2;
constexpr float kToastSeconds = 3.0f;
constexpr const char* kStartItemGuideKey = "guide_StartItem";

/// The order in which the menu asks whether an event should pop up by itself.
constexpr Type kPopOrder[] = {Type::StarProgress,          Type::DailyGiftPack,     Type::FlowerRank,
                              Type::HundredfoldCollection, Type::HundredTreasure,   Type::PlayerCompetition,
                              Type::EndlessOperation,      Type::LimitTimeOperation};

bool Shown(const UIButton* button) {
    return button && button->GetNode().ActiveInTree();
}

/// A countdown never shows a time past its end.
std::string Countdown(std::int64_t seconds) {
    return game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, seconds));
}

std::int64_t EventSecondsLeft(Type type) {
    auto* times = menu::Module<game::ActivityTimeModule>();
    return times ? times->GetActivityDownTime(type) : 0;
}

std::int64_t OfferSecondsLeft(Type type) {
    auto* offers = menu::Module<game::OperationPackageModule>();
    return offers ? offers->GetActivityDownTime(type) : 0;
}

/// Runs a claim behind the waiting overlay and opens the reward show when it succeeds.
template <class Module>
void ClaimRank(const engine::Object& owner, engine::Promise<> (Module::*claim)()) {
    menu::BehindWaiting(
        owner,
        [claim] {
            auto* module = menu::Module<Module>();
            return module ? (module->*claim)() : engine::Promise<>::Rejected("the event is not there");
        },
        [] { QvVista::OpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel)); });
}

}  // namespace

void MainPanelEventEntries::OnEnable() {
    subscriptions_.Clear();
    subscriptions_.Listen<>("ZeroPointTimeRefresh", [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->zeroPointTimeRefresh();
    });
    subscriptions_.Listen<>("ZeroPointTimeRefreshFinish", [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->zeroPointTimeRefresh();
    });
    subscriptions_.Listen<>("MN_MainRefresh", [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->zeroPointTimeRefresh();
    });
    subscriptions_.Listen<>("MN_ChangeLanguage", [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->zeroPointTimeRefresh();
    });
    subscriptions_.Listen<>("MN_SecondTIME_REFRESH", [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->secondTimeRefResh();
    });
    subscriptions_.Listen<>("MN_MainPanel_Pop", [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->activityPop();
    });
    // The first clock sync pops an event only once the start-item guide has been seen.
    subscriptions_.Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        "ServerTimeRefresh", [handle = engine::Handle<MainPanelEventEntries>(this)](
                                 std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
            if (!handle || handle->syncSeen_) return;
            handle->syncSeen_ = true;
            if (Kvt::Vlt::GetString(kStartItemGuideKey, "1") != "1") handle->activityPop();
        });
    Bind();
    zeroPointTimeRefresh();
}

void MainPanelEventEntries::OnDisable() {
    subscriptions_.Clear();
}

bool MainPanelEventEntries::Locked(SystemFunction function) const {
    auto* unlock = menu::Module<game::SystemUnlockModule>();
    return !unlock || !unlock->IsSystemUnlock(function);
}

std::string MainPanelEventEntries::UnlockTip(SystemFunction function) const {
    auto* unlock = menu::Module<game::SystemUnlockModule>();
    if (!unlock) return {};
    const auto& info = unlock->GetSystemUnlockInfoDic();
    const auto found = info.find(function);
    return found == info.end() ? std::string() : found->second.UnlcokTip;
}

bool MainPanelEventEntries::GateToast(SystemFunction function) const {
    if (!Locked(function)) return false;
    SimpleTip::ShowTip(UnlockTip(function), kToastSeconds);
    return true;
}

void MainPanelEventEntries::Open(std::string_view key) const {
    QvVista::GetOrOpenPanelUIWindow(std::string(key));
}

void MainPanelEventEntries::OpenFullScreen(std::string_view key) const {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
    // A full-screen event panel takes the menu's place once it shows; its close brings the menu back.
    if (window) window->GetUserData("_", true)->OnShowed = [] { MainPanel::closeWindow(); };
}

void MainPanelEventEntries::OpenOffer(std::string_view key, ActivityTimeType type) const {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
    if (!window) return;
    // The window's user data names the kind; a panel that has read it already reads it again as it shows.
    auto* record = window->GetUserData("_", true);
    record->userObject = type;
    record->OnShowed = [key = std::string(key), type] {
        auto* shown = QvVista::GetPanelUIWindow(key);
        auto* condition = shown ? dynamic_cast<ConditionOperationPanel*>(shown->viewBehaviour()) : nullptr;
        if (condition && condition->typeEnum != type) condition->conditionOperationSet();
    };
}

void MainPanelEventEntries::OpenStart(ActivityTimeType type) const {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::ActivityStartPanel));
    if (!window) return;
    // The pop-up learns its event first thing as it shows.
    window->GetUserData("_", true)->OnShowed = [type] {
        auto* shown = QvVista::GetPanelUIWindow(std::string(UIPanelName::ActivityStartPanel));
        if (auto* start = shown ? dynamic_cast<ActivityStartPanel*>(shown->viewBehaviour()) : nullptr)
            start->RankCheck(type);
    };
}

void MainPanelEventEntries::ReadStates() {
    if (auto* flower = menu::Module<game::FlowerRankModule>()) flowerRankState = flower->GetFlowerRankState();
    if (auto* hundredfold = menu::Module<game::HundredfoldCollectionModule>())
        hundredfoldCollectionState = hundredfold->GetHundredfoldCollectionState();
    if (auto* race = menu::Module<game::PlayerCompetitionModule>())
        playerCompetitionState = race->GetPlayerCompetitionState();
    if (auto* treasure = menu::Module<game::HundredTreasureModule>())
        hundredTreasureState = treasure->GetHundredTreasureState();
    if (auto* stars = menu::Module<game::StarProgressModule>()) starProgressState = stars->GetStarProgressState();
    if (auto* offers = menu::Module<game::OperationPackageModule>()) {
        endlessOperationState = offers->GetOperationPackageState(Type::EndlessOperation);
        limitTimeOperationState = offers->GetOperationPackageState(Type::LimitTimeOperation);
        conditionPowerOperationState = offers->GetOperationPackageState(Type::ConditionPower);
        conditionLevelItemOperationState = offers->GetOperationPackageState(Type::ConditionLevelItem);
        conditionGooseLevelItemOperationState = offers->GetOperationPackageState(Type::ConditionGooseLevelItem);
    }
}

void MainPanelEventEntries::ActivityCheck(int activityState, int rotateState, UIButton* button, engine::Text* text,
                                          SystemFunction function) {
    if (!button) return;
    // The entries carry no locked picture, so a locked event stays out of sight.
    button->GetNode().SetActive(false);
    if (Locked(function)) return;
    if (rotateState == kReward) {
        if (text) text->text.clear();
        return;
    }
    if (activityState == kIdle) return;
    button->GetNode().SetActive(true);
    if (text && (activityState == kAwaiting || activityState == kReward)) text->text = menu::Localised("EventFinish");
}

void MainPanelEventEntries::zeroPointTimeRefresh() {
    if (!panel) return;
    ReadStates();
    MainPanel& main = *panel;
    ActivityCheck(flowerRankState, hundredfoldCollectionState, main.FlowerRankBtn.Get(), FlowerRankTimeTmp.Get(),
                  SystemFunction::FlowerRank);
    ActivityCheck(hundredfoldCollectionState, flowerRankState, main.HundredfoldCollectionBtn.Get(),
                  HundredfoldCollectionTimeTmp.Get(), SystemFunction::HundredfoldCollection);
    ActivityCheck(playerCompetitionState, hundredTreasureState, main.PlayerCompetitionBtn.Get(),
                  PlayerCompetitionTimeTmp.Get(), SystemFunction::PlayerCompetition);
    ActivityCheck(hundredTreasureState, playerCompetitionState, main.HundredTreasureBtn.Get(),
                  HundredTreasureTimeTmp.Get(), SystemFunction::HundredTreasure);
    // The star bar has no partner and no locked look: it shows while its event is on and its gate open.
    ActivityCheck(starProgressState, kIdle, main.StarProgressBtn.Get(), nullptr, SystemFunction::StarProgress);
    if (Locked(SystemFunction::OperationPackage) ||
        (endlessOperationState == kIdle && limitTimeOperationState == kIdle)) {
        menu::SetActive(main.EndlessOperationPackageBtn.Get(), false);
        menu::SetActive(main.LimitTimeOperationPackageBtn.Get(), false);
    } else {
        ActivityCheck(endlessOperationState, limitTimeOperationState, main.EndlessOperationPackageBtn.Get(),
                      EndlessOperationTimeTmp.Get(), SystemFunction::OperationPackage);
        ActivityCheck(limitTimeOperationState, endlessOperationState, main.LimitTimeOperationPackageBtn.Get(),
                      LimitTimeOperationTimeTmp.Get(), SystemFunction::OperationPackage);
    }
    // The daily gift is always there: locked, it says when it opens.
    menu::SetActive(main.DailyGiftPackBtn.Get(), true);
    if (DailyGiftPackTmp)
        DailyGiftPackTmp->text = Locked(SystemFunction::DailyLogin) ? UnlockTip(SystemFunction::DailyLogin)
                                                                    : menu::Localised("DailyGiftPackTitle");
    menu::SetActive(main.conditionPowerBtn.Get(), conditionPowerOperationState == kOnSale);
    menu::SetActive(main.conditionLevelItemBtn.Get(), conditionLevelItemOperationState == kOnSale);
    menu::SetActive(main.conditionGooseLevelItemBtn.Get(), conditionGooseLevelItemOperationState == kOnSale);
    secondTimeRefResh();
}

void MainPanelEventEntries::secondTimeRefResh() {
    if (!panel) return;
    MainPanel& main = *panel;
    auto event = [&](int state, const UIButton* partner, engine::Text* text, SystemFunction gate, Type type) {
        if (text && state == kRunning && !Shown(partner) && !Locked(gate))
            text->text = Countdown(EventSecondsLeft(type));
    };
    event(flowerRankState, main.HundredfoldCollectionBtn.Get(), FlowerRankTimeTmp.Get(), SystemFunction::FlowerRank,
          Type::FlowerRank);
    event(hundredfoldCollectionState, main.FlowerRankBtn.Get(), HundredfoldCollectionTimeTmp.Get(),
          SystemFunction::HundredfoldCollection, Type::HundredfoldCollection);
    event(hundredTreasureState, main.PlayerCompetitionBtn.Get(), HundredTreasureTimeTmp.Get(),
          SystemFunction::HundredTreasure, Type::HundredTreasure);
    event(playerCompetitionState, main.HundredTreasureBtn.Get(), PlayerCompetitionTimeTmp.Get(),
          SystemFunction::PlayerCompetition, Type::PlayerCompetition);
    auto offer = [](int state, engine::Text* text, Type type) {
        if (text && state == kOnSale) text->text = Countdown(OfferSecondsLeft(type));
    };
    offer(endlessOperationState, EndlessOperationTimeTmp.Get(), Type::EndlessOperation);
    offer(limitTimeOperationState, LimitTimeOperationTimeTmp.Get(), Type::LimitTimeOperation);
    offer(conditionPowerOperationState, conditionPowerTimeTmp.Get(), Type::ConditionPower);
    offer(conditionLevelItemOperationState, conditionLevelItemTimeTmp.Get(), Type::ConditionLevelItem);
    offer(conditionGooseLevelItemOperationState, conditionGooseLevelItemTimeTmp.Get(), Type::ConditionGooseLevelItem);
}

void MainPanelEventEntries::Bind() {
    if (!panel) return;
    MainPanel& main = *panel;
    auto bind = [this](UIButton* button, std::function<void()> tap) {
        if (!button) return;
        button->RemoveAllListeners();
        button->AddListener([tap = std::move(tap)](UIButton&) {
            menu::PlayButtonSound();
            menu::CloseRewardShow();
            tap();
        });
    };
    auto resultToast = [] { menu::ToastKey("EventResultTip"); };
    bind(main.FlowerRankBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::FlowerRank)) return;
        auto* module = menu::Module<game::FlowerRankModule>();
        if (flowerRankState == kRunning) {
            const bool joined = module && module->GetFlowerRankData() && module->GetFlowerRankData()->IsStart;
            joined ? OpenFullScreen(UIPanelName::FlowerRankPanel) : Open(UIPanelName::FlowerRankStartPanel);
        } else if (flowerRankState == kAwaiting) {
            resultToast();
        } else if (flowerRankState == kReward && module && module->GetFlowerRankData() &&
                   !module->GetFlowerRankData()->ActivityReward.empty()) {
            ClaimRank(*this, &game::FlowerRankModule::GetFlowerRankReward);
        }
    });
    bind(main.HundredfoldCollectionBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::HundredfoldCollection)) return;
        auto* module = menu::Module<game::HundredfoldCollectionModule>();
        const auto data = module ? module->GetHundredfoldCollectionData() : nullptr;
        if (hundredfoldCollectionState == kRunning) {
            data && data->IsStart ? OpenFullScreen(UIPanelName::HundredfoldCollectionPanel)
                                  : OpenStart(Type::HundredfoldCollection);
        } else if (hundredfoldCollectionState == kAwaiting) {
            resultToast();
        } else if (hundredfoldCollectionState == kReward && data && !data->ActivityReward.empty()) {
            ClaimRank(*this, &game::HundredfoldCollectionModule::GetHundredfoldCollectionReward);
        }
    });
    bind(main.PlayerCompetitionBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::PlayerCompetition)) return;
        auto* module = menu::Module<game::PlayerCompetitionModule>();
        // A race with something still to play opens on it, whatever the state.
        if (module && std::get<0>(module->GetPlayerCompetitionInfo()) != 0)
            return Open(UIPanelName::PlayerCompetitionPanel);
        const auto data = module ? module->GetPlayerCompetitionData() : nullptr;
        if (playerCompetitionState == kRunning)
            data && data->IsStart ? Open(UIPanelName::PlayerCompetitionPanel) : OpenStart(Type::PlayerCompetition);
        else if (playerCompetitionState == kAwaiting)
            resultToast();
        else if (playerCompetitionState == kReward)
            Open(UIPanelName::PlayerCompetitionPanel);
    });
    bind(main.HundredTreasureBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::HundredTreasure)) return;
        auto* module = menu::Module<game::HundredTreasureModule>();
        const auto data = module ? module->GetHundredTreasureData() : nullptr;
        // A treasure that waits opens the climb, which claims it.
        if (hundredTreasureState == kRunning || hundredTreasureState == kReward)
            data && (data->IsStart || !data->ActivityReward.empty()) ? Open(UIPanelName::HundredTreasurePanel)
                                                                     : OpenStart(Type::HundredTreasure);
        else if (hundredTreasureState == kAwaiting)
            resultToast();
    });
    bind(main.StarProgressBtn.Get(), [this, resultToast] {
        if (starProgressState == kRunning)
            Open(UIPanelName::StarProgressPanel);
        else if (starProgressState == kAwaiting)
            resultToast();
    });
    bind(main.DailyGiftPackBtn.Get(), [this] {
        if (GateToast(SystemFunction::DailyLogin)) return;
        Open(UIPanelName::DailyGiftPackPanel);
    });
    auto offerTap = [this, resultToast](int* state, std::string_view key, bool gated, Type type) {
        return [this, state, key, gated, resultToast, type] {
            if (gated && GateToast(SystemFunction::OperationPackage)) return;
            if (*state != kOnSale) return resultToast();
            OpenOffer(key, type);
        };
    };
    bind(main.EndlessOperationPackageBtn.Get(),
         offerTap(&endlessOperationState, UIPanelName::EndlessOperationPanel, true, Type::EndlessOperation));
    bind(main.LimitTimeOperationPackageBtn.Get(),
         offerTap(&limitTimeOperationState, UIPanelName::LimitTimeOperationPanel, true, Type::LimitTimeOperation));
    bind(main.conditionPowerBtn.Get(),
         offerTap(&conditionPowerOperationState, UIPanelName::ConditionOperationPanel, false, Type::ConditionPower));
    bind(main.conditionLevelItemBtn.Get(),
         offerTap(&conditionLevelItemOperationState, UIPanelName::ConditionOperationPanel, false,
                  Type::ConditionLevelItem));
    bind(main.conditionGooseLevelItemBtn.Get(),
         offerTap(&conditionGooseLevelItemOperationState, UIPanelName::ConditionOperationPanel, false,
                  Type::ConditionGooseLevelItem));
}

namespace {

std::string_view PopPanelOf(Type type) {
    switch (type) {
        case Type::StarProgress:
            return UIPanelName::StarProgressStartPanel;
        case Type::DailyGiftPack:
            return UIPanelName::DailyGiftPackPanel;
        case Type::FlowerRank:
            return UIPanelName::FlowerRankStartPanel;
        case Type::EndlessOperation:
            return UIPanelName::EndlessOperationPanel;
        case Type::LimitTimeOperation:
            return UIPanelName::LimitTimeOperationPanel;
        default:
            return UIPanelName::ActivityStartPanel;
    }
}

}  // namespace

void MainPanelEventEntries::activityPop() {
    auto* times = menu::Module<game::ActivityTimeModule>();
    if (!times) return;
    for (Type type : kPopOrder) {
        const std::string_view key = PopPanelOf(type);
        if (!times->IsShowActivitiPop(type)) continue;
        if (key == UIPanelName::ActivityStartPanel) return OpenStart(type);
        QvVista::GetOrOpenPanelUIWindow(std::string(key));
        return;
    }
}
