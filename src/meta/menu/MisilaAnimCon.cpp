#include "meta/menu/MisilaAnimCon.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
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

void BuildStates(engine::ClipPlayer& player) {
    engine::ClipStates& states = player.States();
    if (!states.Empty()) return;
    for (const auto& [state, clip] : kStates) states.AddState(state, clip);
    for (const auto& [state, clip] : kStates) {
        if (std::string_view(state) == MisilaAnimCon::stand) continue;
        engine::ClipTransition back;
        back.from = state;
        back.to = MisilaAnimCon::stand;
        back.boolName = MisilaAnimCon::stand;
        back.exitTime = 1;
        back.crossfade = kBlendSeconds;
        states.AddTransition(back);
    }
}

bool WinFlagSet() {
    const auto& road = MenuRoads::Get().peekWinFlag;
    return road && road();
}

}  // namespace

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
    subscriptions_.Listen<>("MN_MisilaAnimCon_WinPlay", [this] { playWin(); });
    subscriptions_.Listen<>("MN_Mascot_Tap", [this] { OnTap(); });
    PrepareSequence();
    // One cycle only: a quick reopening of the menu replaces the cycle instead of adding a second one.
    StopRoutine(cycle_);
    if (WinFlagSet()) {
        const auto& guiding = MenuRoads::Get().guideGuiding;
        const auto& winState = MenuRoads::Get().takeWinState;
        if ((guiding && guiding()) || !winState || winState() != 1) return;
        cycle_ = StartRoutine(Cycle(vectory, kWinDelay));
        return;
    }
    playState(greet);
    cycle_ = StartRoutine(Cycle({}, kFirstTrickDelay));
}

void MisilaAnimCon::OnDisable() {
    subscriptions_.Clear();
}

void MisilaAnimCon::playWin() {
    PrepareSequence();
    StopRoutine(cycle_);
    cycle_ = StartRoutine(Cycle(vectory, kWinDelay));
}

void MisilaAnimCon::FindMainPanel() {
    mainpanel = {};
    auto* window = Qv::RDCenter::Vista::QvVista::GetPanelUIWindow(std::string(UIPanelName::MainPanel));
    if (auto* panel = window ? dynamic_cast<MainPanel*>(window->viewBehaviour()) : nullptr)
        mainpanel = engine::Handle<MainPanel>(panel);
}

float MisilaAnimCon::playState(const std::string& name) {
    if (!animator) return 0;
    animator->EnterState(name);
    return animator->LengthOf(animator->States().ClipOf(name));
}

std::string MisilaAnimCon::NextState(int& bounceIndex) {
    bounceIndex = 0;
    if (specialStateCount == 1) {
        specialStateCount = 0;
        auto* unlock = menu::Module<Tandu::Game::SystemUnlockModule>();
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

engine::Routine MisilaAnimCon::Cycle(std::string first, float firstDelay) {
    co_await engine::Seconds(firstDelay);
    FindMainPanel();
    // No first state given: the cycle goes on with the trick where it last stopped.
    std::string state = std::move(first);
    if (state.empty()) {
        ++specialStateCount;
        state = SpecialAnimQuene[static_cast<std::size_t>(curAnimIndex) % SpecialAnimQuene.size()];
    }
    for (;;) {
        const float length = playState(state);
        if (!animator) co_return;
        co_await engine::EndOfFrame();
        co_await engine::Seconds(length);
        int bounce = 0;
        state = NextState(bounce);
        if (bounce != 0) StartRoutine(Bounce(bounce));
        co_await engine::Seconds(stateDuration);
    }
}

engine::Routine MisilaAnimCon::Bounce(int index) {
    co_await engine::Seconds(stateDuration);
    if (MainPanel* panel = mainpanel.Get()) panel->btnVirbration(index);
}

void MisilaAnimCon::OnTap() {
    if (!animator || animator->CurrentState() == tapped) return;
    playState(tapped);
}
