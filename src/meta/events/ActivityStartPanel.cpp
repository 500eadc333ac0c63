/*
 * Runs the pop-up that joins one of three timed events. RankCheck stores the event's type and
 * state, and OnViewOpen draws from both, so RankCheck has to come first; otherwise the pop-up
 * shows the hundredfold collection as finished. While the event runs, a refresh message rewrites
 * the countdown. Join turns away an event that isn't running and otherwise sends that event's
 * request behind the waiting overlay. On success the event's panel opens and closes this one once
 * it shows; on a refusal the start button comes back.
 */
#include "meta/events/ActivityStartPanel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

ENGINE_COMPONENT(ActivityStartPanel)

using Qv::RDCenter::Vista::QvVista;
using Type = ActivityTimeType;
namespace game = Tandu::Game;

namespace {

// The three event modules are read with the same state numbers. A missing module counts as idle,
// which is also the state the panel starts with.
constexpr int kIdle = 1;
constexpr int kRunning = 2;
constexpr int kAwaiting = 3;
// EventIndex picks the entry in this table and the two below, and the picture in ShowBg, so their
// order has to match its cases. A further event needs an entry in each of them.
constexpr const char* showTitle[] = {"HundredfoldCollection_Title", "HundredTreasure_Title", "PlayerCompetition_Title"};
/// The titles the check names the event by, until the opening puts up the pop-up's own.
constexpr const char* rankTitle[] = {"HundredfoldCollectionTitle", "HundredTreasureTitle", "PlayerCompetitionTitle"};
constexpr const char* showDesc[] = {"Dessert_party_desc", "Brellow_quest_desc_1", "Racing_desc_1"};
// Spinner tints for the treasure and the race.
const engine::Colour loadingColor[] = {{1.0f, 0.788f, 0.831f, 1.0f}, {1.0f, 0.816f, 0.925f, 1.0f}};
// One turn every two seconds, at sixty frames a second.
constexpr float kSpinTurn = -360.0f;
constexpr float kSpinSeconds = 2.0f;

// The default branch answers with the race's state for whatever type reaches it, so RankCheck
// sorts out unserved events before calling.
int StateOf(Type type) {
    switch (type) {
        case Type::HundredfoldCollection: {
            auto* module = menu::Module<game::HundredfoldCollectionModule>();
            return module ? module->GetHundredfoldCollectionState() : kIdle;
        }
        case Type::HundredTreasure: {
            auto* module = menu::Module<game::HundredTreasureModule>();
            return module ? module->GetHundredTreasureState() : kIdle;
        }
        default: {
            auto* module = menu::Module<game::PlayerCompetitionModule>();
            return module ? module->GetPlayerCompetitionState() : kIdle;
        }
    }
}

/// Opens the panel of the event just joined; `shown` runs once it shows.
void OpenJoined(std::string_view key, std::function<void()> shown) {
    // If no window comes back, `shown` is dropped, and the pop-up stays open because nothing else
    // closes it after a join.
    if (auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(key)))
        window->GetUserData("_", true)->OnShowed = std::move(shown);
}

/// A join behind the waiting overlay, which goes in every case; `failed` runs when the join is refused.
void JoinBehindWaiting(const engine::Object& owner, std::function<engine::Promise<>()> request,
                       std::function<void()> done, std::function<void()> failed) {
    // Without a scene module the chain starts from a resolved promise, so the join still goes
    // ahead, only without an overlay.
    auto* scenes = menu::Module<game::SceneModule>();
    engine::Promise<> shown = scenes ? scenes->showWaitting() : engine::Promise<>::Resolved();
    // The request waits until the overlay's promise resolves. Catch stands behind both steps, so a
    // rejection from the overlay or from the request ends in `failed`, and Finally comes last to
    // cover either outcome.
    shown.Then([request] { return request(); })
        .Then(owner, [done] { done(); })
        .Catch([failed](const std::string& message) {
            engine::LogWarning("{}", message);
            failed();
        })
        .Finally([] {
            // The module is looked up again here instead of holding the first pointer across the
            // wait.
            if (auto* again = menu::Module<game::SceneModule>()) again->hideWaitting();
        });
}

}  // namespace

int ActivityStartPanel::EventIndex() const {
    switch (curActivityType) {
        case Type::HundredfoldCollection:
            return 0;
        case Type::HundredTreasure:
            return 1;
        case Type::PlayerCompetition:
            return 2;
        default:
            return -1;
    }
}

void ActivityStartPanel::RankCheck(ActivityTimeType activityTimeType) {
    curActivityType = activityTimeType;
    // An unserved event is stored but its state is not taken, so the earlier state remains. Join
    // still refuses it, because its index is -1.
    if (EventIndex() < 0) return;
    activityState = StateOf(activityTimeType);
    if (TitleTmp) TitleTmp->text = menu::Localised(rankTitle[EventIndex()]);
    // Outside the running state this text stands, since timeRefResh returns before writing a
    // countdown over it.
    if (TimeTmp && activityState != kRunning) TimeTmp->text = menu::Localised("EventFinish");
}

void ActivityStartPanel::zeroPointTimeRefresh() {
    RankCheck(curActivityType);
}

void ActivityStartPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    menu::OnTap(CloseBtn, [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::ActivityStartPanel)); });
    menu::OnTap(StartBtn, [this] { Join(); });
    // The listeners hold a handle and test it, so a message that arrives after the panel is gone
    // does nothing.
    const auto self = engine::Handle<ActivityStartPanel>(this);
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [self] {
        if (self) self->timeRefResh();
    });
    // The state is taken at both messages, so a reading made at the first is replaced at the
    // second.
    for (const char* reload : {MessageName::ZeroPointTimeRefresh, MessageName::ZeroPointTimeRefreshFinish})
        subscriptions_.Listen<>(reload, [self] {
            if (self) self->zeroPointTimeRefresh();
        });
    if (const int index = EventIndex(); index >= 0) {
        // ShowBg is filled from outside and may hold fewer pictures than there are events, so its
        // size is checked. The text tables cover every index from 0 to 2.
        if (ShowBgImage && static_cast<std::size_t>(index) < ShowBg.size()) ShowBgImage->sprite = ShowBg[index];
        if (TitleTmp) TitleTmp->text = menu::Localised(showTitle[index]);
        if (DescTmp) DescTmp->text = menu::Localised(showDesc[index]);
    }
    hideLoading();
    if (TimeTmp && activityState != kRunning) TimeTmp->text = menu::Localised("EventFinish");
    // Writes the countdown at once, so that it doesn't wait for the first refresh message.
    timeRefResh();
}

void ActivityStartPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), StartBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
    // The spinner's tween loops without end, so closing in the middle of a join has to kill it.
    hideLoading();
}

void ActivityStartPanel::timeRefResh() {
    if (activityState != kRunning || !TimeTmp) return;
    auto* times = menu::Module<game::ActivityTimeModule>();
    auto* clock = menu::Module<game::TimeModule>();
    const auto window = times ? times->GetActivityTime(curActivityType) : nullptr;
    // Without a time window the end is 0, and the clamp below turns the negative difference into
    // zero. With an end of 1000 and a time of 940, 60 is left.
    const std::int64_t end = EventIndex() >= 0 && window ? window->EndTime : 0;
    const std::int64_t now = clock ? clock->GetGameTime() : 0;
    // Past its end a countdown stands at zero.
    TimeTmp->text = game::TimeModule::FormatRemainingTime(std::max<std::int64_t>(0, end - now));
}

// `type` indexes loadingColor, not the event tables: 0 is the treasure, 1 the race. Without a
// spinner image it returns early, which leaves the start button in view.
void ActivityStartPanel::showLoading(int type) {
    if (!LoadingImage) return;
    menu::SetActive(LoadingImage.Get(), true);
    menu::SetActive(StartBtn.Get(), false);
    LoadingImage->colour = loadingColor[type];
    // A whole turn every two seconds, round and round, from upright.
    if (loadingTween) loadingTween->Kill();
    const engine::Handle<engine::Node> spinner(&LoadingImage->GetNode());
    spinner->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The getter gives a fixed 0, so the angle runs from 0 to -360 and stands at -90 after half a
    // second. Both ends look the same, so the loop has no visible jump, and linear easing keeps
    // the speed even across it.
    loadingTween = engine::tweens::To<float>(
        [] { return 0.0f; },
        [spinner](const float& degrees) {
            if (spinner) spinner->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        },
        kSpinTurn, kSpinSeconds);
    loadingTween->SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::kEndless)
        .SetTarget(engine::Handle<engine::Object>(this));
}

// Called on opening, on closing and after a failed join, so it also has to work when no tween was
// started.
void ActivityStartPanel::hideLoading() {
    if (loadingTween) loadingTween->Kill();
    loadingTween.reset();
    menu::SetActive(LoadingImage.Get(), false);
    menu::SetActive(StartBtn.Get(), true);
}

void ActivityStartPanel::Join() {
    // Reported before the checks, so taps that are then refused are counted too.
    Analytics::Inst().Report_activity_click(std::to_string(static_cast<int>(curActivityType)), 3, "start");
    if (activityState == kAwaiting) return menu::ToastKey("EventResultTip");
    // Once this has passed, the event is a served one, so the default case below can only be the
    // hundredfold collection.
    if (activityState == kIdle || EventIndex() < 0) return menu::ToastKey("EventEndTip");
    switch (curActivityType) {
        case Type::HundredTreasure:
            return openHundredTreasurePanel();
        case Type::PlayerCompetition:
            return openPlayerCompetitionPanel();
        default:
            return openHundredfoldCollectionPanel();
    }
}

std::function<void()> ActivityStartPanel::JoinFailed() {
    // A failed join stops the spinner and offers the start button again.
    return [self = engine::Handle<ActivityStartPanel>(this)] {
        if (self) self->hideLoading();
    };
}

void ActivityStartPanel::openHundredTreasurePanel() {
    showLoading(0);
    JoinBehindWaiting(
        *this,
        [] {
            auto* module = menu::Module<game::HundredTreasureModule>();
            return module ? module->HundredTreasureStart() : engine::Promise<>::Rejected("no treasure");
        },
        [] {
            // The treasure's panel closes only this pop-up and leaves the menu's panels open,
            // unlike the other two events, which use closeView.
            OpenJoined(UIPanelName::HundredTreasureMatchingPanel,
                       [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::ActivityStartPanel)); });
        },
        JoinFailed());
}

void ActivityStartPanel::openPlayerCompetitionPanel() {
    showLoading(1);
    JoinBehindWaiting(
        *this,
        [] {
            auto* module = menu::Module<game::PlayerCompetitionModule>();
            if (!module) return engine::Promise<>::Rejected("no race");
            // The details are fetched after the start and before the panel opens; a failure of
            // either step counts as a failed join.
            return module->PlayerCompetitionStart().Then([module] { return module->GetPlayerCompetitionDetails(); });
        },
        [] { OpenJoined(UIPanelName::PlayerCompetitionPanel, closeView); }, JoinFailed());
}

void ActivityStartPanel::openHundredfoldCollectionPanel() {
    // No spinner is put up for this event, so the start button stays in place under the overlay.
    JoinBehindWaiting(
        *this,
        [] {
            auto* module = menu::Module<game::HundredfoldCollectionModule>();
            if (!module) return engine::Promise<>::Rejected("no hundredfold collection");
            return module->HundredfoldCollectionStart().Then(
                [module] { return module->GetHundredfoldCollectionDetails(); });
        },
        [] { OpenJoined(UIPanelName::HundredfoldCollectionPanel, closeView); }, JoinFailed());
}

// Static, so it can serve as the callback of the opened panel without holding on to this one.
void ActivityStartPanel::closeView() {
    for (auto key :
         {UIPanelName::TopPanel, UIPanelName::BottomPanel, UIPanelName::MainPanel, UIPanelName::ActivityStartPanel})
        QvVista::ClosePanelUIWindow(std::string(key));
}
