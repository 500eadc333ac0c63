#pragma once

#include <functional>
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

    /// The victory after a won level, half a second on; the cycle then goes on from it.
    void playWin();
    /// Plays one state; with `onend`, calls it one frame and the state's length later, while the mascot is shown.
    void playState(const std::string& name, std::function<void()> onend = {});
    /// The end of every state of the cycle: after the pause, a gesture follows a trick, and the next trick
    /// follows a gesture or the victory.
    void waitAndplayNext();
    /// Bounces the main panel's start (1) or goose (2) button after the pause, as the mascot points at it.
    void waitAndBtnvirbration(int btnIndex);
    /// Which state follows the one that just ended, and the button that bounces with it (0 none).
    std::string NextState(int& bounceIndex);

private:
    void PrepareSequence();
    void FindMainPanel();
    void OnTap();
    /// Calls `action` once `seconds` have passed, unless the mascot has gone by then.
    void After(float seconds, std::function<void()> action);
    /// `waitAndplayNext`, for a state played in this showing of the mascot only.
    std::function<void()> PlayNextOfThisShowing();
    engine::Routine WaitStateEnd(std::function<void()> onend);

    Tandu::Game::Subscriptions subscriptions_;
    engine::RoutineId stateEnd_{};
    /// Raised by every enabling and every victory: what an earlier one left waiting plays no state, so one cycle
    /// runs however quickly the menu is reopened.
    int showing_ = 0;
};
