/*
 * Drives the mascot as a chain of timed steps. Enabling it either plays the victory or greets and
 * then starts the first trick; the end of a cycle state calls `waitAndplayNext`, which picks the
 * next state and plays it after a pause, with the button's bounce timed alongside. Steps that play
 * a state carry the value `showing_` had when they were set up and give up once it has changed,
 * which keeps an older chain from running beside a new one.
 */
#include "meta/menu/MisilaAnimCon.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"
#include "meta/menu/MainPanel.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/SystemUnlockModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(MisilaAnimCon)

namespace {

constexpr float kFirstTrickDelay = 6.0f;
constexpr float kWinDelay = 0.5f;
constexpr float kBlendSeconds = 0.25f;
constexpr int kStartButton = 1;
constexpr int kGooseButton = 2;

/// Each state and the clip it plays; every state but the rest pose returns to it when its clip has run.
const std::pair<const char*, const char*> kStates[] = {
    {MisilaAnimCon::stand, "mascot/idle"},
    {MisilaAnimCon::vectory, "mascot/victory"},
    {MisilaAnimCon::PushLeg, "mascot/stretch"},
    {MisilaAnimCon::somersault, "mascot/flip"},
    {MisilaAnimCon::hit, "mascot/punch"},
    {MisilaAnimCon::leftDown, "mascot/point_left"},
    {MisilaAnimCon::rightDown, "mascot/point_right"},
    {MisilaAnimCon::greet, "mascot/greet"},
    {MisilaAnimCon::tapped, "mascot/tap"},
};

// Fills the player's state table once; without the early return, a second enabling would add the
// states and their transitions again.
void BuildStates(engine::ClipPlayer& player) {
    engine::ClipStates& states = player.States();
    if (!states.Empty()) return;
    for (const auto& [state, clip] : kStates) states.AddState(state, clip);
    for (const auto& [state, clip] : kStates) {
        if (std::string_view(state) == MisilaAnimCon::stand) continue;
        engine::ClipTransition back;
        back.from = state;
        back.to = MisilaAnimCon::stand;
        // `PrepareSequence` sets this bool to true and nothing here clears it, so the exit time
        // alone decides when a state goes back to rest.
        back.boolName = MisilaAnimCon::stand;
        back.exitTime = 1;
        back.crossfade = kBlendSeconds;
        states.AddTransition(back);
    }
}

// Peeks instead of taking, so that the flag stays set for whoever clears it. An unset road counts
// as no win.
bool WinFlagSet() {
    const auto& road = MenuRoads::Get().peekWinFlag;
    return road && road();
}

}  // namespace

// Runs at every enabling and again before a victory. The rest pose is entered only when no state
// is current, so a repeated call does not cut off a running clip.
void MisilaAnimCon::PrepareSequence() {
    animator = engine::Handle<engine::ClipPlayer>(GetNode().Find<engine::ClipPlayer>());
    if (animator) {
        BuildStates(*animator);
        animator->SetBool(stand, true);
        if (animator->CurrentState().empty()) animator->EnterState(stand);
    }
    SpecialAnimQuene = {PushLeg, somersault, PushLeg, hit};
}

void MisilaAnimCon::OnEnable() {
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::MN_MisilaAnimCon_WinPlay, [this] { playWin(); });
    subscriptions_.Listen<>(MessageName::MN_Mascot_Tap, [this] { OnTap(); });
    PrepareSequence();
    const int showing = ++showing_;
    if (WinFlagSet()) {
        const auto& guiding = MenuRoads::Get().guideGuiding;
        const auto& winState = MenuRoads::Get().takeWinState;
        // The guide is asked first because reading the win state also resets it: while the guide
        // is busy, the stored result stays untouched. Returning here starts neither greeting nor
        // cycle; a later win message can still start one through `playWin`.
        if ((guiding && guiding()) || !winState || winState() != 1) return;
        After(kWinDelay, [this, showing] {
            if (showing != showing_) return;
            FindMainPanel();
            playState(vectory, PlayNextOfThisShowing());
        });
        return;
    }
    playState(greet);
    After(kFirstTrickDelay, [this, showing] {
        if (showing != showing_) return;
        FindMainPanel();
        // The first trick does not come from `NextState`, so its count is raised by hand; a count
        // of 1 is what makes a gesture follow.
        ++specialStateCount;
        playState(SpecialAnimQuene[static_cast<std::size_t>(curAnimIndex) % SpecialAnimQuene.size()],
                  PlayNextOfThisShowing());
    });
}

// Timers already registered still fire after this; the cycle stops at the `ActiveInTree` tests in
// `playState` and `waitAndplayNext`.
void MisilaAnimCon::OnDisable() {
    subscriptions_.Clear();
}

void MisilaAnimCon::playWin() {
    // The cycle running now ends at its next step; the victory's own cycle takes over.
    const int showing = ++showing_;
    After(kWinDelay, [this, showing] {
        if (showing != showing_) return;
        PrepareSequence();
        playState(vectory, PlayNextOfThisShowing());
    });
}

// The timer belongs to the manager and can outlive the mascot. The actions passed in capture a
// bare `this`, so the handle must be tested before any of them runs.
void MisilaAnimCon::After(float seconds, std::function<void()> action) {
    Qv::RDCenter::TimerMgr::Inst().Register(seconds, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
                                            [self = engine::Handle<MisilaAnimCon>(this), action = std::move(action)] {
                                                if (self) action();
                                            });
}

std::function<void()> MisilaAnimCon::PlayNextOfThisShowing() {
    return [self = engine::Handle<MisilaAnimCon>(this), showing = showing_] {
        if (self && self->showing_ == showing) self->waitAndplayNext();
    };
}

// Clears the old handle first, so a missing window or one with another view leaves no stale panel
// behind.
void MisilaAnimCon::FindMainPanel() {
    mainpanel = {};
    auto* window = Qv::RDCenter::Vista::QvVista::GetPanelUIWindow(std::string(UIPanelName::MainPanel));
    if (auto* panel = window ? dynamic_cast<MainPanel*>(window->viewBehaviour()) : nullptr)
        mainpanel = engine::Handle<MainPanel>(panel);
}

void MisilaAnimCon::playState(const std::string& name, std::function<void()> onend) {
    if (!animator) return;
    animator->Advance(0, 0);
    animator->EnterState(name);
    // Without `onend` the pending end of the cycle's state is left running, which is how a
    // greeting or tap plays over the cycle without delaying it.
    if (!onend || !GetNode().ActiveInTree()) return;
    // One state of the cycle plays at a time: a new one takes over the end of the one it replaced.
    StopRoutine(stateEnd_);
    stateEnd_ = StartRoutine(WaitStateEnd(std::move(onend)));
}

// The length is read a frame after the state was entered, from the clip then current. `onend` is
// taken by value so that the routine owns it across its waits.
engine::Routine MisilaAnimCon::WaitStateEnd(std::function<void()> onend) {
    co_await engine::EndOfFrame();
    const float length = animator ? animator->LengthOf(animator->CurrentClip()) : 0.0f;
    co_await engine::Seconds(length);
    onend();
}

// Tricks and gestures alternate through `specialStateCount`. From count 1 and index 0 (the
// stretch), the first call sets the count to 0 and answers a gesture; the second moves the index
// to 1, sets the count to 1 and answers the flip. After index 3 the modulo returns to 0.
std::string MisilaAnimCon::NextState(int& bounceIndex) {
    bounceIndex = 0;
    if (specialStateCount == 1) {
        specialStateCount = 0;
        auto* unlock = menu::Module<Tandu::Game::SystemUnlockModule>();
        // A missing module counts as locked, and then no random number is drawn: the gesture goes
        // to the start button.
        if (unlock && unlock->IsSystemUnlock(Tandu::Game::SystemFunction::GooseMode) &&
            engine::World::Current().GetRandom().Range(0, 2) == 1) {
            bounceIndex = kGooseButton;
            return rightDown;
        }
        bounceIndex = kStartButton;
        return leftDown;
    }
    curAnimIndex = (curAnimIndex + 1) % static_cast<int>(SpecialAnimQuene.size());
    ++specialStateCount;
    return SpecialAnimQuene[static_cast<std::size_t>(curAnimIndex)];
}

// Picks the state before the pause, not after it, because the bounce needs the same wait: both
// timers use `stateDuration`, 4.5 seconds by default, so button and gesture move together.
void MisilaAnimCon::waitAndplayNext() {
    int bounce = 0;
    std::string next = NextState(bounce);
    if (bounce != 0) waitAndBtnvirbration(bounce);
    const int showing = showing_;
    After(stateDuration, [this, showing, next = std::move(next)] {
        // Hidden meanwhile, or shown again since: this cycle ends here.
        if (showing != showing_ || !GetNode().ActiveInTree()) return;
        playState(next, PlayNextOfThisShowing());
    });
}

void MisilaAnimCon::waitAndBtnvirbration(int btnIndex) {
    After(stateDuration, [this, btnIndex] {
        if (MainPanel* panel = mainpanel.Get()) panel->btnVirbration(btnIndex);
    });
}

// Taps during the reaction are ignored, so quick tapping does not restart the clip over and over.
void MisilaAnimCon::OnTap() {
    if (!animator || animator->CurrentState() == tapped) return;
    playState(tapped);
}
