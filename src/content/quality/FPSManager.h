#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

/// Counts the frames shown in each second of game time and publishes the count.
class FPSManager : public engine::Behaviour {
public:
    /// The first meter; later ones remove themselves.
    static FPSManager* instance;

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
