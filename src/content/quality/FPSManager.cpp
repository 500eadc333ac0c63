/*
 * Measures the frame rate: OnUpdate adds up the frames shown, and OnPhysicsStep moves the sum to
 * curFrame after each second of physics time. One instance is kept; a further one destroys itself.
 */
#include "content/quality/FPSManager.h"

#include "engine/core/Clock.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "framework/debug/ADebug.h"
#include "storage/UserDataManager.h"

ENGINE_COMPONENT(FPSManager)

FPSManager* FPSManager::instance = nullptr;

namespace {

constexpr float kWindowSeconds = 1.0f;

}  // namespace

void FPSManager::OnCreate() {
    if (instance && instance != this) {
        Qv::RDCenter::CustDebug::Log(GetNode().Name() + " log 存在FPSManager@" + instance->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = this;
    // Frames shown before the meter existed are not counted.
    seenFrames_ = engine::World::Current().ShownFrames();
}

void FPSManager::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the first meter.
    if (instance == this) instance = nullptr;
}

void FPSManager::OnUpdate() {
    // Frames shown since the last update; the draw of a frame comes after its updates.
    const std::uint64_t shown = engine::World::Current().ShownFrames();
    // If the counter went from 100 to 103, three frames are added.
    frameNum += static_cast<int>(shown - seenFrames_);
    seenFrames_ = shown;
}

void FPSManager::OnPhysicsStep() {
    // Outlines switched off for good stop the meter.
    if (UserDataManager::Instance().equitShapeLineState < 0) return;
    time += engine::Clock::kPhysicsStepSeconds;
    if (time >= kWindowSeconds) {
        curFrame = frameNum;
        frameNum = 0;
        time = 0;
    }
}
