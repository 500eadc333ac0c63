#pragma once

#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "shell/modules/Subscriptions.h"

class MainPanel;

/// The menu mascot's moods: a victory after a won level, otherwise an endless cycle of a trick, a pause and a
/// gesture towards the start or goose button, which bounces as the mascot points at it. A tap makes it giggle.
class MisilaAnimCon : public engine::Behaviour {
public:
    static constexpr const char* stand = "stand";
    static constexpr const char* vectory = "胜利";
    static constexpr const char* PushLeg = "压腿";
    static constexpr const char* somersault = "空翻";
    static constexpr const char* hit = "打拳";
    static constexpr const char* leftDown = "左下";
    static constexpr const char* rightDown = "右下";
    /// The greeting as the menu opens and the reaction to a tap; they play over the cycle without moving it on.
    static constexpr const char* greet = "招手";
    static constexpr const char* tapped = "被点";

    engine::Handle<engine::ClipPlayer> animator;
    std::vector<std::string> SpecialAnimQuene;
    int curAnimIndex = 0;
    int specialStateCount = 0;
    engine::Handle<MainPanel> mainpanel;
    float stateDuration = 4.5f;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, stateDuration)

    void OnEnable() override;
    void OnDisable() override;

    void playWin();
    /// Plays one state and answers how long it runs, in seconds; 0 without an animator.
    float playState(const std::string& name);
    /// Which state follows the one that just ended, and the button that bounces with it (0 none).
    std::string NextState(int& bounceIndex);

private:
    void PrepareSequence();
    void FindMainPanel();
    void OnTap();
    /// The one cycle: a first state after `firstDelay` (the kept trick when empty), then each next state after
    /// the pause.
    engine::Routine Cycle(std::string first, float firstDelay);
    engine::Routine Bounce(int index);

    Tandu::Game::Subscriptions subscriptions_;
    engine::RoutineId cycle_{};
    bool reacting_ = false;
};
