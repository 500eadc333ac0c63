#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Behaviour.h"

/// Counts the frames shown in each second of game time and publishes the count.
class FPSManager : public engine::Behaviour {
public:
    /// The first meter; later ones remove themselves.
    static FPSManager* instance;
    /// The saved outline state: negative when outlines are off for good, which stops the meter. Set by the game.
    static inline std::function<int()> outlineState;

    int frameNum = 0;
    float time = 0;
    /// Frames shown in the last whole second; 0 until the first second has passed.
    int curFrame = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    std::uint64_t seenFrames_ = 0;
};
