#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// Plays a list of skeletal clips one after another, calls back part-way through each and at the end, then removes
/// its object.
class AutoPlayArrNameTrellis : public engine::Behaviour {
public:
    engine::Handle<engine::ClipPlayer> skeletonGraphic;
    std::vector<std::string> actNames;
    /// Share of each clip at which `onPlayAtRatio` is called.
    float toActRatio = 0.5f;
    std::function<void()> onPlayAtRatio;
    std::function<void()> onPlayDone;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, skeletonGraphic, actNames, toActRatio)

    void Start() override;
    /// The whole sequence, in seconds at the graphic's time scale; 0 when it would not play.
    float Duration() const;

private:
    engine::Routine PlaySequence();
};

/// Replays one clip from fresh copies of a template for as long as it is enabled.
class CastleStartLightTrellis : public engine::Behaviour {
public:
    engine::Handle<engine::Node> trellisGraphicPrefab;
    std::string act = "bot";
    engine::Handle<engine::Node> box;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, trellisGraphicPrefab, act)

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Replay();
    engine::RoutineId replay_;
};

/// Plays one clip, stopping it for 3 s after each of the given play times.
class PlayATimeTrellis : public engine::Behaviour {
public:
    static constexpr float kPauseSeconds = 3;

    engine::Handle<engine::ClipPlayer> skeletonGraphic;
    std::string actN;
    std::vector<float> timeS;
    /// A clip a scene may name beside the graphic; the play reads `actN` alone.
    std::string skeletonAnimation;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, skeletonGraphic, actN, timeS, skeletonAnimation)

    void Start() override;
    void Play();

private:
    engine::Routine PausedPlay();
};

/// The level's burst, played where a triple clears or a card is caught; bursts are pooled.
class PuppetBoom : public engine::Behaviour {
public:
    static inline engine::Handle<PuppetBoom> instance;

    engine::Handle<engine::Node> trellisPrefab;
    engine::Handle<engine::ClipPlayer> skeletonGraphic;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, trellisPrefab)

    void OnCreate() override;
    void OnDestroy() override;

    /// Plays one burst just above `position`.
    void Play(glm::vec3 position);
    engine::Handle<engine::Node> GetEfxObj();
};

/// The button of the goose mode's rescue-declined view.
class rescueFail : public engine::Behaviour {
public:
    bool ifwin = false;
    /// The view's button; its own node's when not set.
    engine::Handle<UIButton> button;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ifwin, button)

    void Start() override;
    void init(bool ifwinIn) { ifwin = ifwinIn; }
    void onclick();
};

}  // namespace Tandu::Game
