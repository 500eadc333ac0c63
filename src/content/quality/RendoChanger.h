#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Volume.h"
#include "engine/scene/Behaviour.h"

/// What the quality steps need of the level being played.
class ILevelOutlines {
public:
    virtual ~ILevelOutlines() = default;
    /// 0 main line, 1 coin, 2 boss, 3 goose.
    virtual int LevelKind() const = 0;
    /// Switches model outlines off for the rest of the level.
    virtual void SwitchOutlinesOff() = 0;
};

/// In the level scene: while the frame rate is 40 or less, switches the outlines, the bloom and then the resolution
/// down step by step. Leaving the scene restores the normal quality.
class RendoChanger : public engine::Behaviour {
public:
    static constexpr int kSlowFrames = 40;
    static constexpr float kFirstWait = 1.03f;
    static constexpr float kStepWait = 1.0f;
    static constexpr int kGooseLevel = 3;

    /// The level being played; set by the level's model manager.
    static inline ILevelOutlines* level = nullptr;

    /// The scene's post-processing volume, whose glow the second step switches off.
    engine::Handle<engine::Volume> bloomVolume;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, bloomVolume)

    /// Starts another round of steps after `waitTime` seconds of game time.
    void checkFps(float waitTime);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Steps(float firstWait);
};
