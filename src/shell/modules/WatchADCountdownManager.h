#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/Fields.h"
#include "framework/base/Singleton.h"
#include "framework/base/TypeName.h"
#include "framework/util/DateTime.h"
#include "storage/Vlt.h"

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
    /// Where the countdown is stored unless told otherwise: its class's full name.
    virtual std::string Key() const { return Qv::RDCenter::FullTypeName(typeid(*this)); }
    /// Stores the countdown, unencrypted, under `key`, or under `Key()` when that is empty.
    bool SaveData(const std::string& key = {}) const;

    // The action is not stored: whoever loads a countdown gives it again.
    ENGINE_FIELDS(watchADTime, origFinishTime, isFinish)
};

/// Keeps the live countdowns weakly, finishes those whose time is over and credits the time of a game pause.
class WatchADCountdownManager : public Qv::RDCenter::Singleton<WatchADCountdownManager> {
public:
    void Register(const std::shared_ptr<WatchADCountdown>& countdown) { m_watchADCountdown.push_back(countdown); }
    void UnRegister(const std::shared_ptr<WatchADCountdown>& countdown);
    /// The countdown stored under `key` (T's full name when empty), or a new one when none of that class is
    /// there; registered either way. T must be a stored class.
    template <class T>
    std::shared_ptr<T> LoadData(const std::string& key = {}) {
        const std::string at = key.empty() ? Qv::RDCenter::FullTypeName(typeid(T)) : key;
        auto countdown = std::make_shared<T>(Kvt::Vlt::GetObject<T>(at, T{}));
        Register(countdown);
        return countdown;
    }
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
