/*
 * Advances tweens and clip players once a frame on behalf of the world it joins in its
 * constructor. `Add` and `AddPlayer` only append; killed or nested tweens and dead player handles
 * are swept out at the end of each turn, so the lists are not shortened while they are walked.
 * Queries and kills must therefore skip tweens that are dead but not yet swept. The latest system
 * constructed is the one `Find` and `Current` return.
 */
#include "engine/animation/AnimationSystem.h"

#include <stdexcept>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Faults.h"

namespace engine {
namespace {

AnimationSystem* current = nullptr;

}  // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world_.AddSystem(*this);
    current = this;
}

AnimationSystem::~AnimationSystem() {
    world_.RemoveSystem(*this);
    // If a newer system has taken over `current`, destroying this one must leave it in place.
    if (current == this) current = nullptr;
}

AnimationSystem* AnimationSystem::Find() {
    return current;
}

AnimationSystem& AnimationSystem::Current() {
    if (!current) throw std::logic_error("no animation system: the application adds one to its world");
    return *current;
}

void AnimationSystem::Add(TweenPtr tween) {
    // Null, nested and killed tweens are ignored, as is one already in the list, which would
    // otherwise advance twice a frame.
    if (!tween || tween->IsNested() || tween->IsKilled()) return;
    for (const TweenPtr& each : tweens_) {
        if (each == tween) return;
    }
    tweens_.push_back(std::move(tween));
}

template <class Match>
int AnimationSystem::KillWhere(Match match, bool complete) {
    // Over a copy: a kill callback may start or kill other tweens.
    const std::vector<TweenPtr> copy = tweens_;
    int killed = 0;
    for (const TweenPtr& tween : copy) {
        // Tested inside the loop because an earlier callback may have killed a later tween of the
        // copy; that one is neither killed again nor counted. If killing A also kills B, the
        // result is 1.
        if (tween->IsKilled() || tween->IsNested() || !match(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int AnimationSystem::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

int AnimationSystem::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const Tween& tween) { return tween.Id() == id; }, complete);
}

int AnimationSystem::KillTarget(Handle<Object> target, bool complete) {
    // `IsBound` is tested first, so an unbound tween does not match, not even for a null `target`.
    return KillWhere([target](const Tween& tween) { return tween.IsBound() && tween.Target() == target; }, complete);
}

std::vector<TweenPtr> AnimationSystem::TweensOf(Handle<Object> target) const {
    std::vector<TweenPtr> found;
    for (const TweenPtr& tween : tweens_) {
        if (!tween->IsKilled() && !tween->IsNested() && tween->IsBound() && tween->Target() == target) {
            found.push_back(tween);
        }
    }
    return found;
}

std::size_t AnimationSystem::TweenCount() const {
    std::size_t count = 0;
    for (const TweenPtr& tween : tweens_) {
        if (!tween->IsKilled() && !tween->IsNested()) ++count;
    }
    return count;
}

void AnimationSystem::AddPlayer(ClipPlayer& player) {
    const Handle<ClipPlayer> handle(&player);
    for (const Handle<ClipPlayer>& each : players_) {
        if (each == handle) return;
    }
    players_.push_back(handle);
}

// Players come after tweens, so where both drive the same value in a frame, the clip's write is
// the one that stays.
void AnimationSystem::Animate() {
    AdvanceTweens();
    AdvancePlayers();
}

void AnimationSystem::AdvanceTweens() {
    const Clock& clock = world_.GetClock();
    // Tweens added during this turn wait for the next frame; the vector may grow while it is walked.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The pointer is copied, not referenced: a callback that adds a tween may make the vector
        // reallocate during `Advance`.
        const TweenPtr tween = tweens_[i];
        // A tween can be put into a sequence after it was added here. It is skipped at once and
        // dropped by the sweep below.
        if (tween->IsNested()) continue;
        const double seconds = tween->UsesRealTime() ? clock.RealDeltaTime() : clock.DeltaTime();
        // A setter that throws is a fault; the tween that holds it is killed so it does not fault every frame.
        if (!Guarded("tween", [&] { tween->Advance(seconds); })) tween->Kill();
    }
    std::erase_if(tweens_, [](const TweenPtr& tween) { return tween->IsKilled() || tween->IsNested(); });
}

void AnimationSystem::AdvancePlayers() {
    const Clock& clock = world_.GetClock();
    const std::size_t count = players_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ClipPlayer* player = players_[i].Get();
        // Disabled players keep their place and resume once enabled; only handles whose player is
        // gone are removed below. Unlike a tween, a player that faults is not taken out.
        if (!player || !player->IsActiveAndEnabled()) continue;
        Guarded("clip player", [&] { player->Advance(clock.DeltaTime(), clock.RealDeltaTime()); });
    }
    std::erase_if(players_, [](const Handle<ClipPlayer>& player) { return !player; });
}

}  // namespace engine
