#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// The level's countdown. It counts real seconds, one at a time, and stands still while the bar is full, while the
/// game is paused and while the guide panel shows; at zero it ends the level by its kind.
class GameTimer : public engine::Behaviour {
public:
    /// The clock of the running level scene; empty once that scene is gone.
    static inline engine::Handle<GameTimer> instance;

    bool isOn = false;
    std::int32_t gameHour = 0;
    std::int32_t gameMinute = 1;
    std::int32_t gameSecond = 60;
    /// The total of the last start; added time does not change it.
    std::int32_t secondAll = 0;
    /// The game is paused (pause dialog or focus loss).
    bool isTimeScale0 = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, gameMinute, gameSecond)

    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

    /// Starts the countdown from `minutes`:`sec`, after `delay` real seconds once the HUD has slid in.
    void GameStart(std::int32_t minutes, std::int32_t sec, float delay);
    /// Adds time without changing the total.
    void TimeUp(std::int32_t Minute, std::int32_t second);
    /// Seconds left.
    std::int32_t GetLast() const;
    /// Seconds used; negative while added time is left over.
    std::int32_t GetCost() const;
    /// Time left as a share of the total; above 1 while added time exceeds it.
    float GetRatio() const;
    void TurnPause(bool val);
    bool IsPause() const { return isTimeScale0; }
    void PausePingPang();

private:
    engine::Routine TimeCor(float delay);
    /// One second off the clock; true when the clock had already reached zero.
    bool CountDownOneSecond();
    void TimeOut();
    void WarnWhenPlentyLeft();
    engine::RoutineId timeCor_;
};

}  // namespace Tandu::Game
