/*
 * Counts the level time down and ends the level when it runs out. GameStart sets the time and
 * starts a routine that waits for the level's display, then takes off one second at a time until
 * the time is up, the level is won or the timer is switched off. Pausing works through two things
 * kept together: the clock's time scale and isTimeScale0, which the routine checks itself.
 * Whichever way the loop ends, TimeOut follows and picks win or loss by the level kind.
 */
#include "level/play/GameTimer.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "framework/debug/ADebug.h"
#include "level/play/LevelLinks.h"
#include "level/play/SceneManger.h"

namespace Tandu::Game {

ENGINE_COMPONENT(GameTimer)

using Qv::RDCenter::ADebug;
using Qv::RDCenter::CustDebug;

namespace {
constexpr std::int32_t kWarningSeconds = 30;

engine::Clock& GameClock() {
    return engine::World::Current().GetClock();
}

bool WarnsOnLowTime() {
    const std::int32_t kind = LevelLinks::LevelKind();
    return kind == LevelLinks::MainLine || kind == LevelLinks::Boss;
}
}  // namespace

void GameTimer::OnCreate() {
    if (instance && instance.Get() != this) {
        CustDebug::Log("GameTimer 重复", instance->GetNode().Name(), GetNode().Name());
        // This component is gone after the call, so the return must follow at once and instance
        // keeps the first timer.
        engine::DestroyNow(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<GameTimer>(this);
}

void GameTimer::OnDestroy() {
    // A destroyed duplicate also comes through here and must not clear the handle of the running
    // timer.
    if (instance.Get() == this) instance = {};
}

void GameTimer::GameStart(std::int32_t minutes, std::int32_t sec, float delay) {
    if (LevelLinks::GooseGuideLevel()) {
        isOn = false;
        return;
    }
    isTimeScale0 = false;
    isOn = true;
    GameClock().SetTimeScale(1);
    gameMinute = minutes;
    gameSecond = sec;
    secondAll = minutes * 60 + sec;
    // A restart must end the earlier routine, or two would count down the same time.
    StopRoutine(timeCor_);
    timeCor_ = StartRoutine(TimeCor(delay));
    if (SceneManger::instance) SceneManger::instance->gameWinState = SceneManger::Playing;
    WarnWhenPlentyLeft();
}

void GameTimer::TimeUp(std::int32_t Minute, std::int32_t second) {
    gameMinute += Minute;
    gameSecond += second;
    // Overflow is carried upward: 1:50 plus 30 seconds gives 80 seconds, which becomes 2:20.
    if (gameSecond >= 60) {
        gameMinute += gameSecond / 60;
        gameSecond %= 60;
    }
    if (gameMinute >= 60) {
        gameHour += gameMinute / 60;
        gameMinute %= 60;
    }
    WarnWhenPlentyLeft();
}

void GameTimer::WarnWhenPlentyLeft() {
    if (!WarnsOnLowTime() || !SceneManger::instance) return;
    // Switches the warning off when more than 30 seconds remain, as after a restart or added time;
    // it does not switch it on.
    if (gameHour > 0 || gameMinute > 0 || gameSecond > kWarningSeconds) SceneManger::instance->TurnTimeWarning(false);
}

std::int32_t GameTimer::GetLast() const {
    return gameHour * 3600 + gameMinute * 60 + gameSecond;
}

std::int32_t GameTimer::GetCost() const {
    return secondAll - GetLast();
}

float GameTimer::GetRatio() const {
    // Before a start the total is zero, and the division is skipped.
    if (secondAll == 0) return 0;
    return static_cast<float>(gameMinute * 60 + gameSecond) / static_cast<float>(secondAll);
}

void GameTimer::TurnPause(bool val) {
    isTimeScale0 = val;
    GameClock().SetTimeScale(val ? 0.0f : 1.0f);
}

void GameTimer::PausePingPang() {
    const bool wasPaused = isTimeScale0;
    isTimeScale0 = !isTimeScale0;
    GameClock().SetTimeScale(wasPaused ? 1.0f : 0.0f);
    LevelLinks::ShowPauseTip(wasPaused ? 0 : 1);
}

void GameTimer::OnFocus(bool focused) {
    // Only losing focus acts. Coming back does not resume the level; that takes TurnPause or
    // PausePingPang.
    if (focused) return;
    if (LevelLinks::GuideShowing()) return;
    if (!SceneManger::instance || SceneManger::instance->gameWinState != SceneManger::Playing) return;
    isTimeScale0 = true;
    // A clock that already stands still gets no second pause tip.
    if (GameClock().TimeScale() != 0) {
        GameClock().SetTimeScale(0);
        LevelLinks::ShowPauseTip(1);
    }
}

bool GameTimer::CountDownOneSecond() {
    // The end is reported by the call that finds zero, not the one that reaches it: from 0:02, two
    // calls count down to 0:00 and the third returns true.
    if (gameHour <= 0 && gameMinute <= 0 && gameSecond <= 0) {
        gameHour = gameMinute = gameSecond = 0;
        return true;
    }
    gameSecond -= 1;
    if (gameSecond < 0) {
        if (gameMinute > 0) {
            gameSecond = 59;
            gameMinute -= 1;
        } else {
            // Borrows from the hour: 1:00:00 becomes 0:59:59.
            gameMinute = 59;
            gameSecond = 59;
            gameHour -= 1;
        }
    }
    // Tested for equality after the subtraction, so the sound plays on the step from 31 to 30 and
    // not on each later second. The sound is for all level kinds, the warning only for those that
    // WarnsOnLowTime accepts.
    if (gameSecond == kWarningSeconds && gameHour <= 0 && gameMinute <= 0) {
        LevelLinks::PlaySound(SECOND_30);
        if (WarnsOnLowTime() && SceneManger::instance) SceneManger::instance->TurnTimeWarning(true);
    }
    return false;
}

engine::Routine GameTimer::TimeCor(float delay) {
    if (LevelLinks::HudSlidIn()) {
        if (delay > 0) co_await engine::RealSeconds(delay);
    } else {
        co_await engine::NextFrame();
        // Goose levels start counting without waiting for the display to slide in.
        if (LevelLinks::LevelKind() != LevelLinks::Goose) {
            auto slidIn = [] { return LevelLinks::HudSlidIn(); };
            co_await engine::Until(slidIn);
        }
        if (delay > 0) co_await engine::RealSeconds(delay);
    }
    for (;;) {
        if (!isOn) {
            co_await engine::NextFrame();
            break;
        }
        // The one-second wait below runs on real time, which a zero time scale does not stop, so
        // the pause has to be checked here. The frame wait keeps the loop from spinning.
        if (LevelLinks::BarFull() || LevelLinks::GuideHoldsClock() || isTimeScale0) {
            co_await engine::NextFrame();
            continue;
        }
        if (SceneManger::instance && SceneManger::instance->gameWinState == SceneManger::Won) {
            co_await engine::NextFrame();
            break;
        }
        co_await engine::RealSeconds(1);
        if (CountDownOneSecond()) {
            co_await engine::NextFrame();
            break;
        }
    }
    TimeOut();
}

void GameTimer::TimeOut() {
    isOn = false;
    SceneManger* controller = SceneManger::instance.Get();
    // A level already won gets no second result, which matters because the loop also ends on a
    // win.
    const bool won = controller && controller->gameWinState == SceneManger::Won;
    switch (LevelLinks::LevelKind()) {
        case LevelLinks::Coin:
            if (controller && !won) controller->GameWin();
            break;
        case LevelLinks::MainLine:
        case LevelLinks::Boss:
        case LevelLinks::Goose:
            if (controller && !won) controller->GameFail(1);
            break;
        default:
            ADebug::LogE("PupeManger", "未定义的消除类型 LoadTp={0}", {std::to_string(LevelLinks::LevelKind())});
            break;
    }
}

}  // namespace Tandu::Game
