/*
 * Keeps countdowns whose end moves later by the time spent in an advert. During updates the
 * manager polls its countdowns and finishes the ones that have run out. Around an advert the calls
 * must come in order: the begin call takes the clock and lists the unfinished countdowns, the
 * finish call turns two clock readings into a span, and the last call credits that span and saves.
 * Countdowns are held weakly, so someone else must own them.
 */
#include "shell/modules/WatchADCountdownManager.h"

#include <algorithm>
#include <cmath>

#include "shell/time/GameTimeUtil.h"
#include "storage/StoredClasses.h"

namespace Tandu::Game {

namespace {
// The comma runs the registration for its side effect and gives the constant the value true.
[[maybe_unused]] const bool kStored = (Kvt::StoredClasses::Register<WatchADCountdown>("WatchADCountdown"), true);
}  // namespace

bool WatchADCountdown::SaveData(const std::string& key) const {
    Kvt::Vlt::SetObject(key.empty() ? Key() : key, *this);
    return true;
}

std::int64_t WatchADCountdown::GetRealFinishTime() const {
    // The advert time is rounded only here, so fractions of several adverts add up first: 1000
    // plus 30.6 gives 1031.
    return origFinishTime + static_cast<std::int64_t>(std::nearbyint(static_cast<double>(watchADTime)));
}

bool WatchADCountdown::IsTimeOver() const {
    return !isFinish && GameTimeUtil::GetUnixTime() >= GetRealFinishTime();
}

std::int64_t WatchADCountdown::GetLastTime() const {
    if (isFinish) return 0;
    return std::max<std::int64_t>(GetRealFinishTime() - GameTimeUtil::GetUnixTime(), 0);
}

void WatchADCountdown::Start() {
    watchADTime = 0;
    isFinish = false;
    AutoSetFinishTime();
}

void WatchADCountdown::Finish() {
    if (onFinish) onFinish();
}

void WatchADCountdown::OnFinish() {
    if (isFinish) return;
    // Set before the action runs, so a nested call returns at once; saving afterwards also stores
    // what the action changed, such as a restart.
    isFinish = true;
    Finish();
    SaveData();
}

void WatchADCountdownManager::UnRegister(const std::shared_ptr<WatchADCountdown>& countdown) {
    const auto at = std::find_if(m_watchADCountdown.begin(), m_watchADCountdown.end(),
                                 [&](const auto& entry) { return entry.lock() == countdown; });
    if (at != m_watchADCountdown.end()) m_watchADCountdown.erase(at);
}

void WatchADCountdownManager::OnUpdate(float) {
    // Over a copy: a finish may register or drop countdowns.
    const auto entries = m_watchADCountdown;
    for (const auto& entry : entries)
        if (auto countdown = entry.lock(); countdown && countdown->IsTimeOver()) countdown->OnFinish();
    std::erase_if(m_watchADCountdown, [](const auto& entry) { return entry.expired(); });
}

void WatchADCountdownManager::AdBeginTime() {
    preDateTime = GameTimeUtil::GetCurrentDateTime();
    m_beforePause.clear();
    for (const auto& entry : m_watchADCountdown)
        if (auto countdown = entry.lock(); countdown && !countdown->IsFinish()) m_beforePause.push_back(entry);
}

void WatchADCountdownManager::ADFinishTime() {
    afterDateTime = GameTimeUtil::GetCurrentDateTime();
    timeSpan = afterDateTime.Ticks() - preDateTime.Ticks();
}

void WatchADCountdownManager::OnADFinish() {
    AddWatchADTime(static_cast<float>(static_cast<double>(timeSpan) / Qv::RDCenter::DateTime::kTicksPerSecond));
    for (const auto& entry : m_watchADCountdown)
        if (auto countdown = entry.lock()) countdown->SaveData();
}

void WatchADCountdownManager::AddWatchADTime(float seconds) {
    for (const auto& entry : m_beforePause)
        if (auto countdown = entry.lock(); countdown && !countdown->IsFinish()) countdown->AddADTime(seconds);
    // Emptied so that a second credit for the same pause adds nothing.
    m_beforePause.clear();
}

}  // namespace Tandu::Game
