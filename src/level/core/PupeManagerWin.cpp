/*
 * Ends a won level as a chain of callbacks: a waiting screen goes up, the result is reported, and
 * the reply starts the coins. OnGameWin gathers the toys first, then starts one OnGameWinCor
 * routine per toy; a routine that runs to its end calls a shared arrival callback, which advances
 * coinInCount and the shown count. The manager and the toys may disappear between steps, so they
 * are held as handles and tested again after waits. A separate parser turns activity text into a
 * map of numbers.
 */
#include <algorithm>
#include <memory>
#include <sstream>

#include "content/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"

// A won level: its report, and the leftover toys turned into coins that fly to the counter.
namespace Tandu::Game {

namespace {

constexpr int kCoinStart = 10;
constexpr int kSoundedCoins = 40;
constexpr float kCoinStagger = 0.04f;
constexpr float kLateCoinDelay = 1.6f;
constexpr float kGrowStep = 0.08f;
constexpr float kGrown = 1.5f;
constexpr float kShrunk = 0.01f;
constexpr int kStarModelType = 4;

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

}  // namespace

void PupeManager::OnGameWin(std::function<void()> onDone) {
    // Shared because the callbacks outlive this call. The list is fixed here, so the reported
    // count and the coins agree even if a toy changes state during the report.
    auto leftovers = std::make_shared<PuppetList>();
    for (const auto& p : unGoalS) {
        if (p && p->beTargetState == 0) leftovers->push_back(p);
    }
    const engine::Handle<PupeManager> self(this);
    peers::ShowWaiting([self, leftovers, onDone] {
        if (!self) return;
        const auto settle = [self, leftovers, onDone] {
            if (!self) return;
            const int count = static_cast<int>(leftovers->size());
            if (count == 0) {
                if (onDone) onDone();
            } else {
                // The first landing therefore shows 11.
                self->coinInCount = kCoinStart;
                const auto arrival = [self, count, onDone] {
                    if (!self) return;
                    ++self->coinInCount;
                    peers::ShowCoinCount(self->coinInCount);
                    if (self->coinInCount >= count && onDone) onDone();
                };
                for (int i = 0; i < count; ++i) {
                    const bool early = i < kSoundedCoins;
                    // The first 40 toys start 0.04 s apart, the last of them at 1.56 s; the rest
                    // start together at 1.6 s and without sounds, which bounds the wait however
                    // many toys are left.
                    const float delay = early ? kCoinStagger * static_cast<float>(i) : kLateCoinDelay;
                    self->StartRoutine(
                        self->OnGameWinCor((*leftovers)[static_cast<std::size_t>(i)], delay, early, arrival));
                }
                if (count >= kSoundedCoins) PlaySound(AudioEnum::WAND_ELIMINATE);
            }
            peers::HideWaiting();
        };
        peers::ReportLevelResult(true, peers::SecondsLeft(), static_cast<int>(leftovers->size()), peers::CardCaught(),
                                 [settle](bool ok, const std::string& error) {
                                     if (ok) {
                                         const int stars = peers::PickedStars();
                                         if (stars > 0) {
                                             peers::ReportStars(
                                                 stars, [](bool starsOk, int count, const std::string& starError) {
                                                     if (starsOk) {
                                                         peers::QueueRewardFly(kStarModelType, count);
                                                     } else {
                                                         engine::LogWarning("star progress: {}", starError);
                                                     }
                                                 });
                                         }
                                     } else {
                                         engine::LogWarning("level result: {}", error);
                                     }
                                     // Runs after a failed report too, so the coins do not depend
                                     // on its success. It does not wait for the reply about the
                                     // stars.
                                     settle();
                                 });
    });
}

// Swells the toy to 1.5 times its scale, shrinks it to a hundredth, then swaps it for a coin and
// waits for that to land. The parameters are taken by value so that they live in the coroutine's
// frame across each co_await.
engine::Routine PupeManager::OnGameWinCor(engine::Handle<Puppet> m, float delay, bool needSounds,
                                          std::function<void()> arrival) {
    if (delay > 0) co_await engine::Seconds(delay);
    if (!m) co_return;
    m->Setkinematic(true, -1);
    const glm::vec3 shown =
        LoadTp == kBoss ? m->Position() : peers::CameraPlanePos(m->Position(), peers::HudHeight() + 2);
    m->SetPosition(shown);
    const glm::vec3 from = m->LocalScale();
    float progress = 0;
    while (progress < 1) {
        // The step is per frame, not per second: progress passes 1 on the 13th frame, at 1.04, and
        // std::min holds the last mix at 1.
        progress += kGrowStep;
        m->SetLocalScale3(glm::mix(from, from * kGrown, std::min(progress, 1.0f)));
        co_await engine::NextFrame();
        if (!m) co_return;
    }
    progress = 0;
    while (progress < 1) {
        progress += kGrowStep;
        m->SetLocalScale3(glm::mix(from * kGrown, from * kShrunk, std::min(progress, 1.0f)));
        co_await engine::NextFrame();
        if (!m) co_return;
    }
    peers::TakeEffect(peers::Effect::RocketBoom, peers::CameraPlanePos(m->Position(), 4), 2);
    engine::Handle<engine::Node> coin = peers::TakeEffect(peers::Effect::Coin, shown, -1);
    m->DisShowShappeLine();
    m->SetShown(false);
    m->RemovePupeManagerForceAct();
    if (needSounds) PlaySound(AudioEnum::WAND_ELIMINATE);
    // Without a coin the flight is skipped and the arrival still counts.
    if (coin) {
        peers::Fly(coin, peers::CoinTargetNode(), 2, 0, 0, delay * 0.005f + 0.0006f, 0, 0.5f, false);
        while (peers::FlyerActive(coin)) co_await engine::NextFrame();
    }
    if (coin) peers::ReturnEffect(peers::Effect::Coin, coin);
    if (needSounds) PlaySound(AudioEnum::GET_COIN);
    if (LoadTp == kMainLine) {
        if (engine::Handle<engine::Node> text = peers::TopBarCoinText()) {
            engine::Handle<engine::Node> burst = peers::TakeEffect(peers::Effect::CoinArrival, text->Position(), 2);
            if (burst) burst->SetLocalEuler({-90, 0, 0});
        }
    }
    if (arrival) arrival();
}

// Reads "1,5|2,7" into {1: 5, 2: 7}. Empty text gives an empty map and one trailing bar is
// accepted, but an empty part between two bars throws. std::stoi throws as well when a number is
// missing or overflows int.
std::map<int, int> PupeManager::convertActivityDataChangeString(const std::string& text) {
    std::map<int, int> result;
    if (text.empty()) return result;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '|')) {
        const std::size_t comma = part.find(',');
        if (comma == std::string::npos) throw std::invalid_argument("a pair without its value: " + part);
        const int key = std::stoi(part.substr(0, comma));
        const int value = std::stoi(part.substr(comma + 1));
        // emplace keeps the first value and reports the clash, so a duplicate is refused instead
        // of being dropped silently.
        if (!result.emplace(key, value).second) throw std::invalid_argument("a repeated key: " + part);
    }
    return result;
}

}  // namespace Tandu::Game
