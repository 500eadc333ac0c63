#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/base/Singleton.h"
#include "framework/util/DateTime.h"

namespace Tandu::Game {

/// A saved countdown whose end moves later by the time spent away during an advert.
class WatchADCountdown {
public:
    virtual ~WatchADCountdown() = default;

    float watchADTime = 0;
    std::function<void()> onFinish;
    std::int64_t origFinishTime = 0;
    bool isFinish = false;

    std::int64_t GetRealFinishTime() const;
    bool IsFinish() const { return isFinish; }
    bool IsTimeOver() const;
    std::int64_t GetLastTime() const;
    void SetFinishTime(std::int64_t unixSeconds) { origFinishTime = unixSeconds; }
    void ResetWatchADTime() { watchADTime = 0; }
    void AddADTime(float seconds) { watchADTime += seconds; }
    void OnFinish();

    virtual void AutoSetFinishTime() {}
    virtual void Start();
    virtual void Finish();
};

/// Keeps the live countdowns weakly, finishes those whose time is over and credits the time of a game pause.
class WatchADCountdownManager : public Qv::RDCenter::Singleton<WatchADCountdownManager> {
public:
    void Register(const std::shared_ptr<WatchADCountdown>& countdown) { m_watchADCountdown.push_back(countdown); }
    void UnRegister(const std::shared_ptr<WatchADCountdown>& countdown);
    void OnUpdate(float deltaTime);
    void AdBeginTime();
    void ADFinishTime();
    void OnADFinish();
    void ClearTimeSpan() { timeSpan = 0; }
    void AddWatchADTime(float seconds);
    void Dispose() override {}

    /// Pause start and end on the game clock.
    Qv::RDCenter::DateTime preDateTime;
    Qv::RDCenter::DateTime afterDateTime;
    /// The last pause's length, in ticks of the date-time.
    std::int64_t timeSpan = 0;

private:
    std::vector<std::weak_ptr<WatchADCountdown>> m_watchADCountdown;
    std::vector<std::weak_ptr<WatchADCountdown>> m_beforePause;
};

}  // namespace Tandu::Game
