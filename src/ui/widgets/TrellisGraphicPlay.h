#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Behaviour.h"

/// Plays one named clip of a skeletal animation once, with calls at its start, at a fraction of it and at its end,
/// and passes on the clip's events. The animation's own speed and the game's time scale both stretch the play.
class TrellisGraphicPlay : public engine::Behaviour {
public:
    /// The animation it drives; the first one below its object when unset.
    engine::Handle<engine::ClipPlayer> skeletonGraphic;
    std::string actN;
    /// Whether the animation shows at start and after a play at a position.
    bool defaultState = true;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, skeletonGraphic, actN, defaultState)

    std::function<void()> onPlayDone;
    std::function<void()> onPlayRatioEnd;
    std::function<void()> onPlayStart;
    /// Every event of the animation, with the clip it came from.
    std::function<void(const std::string& clip, const engine::ClipEvent& event)> onEvent;

    /// Shows the animation at a world position and plays it; then it shows as `defaultState` says.
    void Play(glm::vec3 pos);
    /// Plays it as it stands, shown or not; then it shows as `playEndState` says.
    void Play(bool playEndState);
    /// Shows it and plays it, calling `onPlayRatioEnd` at the fraction `ratio` of its length.
    void Play(bool playEndState, float ratio);
    engine::ClipPlayer* GetSkeletonData() const { return skeletonGraphic.Get(); }

    /// Shows or hides the animation: its player and the pictures of its skeleton.
    static void SetGraphicEnabled(engine::ClipPlayer& graphic, bool enabled);

    void Start() override;
    void OnDestroy() override;

private:
    /// Finds the animation when unset (inactive ones too) and listens to its events; false when there is none.
    bool Prepare(bool includeInactive);
    void Subscribe();
    /// How long the clip plays in game seconds, its own speed counted.
    float Duration() const;
    /// The clip started on the graphic, or false when its speed stops it.
    bool Begin();
    engine::Routine PlayOnce(bool endState);
    engine::Routine PlayWithRatio(bool endState, float ratio);

    engine::ListenerId _eventListener = 0;
    engine::Handle<engine::ClipPlayer> _subscribed;
};
