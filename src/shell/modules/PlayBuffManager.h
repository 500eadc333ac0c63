#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// The player's local timed buffs: free tools and reward multipliers, kept in memory and counted down once a second
/// of real time. They are apart from the timed buffs the server keeps.
struct PlayerBuff {
    enum class TheFreeTp {
        none = 0,
        stamina = 1,
        rocketStart = 2,
        timeUp = 3,
        rocket = 4,
        spring = 5,
        fan = 6,
        magicBar = 7
    };

    /// A tool kind usable without cost for a time.
    struct TheFree {
        TheFreeTp theFreeTp = TheFreeTp::none;
        float duration = 0;
        TheFree() = default;
        TheFree(TheFreeTp kind, float seconds) : theFreeTp(kind), duration(seconds) {}
        ENGINE_FIELDS(theFreeTp, duration)
    };
    /// Rewards multiplied by a factor for a time.
    struct TheRewardX {
        int multi = 1;
        float duration = 0;
        TheRewardX() = default;
        TheRewardX(int multiplier, float time) : multi(multiplier), duration(time) {}
        ENGINE_FIELDS(multi, duration)
    };

    /// Entries are shared: a buff added keeps being the caller's record.
    std::vector<std::shared_ptr<TheFree>> theFreeS;
    std::vector<std::shared_ptr<TheRewardX>> rewardMultiXS;
};
ENGINE_ENUM_NAMES(PlayerBuff::TheFreeTp, none, stamina, rocketStart, timeUp, rocket, spring, fan, magicBar)

/// Holds the local buffs for the whole run and counts them down; only the first reward multiplier runs at a time.
class PlayBuffManager : public engine::Behaviour {
public:
    static inline engine::Handle<PlayBuffManager> instance;

    PlayerBuff playerBuff;

    bool HasBuff(PlayerBuff::TheFreeTp kind) const;
    std::shared_ptr<PlayerBuff::TheFree> GetBuff(PlayerBuff::TheFreeTp kind) const;
    /// Adds durations to entries of the same factor or tool, and appends the others as they are.
    void AddBuff(const PlayerBuff& buff);
    /// One second of countdown.
    void Tick();
    /// The factor that a level entered now takes: the first multiplier's, or 1.
    static int CurrentMultiplier();

    void OnCreate() override;
    void Start() override;

private:
    engine::Routine Countdown();
};

}  // namespace Tandu::Game
