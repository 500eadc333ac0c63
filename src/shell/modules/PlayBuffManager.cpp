/*
 * Keeps the local buffs on one surviving component and counts them down each real second. Start
 * launches the endless Countdown routine, which calls Tick; AddBuff feeds the same lists that Tick
 * shortens. Free tools run side by side, while multipliers queue and only the front one loses
 * time.
 */
#include "shell/modules/PlayBuffManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PlayBuffManager)

bool PlayBuffManager::HasBuff(PlayerBuff::TheFreeTp kind) const {
    return GetBuff(kind) != nullptr;
}

std::shared_ptr<PlayerBuff::TheFree> PlayBuffManager::GetBuff(PlayerBuff::TheFreeTp kind) const {
    for (const auto& entry : playerBuff.theFreeS)
        if (entry && entry->theFreeTp == kind) return entry;
    return nullptr;
}

void PlayBuffManager::AddBuff(const PlayerBuff& buff) {
    for (const auto& incoming : buff.rewardMultiXS) {
        if (!incoming) continue;
        bool merged = false;
        for (const auto& entry : playerBuff.rewardMultiXS) {
            if (entry && entry->multi == incoming->multi) {
                // Changes the stored entry, which may be a record shared with the caller that
                // first added it.
                entry->duration += incoming->duration;
                merged = true;
                break;
            }
        }
        // A new factor joins the end of the queue and waits for those before it.
        if (!merged) playerBuff.rewardMultiXS.push_back(incoming);
    }
    for (const auto& incoming : buff.theFreeS) {
        if (!incoming) continue;
        if (const auto entry = GetBuff(incoming->theFreeTp))
            entry->duration += incoming->duration;
        else
            playerBuff.theFreeS.push_back(incoming);
    }
}

void PlayBuffManager::Tick() {
    auto& multipliers = playerBuff.rewardMultiXS;
    if (!multipliers.empty()) {
        // An entry is removed on the tick after it reaches 0. A duration of 2 goes to 1, then 0,
        // and the third tick erases it; the next multiplier starts on the fourth.
        if (multipliers.front() && multipliers.front()->duration > 0)
            multipliers.front()->duration -= 1;
        else
            multipliers.erase(multipliers.begin());
    }
    auto& tools = playerBuff.theFreeS;
    for (std::size_t i = 0; i < tools.size();) {
        if (tools[i] && tools[i]->duration > 0) {
            tools[i]->duration -= 1;
            ++i;
        } else {
            // The index stays put, because the next entry has moved into this place.
            tools.erase(tools.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int PlayBuffManager::CurrentMultiplier() {
    const PlayBuffManager* manager = instance.Get();
    if (!manager || manager->playerBuff.rewardMultiXS.empty() || !manager->playerBuff.rewardMultiXS.front()) return 1;
    return manager->playerBuff.rewardMultiXS.front()->multi;
}

void PlayBuffManager::OnCreate() {
    // A second instance destroys its own node and leaves the handle on the first.
    if (PlayBuffManager* existing = instance.Get(); existing && existing != this) {
        engine::LogInfo("{} log 存在PlayBuffManager@{}", GetNode().Name(), existing->GetNode().Name());
        engine::Destroy(NodeHandle());
        return;
    }
    instance = engine::Handle<PlayBuffManager>(this);
}

void PlayBuffManager::Start() {
    StartRoutine(Countdown());
}

engine::Routine PlayBuffManager::Countdown() {
    for (;;) {
        co_await engine::RealSeconds(1);
        Tick();
    }
}

}  // namespace Tandu::Game
