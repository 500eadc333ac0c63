/*
 * Drives the menu's event and offer buttons from state numbers copied out of the game modules.
 * Enabling subscribes to the refresh messages, binds the taps and runs one full refresh; that
 * refresh copies the states, decides which buttons show and ends with a countdown pass, which the
 * per-second message repeats on its own. The countdowns and the taps that ask for a state go by
 * those copies, so a change inside a module takes effect here only at the next full refresh.
 * Paired events hand ActivityCheck each other's state, so a reward waiting in one hides the other.
 * Without a panel, binding, refreshing and popping do nothing.
 */
#include "meta/events/MainPanelEventEntries.h"

#include "meta/events/ActivityStartPanel.h"
#include "meta/events/OperationOfferPanels.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/sdk/Analytics.h"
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

// These numbers are compared directly with the ints the modules return, so they must keep the
// modules' numbering. Offers use the same idle value as events.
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

// A missing button counts as not shown, and so does one whose parent is hidden, because the whole
// chain up the tree is asked.
bool Shown(const UIButton* button) {
    return button && button->GetNode().ActiveInTree();
}

/// A countdown never shows a time past its end.
std::string Countdown(std::int64_t seconds) {
    // The template argument is spelled out because the literal 0 is an int and std::max cannot
    // deduce one type from two. A refresh that comes 5 seconds late gives -5 and is formatted as
    // 0.
    return game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, seconds));
}

// Events and offers are timed by different modules, so each has its own lookup. A missing module
// reads as 0 seconds, which the countdown formats like an event that has just ended.
std::int64_t EventSecondsLeft(Type type) {
    auto* times = menu::Module<game::ActivityTimeModule>();
    return times ? times->GetActivityDownTime(type) : 0;
}

std::int64_t OfferSecondsLeft(Type type) {
    auto* offers = menu::Module<game::OperationPackageModule>();
    return offers ? offers->GetActivityDownTime(type) : 0;
}

/// Runs a claim behind the waiting overlay; when it succeeds the reward show plays what came and the panel takes
/// the event's new state.
template <class Module>
void ClaimRank(const engine::Object& owner, engine::Handle<MainPanel> panel, engine::Promise<> (Module::*claim)()) {
    // The claim method is passed as a member pointer, so the module is looked up when the claim
    // runs and not when the button is bound.
    menu::BehindWaiting(
        owner,
        [claim] {
            auto* module = menu::Module<Module>();
            // A missing module gives a rejected promise, so the success step below does not run
            // and no reward show opens for a claim that was not made.
            return module ? (module->*claim)() : engine::Promise<>::Rejected("the event is not there");
        },
        [panel, entries = engine::Handle<MainPanelEventEntries>(dynamic_cast<const MainPanelEventEntries*>(&owner))] {
            QvVista::OpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
            if (panel) panel->startPanelRefresh();
            // The claim has changed the event's state inside its module. Without this refresh the
            // copied state would still say reward, and another tap would try to claim again.
            if (entries) entries->zeroPointTimeRefresh();
        });
}

void ReportClick(const char* activityId) {
    Analytics::Inst().Report_main_page_click("activity", activityId);
}

}  // namespace

// Clearing before listening keeps a repeated enable from handling a message twice. The callbacks
// hold handles instead of a bare pointer, so a message that arrives after the component is gone is
// ignored.
void MainPanelEventEntries::OnEnable() {
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefresh, [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->zeroPointTimeRefresh();
    });
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefreshFinish,
                            [handle = engine::Handle<MainPanelEventEntries>(this)] {
                                if (handle) handle->zeroPointTimeRefresh();
                            });
    subscriptions_.Listen<>(MessageName::MN_MainRefresh, [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->zeroPointTimeRefresh();
    });
    // The entries' texts are looked up once and stored as finished strings, so a new language
    // needs the full refresh to write them again.
    subscriptions_.Listen<>(MessageName::MN_ChangeLanguage, [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->zeroPointTimeRefresh();
    });
    // Only the countdown pass runs each second. Which entries show is left as the last full
    // refresh decided it.
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->secondTimeRefResh();
    });
    subscriptions_.Listen<>(MessageName::MN_MainPanel_Pop, [handle = engine::Handle<MainPanelEventEntries>(this)] {
        if (handle) handle->activityPop();
    });
    // The first clock sync pops an event only once the start-item guide has been seen.
    subscriptions_.Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        MessageName::ServerTimeRefresh, [handle = engine::Handle<MainPanelEventEntries>(this)](
                                            std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
            // The flag is set before the guide is checked, so a first sync that finds the guide
            // unseen still uses up this chance. Later syncs do nothing, and from then on a pop
            // comes only through the pop message above.
            if (!handle || handle->syncSeen_) return;
            handle->syncSeen_ = true;
            // A key that was never stored reads as "1", the same as an unseen guide, so a fresh
            // install does not pop. Any other stored value lets the pop through.
            if (Kvt::Vlt::GetString(kStartItemGuideKey, "1") != "1") handle->activityPop();
        });
    // The taps are bound before the first refresh, and they read the states when tapped, so they
    // need no new binding when a state changes.
    Bind();
    zeroPointTimeRefresh();
}

// Stops refreshes and pops while the component is disabled. The record of the first clock sync is
// kept, so enabling again does not make the next sync pop an event.
void MainPanelEventEntries::OnDisable() {
    subscriptions_.Clear();
}

// Only direct children are visited. An image nested deeper keeps its colour, so a new picture must
// sit directly under the button to be greyed.
void MainPanelEventEntries::Greyed(UIButton& button, bool grey) {
    // The entry's pictures are the images on the button's children; its own face keeps its colour.
    for (std::size_t i = 0; i < button.GetNode().ChildCount(); ++i)
        if (auto* picture = button.GetNode().Child(i).Find<engine::Image>()) picture->grey = grey;
}

// A missing unlock module counts as locked, so entries stay closed until the module can answer.
bool MainPanelEventEntries::Locked(SystemFunction function) const {
    auto* unlock = menu::Module<game::SystemUnlockModule>();
    return !unlock || !unlock->IsSystemUnlock(function);
}

// Gives an empty text when the module or the function's entry is missing. Callers show it as it
// is, so a locked entry without a tip has a blank label.
std::string MainPanelEventEntries::UnlockTip(SystemFunction function) const {
    auto* unlock = menu::Module<game::SystemUnlockModule>();
    if (!unlock) return {};
    const auto& info = unlock->GetSystemUnlockInfoDic();
    const auto found = info.find(function);
    return found == info.end() ? std::string() : found->second.UnlcokTip;
}

// Both tells and answers: true means the toast was shown and the caller must stop, false means the
// gate is open and nothing was shown.
bool MainPanelEventEntries::GateToast(SystemFunction function) const {
    if (!Locked(function)) return false;
    SimpleTip::ShowTip(UnlockTip(function), kToastSeconds);
    return true;
}

void MainPanelEventEntries::Open(std::string_view key) const {
    QvVista::GetOrOpenPanelUIWindow(std::string(key));
}

// The menu is closed from the window's shown callback and not right here, so it stays in place
// while the panel is still opening. If no window comes back, the menu is left as it was.
void MainPanelEventEntries::OpenFullScreen(std::string_view key) const {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
    // A full-screen event panel takes the menu's place once it shows; its close brings the menu back.
    if (window) window->GetUserData("_", true)->OnShowed = [] { MainPanel::closeWindow(); };
}

void MainPanelEventEntries::OpenOffer(std::string_view key, ActivityTimeType type, bool withClose) const {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
    if (!window) return;
    // The window's user data names the kind; a panel that has read it already reads it again as it shows.
    auto* record = window->GetUserData("_", true);
    // The kind is stored before the callback is set, so a panel that reads its user data while
    // showing finds the right offer.
    record->userObject = type;
    // The key is copied into a string because the callback runs later, when the text behind the
    // caller's view may no longer exist.
    record->OnShowed = [key = std::string(key), type, withClose] {
        // The endless offer takes the whole screen: the menu goes once it shows and comes back at its close.
        if (withClose) MainPanel::closeWindow();
        // The three condition offers share one panel, which may already be set up for another of
        // them. If it was read for ConditionPower and ConditionLevelItem is tapped, typeEnum
        // differs from the requested type and the panel is set again. For other panels the cast
        // gives null and this step is skipped.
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
        // The window is looked up again by name when it shows, instead of keeping the pointer from
        // above, so one that has closed by then is simply not found.
        auto* shown = QvVista::GetPanelUIWindow(std::string(UIPanelName::ActivityStartPanel));
        if (auto* start = shown ? dynamic_cast<ActivityStartPanel*>(shown->viewBehaviour()) : nullptr)
            start->RankCheck(type);
    };
}

// A module that is missing leaves its state at the last value read, or at idle if it was never
// read. The states are therefore not reset between refreshes.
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

// Decides one entry's look in a fixed order: locked gate, then a partner with a reward waiting,
// then the entry's own state. With an open gate, activityState 2 and rotateState 1 show the entry;
// 2 and 4 hide it and clear its text; 1 and 2 hide it because it is idle itself. The running text
// is not written here but by the countdown pass.
void MainPanelEventEntries::ActivityCheck(int activityState, int rotateState, UIButton* button, engine::Text* text,
                                          SystemFunction function, engine::Image* icon) {
    if (!button) return;
    // The grey from an earlier locked refresh is taken off first, so an entry whose gate has
    // opened since gets its colours back on whichever path follows.
    if (icon) Greyed(*button, false);
    if (Locked(function) && icon) {
        // Locked, an entry with a picture stands greyed and says when it opens; a tap on it tells the same.
        button->GetNode().SetActive(true);
        Greyed(*button, true);
        if (text) text->text = UnlockTip(function);
        return;
    }
    // The entry starts hidden and is shown again only at the end, so each early return below
    // leaves it hidden. A locked entry without a picture takes the first of them.
    button->GetNode().SetActive(false);
    if (Locked(function)) return;
    // The partner's unclaimed reward comes first: this entry stays away until that reward is
    // claimed and a refresh reads the partner's new state.
    if (rotateState == kReward) {
        if (text) text->text.clear();
        return;
    }
    if (activityState == kIdle) return;
    button->GetNode().SetActive(true);
    // Only the finished states write a text here. The countdown pass skips events in these states,
    // so it does not overwrite the message.
    if (text && (activityState == kAwaiting || activityState == kReward)) text->text = menu::Localised("EventFinish");
}

void MainPanelEventEntries::zeroPointTimeRefresh() {
    if (!panel) return;
    // The states must be copied before the checks below, since each check takes its own state and
    // its partner's from the same reading.
    ReadStates();
    MainPanel& main = *panel;
    // FlowerRank pairs with HundredfoldCollection and PlayerCompetition with HundredTreasure. Each
    // pair is checked in both directions with the states swapped, so a change to one pairing needs
    // its mirror call changed too.
    ActivityCheck(flowerRankState, hundredfoldCollectionState, main.FlowerRankBtn.Get(), FlowerRankTimeTmp.Get(),
                  SystemFunction::FlowerRank, FlowerRankIcon.Get());
    ActivityCheck(hundredfoldCollectionState, flowerRankState, main.HundredfoldCollectionBtn.Get(),
                  HundredfoldCollectionTimeTmp.Get(), SystemFunction::HundredfoldCollection,
                  HundredfoldCollectionIcon.Get());
    ActivityCheck(playerCompetitionState, hundredTreasureState, main.PlayerCompetitionBtn.Get(),
                  PlayerCompetitionTimeTmp.Get(), SystemFunction::PlayerCompetition, PlayerCompetitionIcon.Get());
    ActivityCheck(hundredTreasureState, playerCompetitionState, main.HundredTreasureBtn.Get(),
                  HundredTreasureTimeTmp.Get(), SystemFunction::HundredTreasure, HundredTreasureIcon.Get());
    // The star bar has no partner and no locked look: it shows while its event is on and its gate open.
    ActivityCheck(starProgressState, kIdle, main.StarProgressBtn.Get(), nullptr, SystemFunction::StarProgress);
    if (endlessOperationState == kIdle && limitTimeOperationState == kIdle) {
        // Neither offer runs: the endless entry is hidden, or stands greyed while its gate is locked.
        ActivityCheck(kIdle, kIdle, main.EndlessOperationPackageBtn.Get(), EndlessOperationTimeTmp.Get(),
                      SystemFunction::OperationPackage, EndlessOperationIcon.Get());
        menu::SetActive(main.LimitTimeOperationPackageBtn.Get(), false);
    } else {
        // While the gate is locked, the endless entry stands greyed for both offers: the limited
        // one passes no picture, so ActivityCheck hides it. With the gate open, endless idle and
        // limited on sale hides the first and shows the second.
        ActivityCheck(endlessOperationState, limitTimeOperationState, main.EndlessOperationPackageBtn.Get(),
                      EndlessOperationTimeTmp.Get(), SystemFunction::OperationPackage, EndlessOperationIcon.Get());
        ActivityCheck(limitTimeOperationState, endlessOperationState, main.LimitTimeOperationPackageBtn.Get(),
                      LimitTimeOperationTimeTmp.Get(), SystemFunction::OperationPackage);
    }
    // The daily gift is always there: locked, it says when it opens.
    menu::SetActive(main.DailyGiftPackBtn.Get(), true);
    // The icon handle only says whether this entry has pictures to grey; the greying itself goes
    // over the button's children.
    if (DailyGiftPackIcon && main.DailyGiftPackBtn) Greyed(*main.DailyGiftPackBtn, Locked(SystemFunction::DailyLogin));
    if (DailyGiftPackTmp)
        DailyGiftPackTmp->text = Locked(SystemFunction::DailyLogin) ? UnlockTip(SystemFunction::DailyLogin)
                                                                    : menu::Localised("DailyGiftPackTitle");
    // The condition offers show by their state alone and do not ask the OperationPackage gate.
    // Their taps are bound as ungated to match.
    menu::SetActive(main.conditionPowerBtn.Get(), conditionPowerOperationState == kOnSale);
    menu::SetActive(main.conditionLevelItemBtn.Get(), conditionLevelItemOperationState == kOnSale);
    menu::SetActive(main.conditionGooseLevelItemBtn.Get(), conditionGooseLevelItemOperationState == kOnSale);
    // Runs last because the countdown pass asks which partner buttons are visible, and that is
    // settled only by the checks above. It also fills in the times at once instead of leaving old
    // text until the next second.
    secondTimeRefResh();
}

void MainPanelEventEntries::secondTimeRefResh() {
    if (!panel) return;
    MainPanel& main = *panel;
    // A partner that stands greyed behind its locked gate runs no event, so it stops no countdown.
    auto event = [&](int state, const UIButton* partner, SystemFunction partnerGate, engine::Text* text,
                     SystemFunction gate, Type type) {
        // Only a running event behind an open gate is written to, so unlock tips and finish
        // messages stay. If the partner is hidden, the time is updated every pass; if the partner
        // is visible with its gate open, the text is left alone.
        if (text && state == kRunning && (!Shown(partner) || Locked(partnerGate)) && !Locked(gate))
            text->text = Countdown(EventSecondsLeft(type));
    };
    event(flowerRankState, main.HundredfoldCollectionBtn.Get(), SystemFunction::HundredfoldCollection,
          FlowerRankTimeTmp.Get(), SystemFunction::FlowerRank, Type::FlowerRank);
    event(hundredfoldCollectionState, main.FlowerRankBtn.Get(), SystemFunction::FlowerRank,
          HundredfoldCollectionTimeTmp.Get(), SystemFunction::HundredfoldCollection, Type::HundredfoldCollection);
    event(hundredTreasureState, main.PlayerCompetitionBtn.Get(), SystemFunction::PlayerCompetition,
          HundredTreasureTimeTmp.Get(), SystemFunction::HundredTreasure, Type::HundredTreasure);
    event(playerCompetitionState, main.HundredTreasureBtn.Get(), SystemFunction::HundredTreasure,
          PlayerCompetitionTimeTmp.Get(), SystemFunction::PlayerCompetition, Type::PlayerCompetition);
    // Offers count down by their own state only, without asking about a partner.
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
        // Earlier listeners are dropped first, so binding again on each enable does not make one
        // tap act twice. This also removes listeners that other code has added to these buttons.
        button->RemoveAllListeners();
        button->AddListener([tap = std::move(tap)](UIButton&) {
            menu::PlayButtonSound();
            // The reward show is closed before the tap acts, because a claim may open that same
            // show again and must not have it closed behind it.
            menu::CloseRewardShow();
            tap();
        });
    };
    auto resultToast = [] { menu::ToastKey("EventResultTip"); };
    bind(main.FlowerRankBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::FlowerRank)) return;
        auto* module = menu::Module<game::FlowerRankModule>();
        if (flowerRankState == kRunning) {
            // The data can be missing even when the module is there, and a player without data
            // counts as not joined and gets the start panel.
            const bool joined = module && module->GetFlowerRankData() && module->GetFlowerRankData()->IsStart;
            if (joined) return OpenFullScreen(UIPanelName::FlowerRankPanel);
            ReportClick("flowerRank");
            Open(UIPanelName::FlowerRankStartPanel);
        } else if (flowerRankState == kAwaiting) {
            // While results are being worked out there is nothing to open or claim, so the tap
            // only tells the player to wait.
            resultToast();
        } else if (flowerRankState == kReward && module && module->GetFlowerRankData() &&
                   !module->GetFlowerRankData()->ActivityReward.empty()) {
            // Reached only with a reward in the data. In the reward state with an empty list the
            // tap does nothing beyond its sound and closing the reward show.
            ClaimRank(*this, panel, &game::FlowerRankModule::GetFlowerRankReward);
        }
    });
    bind(main.HundredfoldCollectionBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::HundredfoldCollection)) return;
        auto* module = menu::Module<game::HundredfoldCollectionModule>();
        const auto data = module ? module->GetHundredfoldCollectionData() : nullptr;
        if (hundredfoldCollectionState == kRunning) {
            data && data->IsStart ? OpenFullScreen(UIPanelName::HundredfoldCollectionPanel)
                                  : OpenStart(Type::HundredfoldCollection);
            ReportClick("hundredCollection");
        } else if (hundredfoldCollectionState == kAwaiting) {
            resultToast();
        } else if (hundredfoldCollectionState == kReward && data && !data->ActivityReward.empty()) {
            ClaimRank(*this, panel, &game::HundredfoldCollectionModule::GetHundredfoldCollectionReward);
        }
    });
    bind(main.PlayerCompetitionBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::PlayerCompetition)) return;
        auto* module = menu::Module<game::PlayerCompetitionModule>();
        // A race with something still to play opens on it, whatever the state.
        if (module && std::get<0>(module->GetPlayerCompetitionInfo()) != 0)
            return OpenFullScreen(UIPanelName::PlayerCompetitionPanel);
        const auto data = module ? module->GetPlayerCompetitionData() : nullptr;
        if (playerCompetitionState == kRunning) {
            data && data->IsStart ? OpenFullScreen(UIPanelName::PlayerCompetitionPanel)
                                  : OpenStart(Type::PlayerCompetition);
            ReportClick("multiCompetition");
        } else if (playerCompetitionState == kAwaiting) {
            resultToast();
        } else if (playerCompetitionState == kReward) {
            // Unlike the ranking events above, the reward is not claimed from the menu; the tap
            // only opens the race panel.
            OpenFullScreen(UIPanelName::PlayerCompetitionPanel);
        }
    });
    bind(main.HundredTreasureBtn.Get(), [this, resultToast] {
        if (GateToast(SystemFunction::HundredTreasure)) return;
        auto* module = menu::Module<game::HundredTreasureModule>();
        const auto data = module ? module->GetHundredTreasureData() : nullptr;
        // A treasure that waits opens the climb, which claims it.
        if (hundredTreasureState == kRunning || hundredTreasureState == kReward) {
            // A player who has joined or has a reward goes to the climb, anyone else to the join
            // pop-up. Missing data counts as not joined.
            data && (data->IsStart || !data->ActivityReward.empty()) ? OpenFullScreen(UIPanelName::HundredTreasurePanel)
                                                                     : OpenStart(Type::HundredTreasure);
            if (hundredTreasureState == kRunning) ReportClick("hundredTreasure");
        } else if (hundredTreasureState == kAwaiting) {
            resultToast();
        }
    });
    bind(main.StarProgressBtn.Get(), [this, resultToast] {
        // No gate is asked here, because ActivityCheck hides the bar while its gate is locked.
        // Idle and reward states do nothing.
        if (starProgressState == kRunning) {
            ReportClick("starProgress");
            Open(UIPanelName::StarProgressPanel);
        } else if (starProgressState == kAwaiting)
            resultToast();
    });
    bind(main.DailyGiftPackBtn.Get(), [this] {
        if (GateToast(SystemFunction::DailyLogin)) return;
        Open(UIPanelName::DailyGiftPackPanel);
    });
    // Builds the tap for one offer. The state is passed by pointer so the tap reads its value at
    // that moment; a copy would stay at the value from binding time. The key is kept as a view, so
    // its text must outlive the listener.
    auto offerTap = [this, resultToast](int* state, std::string_view key, bool gated, Type type,
                                        bool withClose = false) {
        return [this, state, key, gated, resultToast, type, withClose] {
            if (gated && GateToast(SystemFunction::OperationPackage)) return;
            // Any state other than on sale gives the result toast, also for an offer whose button
            // was shown before its sale ended.
            if (*state != kOnSale) return resultToast();
            OpenOffer(key, type, withClose);
        };
    };
    bind(main.EndlessOperationPackageBtn.Get(),
         offerTap(&endlessOperationState, UIPanelName::EndlessOperationPanel, true, Type::EndlessOperation, true));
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

// Walks kPopOrder and acts on the first event that is due, then stops. If FlowerRank and
// HundredTreasure are both due, only FlowerRank pops; the other has to wait for a later call.
void MainPanelEventEntries::activityPop() {
    auto* times = menu::Module<game::ActivityTimeModule>();
    if (!times || !panel) return;
    MainPanel& main = *panel;
    for (Type type : kPopOrder) {
        if (!times->IsShowActivitiPop(type)) continue;
        // The star event opens its start panel directly, since a tap on its bar would open the
        // progress panel instead.
        if (type == Type::StarProgress) {
            Open(UIPanelName::StarProgressStartPanel);
            return;
        }
        // The entry pops as a tap on it would: its gate, its state and its sound, also while it is hidden.
        UIButton* entry = nullptr;
        switch (type) {
            case Type::DailyGiftPack:
                entry = main.DailyGiftPackBtn.Get();
                break;
            case Type::FlowerRank:
                entry = main.FlowerRankBtn.Get();
                break;
            case Type::HundredfoldCollection:
                entry = main.HundredfoldCollectionBtn.Get();
                break;
            case Type::HundredTreasure:
                entry = main.HundredTreasureBtn.Get();
                break;
            case Type::PlayerCompetition:
                entry = main.PlayerCompetitionBtn.Get();
                break;
            case Type::EndlessOperation:
                entry = main.EndlessOperationPackageBtn.Get();
                break;
            // Stands for LimitTimeOperation, the one type in kPopOrder without a case. A type
            // added to that list needs its own case, or it would tap this button.
            default:
                entry = main.LimitTimeOperationPackageBtn.Get();
                break;
        }
        if (entry) entry->RunClickCallBack();
        // Ends the walk even when the entry is missing or its tap only shows a toast, so one call
        // does not go on to a later event.
        return;
    }
}
