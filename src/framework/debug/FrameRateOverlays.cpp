/*
 * Measures the frame rate in three independent ways and runs a triple-tap switch for the on-screen
 * log. Two of the meters sum timeScale / deltaTime over the frames and take the mean when an
 * interval ends, one by counting the interval down itself and the other from a routine that sleeps
 * between refreshes. The third counts frames and publishes the count from the physics step. The
 * two that draw their own box do so in the late update, from the text last computed.
 */
#include "framework/debug/FrameRateOverlays.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/debug/ADebug.h"
#include "framework/debug/UILogger.h"
#include "framework/render/EditorGUIUtil.h"
// The developer log buffer belongs to the player's local records, one floor up; only this file reaches it.
#include "storage/UserDataManager.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(TheC)
ENGINE_COMPONENT(showFPS)
ENGINE_COMPONENT(FPSDisplay)
ENGINE_COMPONENT(FPS)

namespace {

constexpr float kGreenFrom = 30;
constexpr float kYellowTo = 10;
constexpr int kMostDecimals = 10;
constexpr engine::Colour kGreen{0, 1, 0, 1};
constexpr engine::Colour kRed{1, 0, 0, 1};
constexpr engine::Colour kYellow{1, 0.9215686f, 0.0156863f, 1};
constexpr glm::vec4 kShowFpsRect{100, 100, 200, 200};
constexpr float kWindowAlpha = 0.55f;
constexpr float kPhysicsSecond = 1;

engine::Clock& Clock() {
    return engine::World::Current().GetClock();
}

}  // namespace

void TheC::Click() {
    ClickAt(Clock().RealTime());
}

bool TheC::ClickAt(double t) {
    bool toggled = false;
    // After 3 seconds or more without a tap the unfinished run is dropped, and this tap becomes
    // the first of a new one.
    if (t - lastClick >= kRestartSeconds) click = 0;
    if (click == 0) {
        click1 = t;
        CustDebug::Log("click1 " + std::to_string(click1));
        click = 1;
        lastClick = click1;
    } else if (click == 1) {
        click2 = t;
        CustDebug::Log("click2 " + std::to_string(click2));
        click = 2;
        lastClick = click2;
    } else {
        click3 = t;
        CustDebug::Log("click3 " + std::to_string(click3));
        if (click2 - click1 <= kQuickTapSeconds && click3 - click2 <= kQuickTapSeconds) {
            toggled = true;
            if (UILogger* logger = UILogger::Instance()) logger->Turn(!logger->isOn);
            // The flush follows the switch because the logger shows lines only while it is on:
            // just turned on, it displays them at once; just turned off, it only buffers them.
            if (logRell) UserDataManager::Instance().Print();
        }
        click = 0;
        lastClick = click3;
    }
    return toggled;
}

void showFPS::Count(float deltaTime, float timeScale) {
    _timeLeft -= deltaTime;
    // A frame that took no time (a frozen clock) has no rate; it would make the mean NaN.
    if (deltaTime > 0) {
        // `deltaTime` is already scaled, so the scale cancels out: at half speed a real frame of
        // 0.02 s arrives as 0.01, and 0.5 / 0.01 gives 50.
        _accum += timeScale / deltaTime;
        _frames += 1;
    }
    if (_timeLeft > 0) return;
    // An interval in which no frame was counted keeps the previous text.
    if (_frames > 0) {
        fpsFormat = fmt::format("{:.2f}FPS", _accum / static_cast<float>(_frames));
        engine::LogError("{}", fpsFormat);
    }
    _timeLeft = _updateInterval;
    _accum = 0;
    _frames = 0;
}

void showFPS::OnUpdate() {
    // Scaled time; with the game paused the rate of real frames is still what matters.
    Count(Clock().DeltaTime(), Clock().TimeScale());
}

void showFPS::OnLateUpdate() {
    // Nothing is drawn until the first interval has produced a text.
    if (!fpsFormat.empty()) EditorGUIUtil::DrawBox(kShowFpsRect, engine::kClear, fpsFormat);
}

engine::Colour FPSDisplay::ColourFor(float value) {
    if (value >= kGreenFrom) return kGreen;
    if (value > kYellowTo) return kRed;
    return kYellow;
}

std::string FPSDisplay::Format(float value, int decimals) {
    // A negative precision is an error to fmt, so the number of decimals is clamped: -1 formats
    // 59.96 as "60", as 0 does.
    return fmt::format("{:.{}f}", value, std::clamp(decimals, 0, kMostDecimals));
}

void FPSDisplay::Start() {
    StartRoutine(Measure());
}

void FPSDisplay::OnUpdate() {
    const float delta = Clock().DeltaTime();
    if (delta <= 0) return;  // no time passed: no rate to add
    accum += Clock().TimeScale() / delta;
    frames += 1;
}

void FPSDisplay::Refresh() {
    if (frames > 0) {
        fps = accum / static_cast<float>(frames);
        sFPS = Format(fps, nbDecimal);
        color = ColourFor(fps);
    }
    accum = 0;
    frames = 0;
}

engine::Routine FPSDisplay::Measure() {
    for (;;) {
        Refresh();
        co_await engine::Seconds(frequency);
    }
}

void FPSDisplay::OnLateUpdate() {
    engine::Colour tint = updateColor ? color : engine::kWhite;
    // Only the local copy gets the window's alpha; `color` stays as `ColourFor` gave it.
    tint.a = kWindowAlpha;
    if (allowDrag) {
        // The returned rectangle is kept, so the next frame draws the window where the drag left
        // it.
        startRect = EditorGUIUtil::DragWindow(startRect, tint, sFPS);
    } else {
        EditorGUIUtil::DrawBox(startRect, tint, sFPS);
    }
}

void FPS::Start() {
    if (!text) text = engine::Handle<engine::Text>(GetNode().Find<engine::Text>());
}

void FPS::OnPhysicsStep() {
    time += engine::Clock::kPhysicsStepSeconds;
    if (time < kPhysicsSecond) return;
    time = 0;
    // The bare count serves as the rate because it covers about one second of physics steps.
    if (text) text->text = fpsStr + std::to_string(frameNum);
    frameNum = 0;
}

}  // namespace Qv::RDCenter
