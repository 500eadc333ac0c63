#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/World.h"

namespace engine {

class ClipPlayer;

/// The frame system that moves everything animated: it advances tweens and clip players once a frame, in the Animate
/// turn. The application makes one after its World and destroys it first (it adds itself to the world and leaves
/// with its destruction); the tween functions hand new tweens to it, and clip players join it when enabled.
class AnimationSystem : public FrameSystem {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// The system of the running world; null when there is none.
    static AnimationSystem* Find();
    /// Throws std::logic_error when there is none.
    static AnimationSystem& Current();

    /// Starts advancing a tween from the next Animate turn; a nested one is left to its sequence.
    void Add(TweenPtr tween);
    /// Each returns how many tweens it killed. With `complete`, they jump to their ends first.
    int KillAll(bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillTarget(Handle<Object> target, bool complete = false);
    /// Live top-level tweens bound to the target.
    std::vector<TweenPtr> TweensOf(Handle<Object> target) const;
    std::size_t TweenCount() const;

    void AddPlayer(ClipPlayer& player);

    void Animate() override;

private:
    template <class Match>
    int KillWhere(Match match, bool complete);
    void AdvanceTweens();
    void AdvancePlayers();

    World& world_;
    std::vector<TweenPtr> tweens_;
    std::vector<Handle<ClipPlayer>> players_;
};

}  // namespace engine
