/*
 * Runs timed checks of the frame count and cuts one drawing cost at each check that finds it low.
 * Start and checkFps launch the same coroutine, which sleeps between checks. A check that passes
 * skips its own step but not the later ones, so resolution can drop while bloom stays on.
 */
#include "content/quality/RendoChanger.h"

#include "content/quality/FPSManager.h"
#include "content/quality/QualityLevels.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(RendoChanger)

namespace {

int CurrentFrames() {
    return FPSManager::instance ? FPSManager::instance->curFrame : 0;
}
// A count of 0 is slow too, which covers a missing meter and one still in its first second;
// kFirstWait is just over a second for that reason.
bool IsSlow() {
    return CurrentFrames() <= RendoChanger::kSlowFrames;
}

void SwitchBloomOff(const engine::Handle<engine::Volume>& volume) {
    if (!volume) {
        engine::LogError("关闭泛光失败，没有获取到组件");
        return;
    }
    // A profile without glow has nothing to switch off.
    if (volume->DeactivateBloom()) engine::LogError("{}关闭泛光", CurrentFrames());
}

}  // namespace

void RendoChanger::Start() {
    StartRoutine(Steps(kFirstWait));
}

void RendoChanger::checkFps(float waitTime) {
    StartRoutine(Steps(waitTime));
}

void RendoChanger::OnDestroy() {
    QualityLevels::SetQualityLevel(QualityLevels::kNormal);
}

engine::Routine RendoChanger::Steps(float firstWait) {
    co_await engine::Seconds(firstWait);
    if (IsSlow()) {
        if (level && level->LevelKind() != kGooseLevel) level->SwitchOutlinesOff();
        engine::LogError("{}关闭描边", CurrentFrames());
    }
    // A full second lets the meter publish a new count before the next check.
    co_await engine::Seconds(kStepWait);
    if (IsSlow()) SwitchBloomOff(bloomVolume);
    co_await engine::Seconds(kStepWait);
    if (IsSlow()) {
        QualityLevels::SetQualityLevel(3);
        engine::LogError("{}屏幕分辨率降至0.9", CurrentFrames());
    }
    co_await engine::Seconds(kStepWait);
    if (IsSlow()) {
        QualityLevels::SetQualityLevel(4);
        engine::LogError("{}屏幕分辨率降至0.85", CurrentFrames());
    }
    co_await engine::Seconds(kStepWait);
    if (IsSlow()) {
        QualityLevels::SetQualityLevel(QualityLevels::kLowest);
        engine::LogError("{}屏幕分辨率降至0.8", CurrentFrames());
    }
}
