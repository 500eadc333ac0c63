#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Colour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/Text.h"

namespace Qv::RDCenter {

/// A hidden switch: three quick taps on its control show or hide the on-screen log. The control is the graphic on
/// its own object: a tap on it is one tap of the switch.
class TheC : public engine::Behaviour, public engine::PressReceiver {
public:
    static constexpr double kRestartSeconds = 3;
    static constexpr double kQuickTapSeconds = 0.5;

    double click1 = 0, click2 = 0, click3 = 0;
    int click = 0;
    /// A triple tap also flushes the developer log buffer into the on-screen log.
    bool logRell = false;
    double lastClick = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, logRell)

    /// One tap, now.
    void Click();
    /// One tap at `t` seconds of real time since start; answers whether it toggled the log.
    bool ClickAt(double t);

    void OnClick(const engine::PointerEvent&) override { Click(); }
};

/// The frame rate as a plain label, refreshed every `_updateInterval` seconds and written to the log.
class showFPS : public engine::Behaviour {
public:
    float _updateInterval = 1;
    float _accum = 0;
    int _frames = 0;
    float _timeLeft = 0;
    std::string fpsFormat;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _updateInterval)

    void Start() override { _timeLeft = _updateInterval; }
    void OnUpdate() override;
    void OnLateUpdate() override;
    /// One frame of `deltaTime` seconds at `timeScale`; a frame with no time is left out.
    void Count(float deltaTime, float timeScale);
};

/// A coloured frame-rate window: green at 30 and above, red above 10, yellow at 10 and below.
class FPSDisplay : public engine::Behaviour {
public:
    glm::vec4 startRect{10, 10, 220, 90};
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;
    int nbDecimal = 1;
    float accum = 0;
    int frames = 0;
    engine::Colour color = engine::kWhite;
    std::string sFPS;
    float fps = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, startRect, updateColor, allowDrag, frequency, nbDecimal)

    float GetFps() const { return fps; }
    void Start() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    /// Takes the rate of the frames counted since the last refresh; none counted leaves the last value.
    void Refresh();

    static engine::Colour ColourFor(float fps);
    static std::string Format(float fps, int decimals);

private:
    engine::Routine Measure();
};

/// Frames counted per second of physics time, into the text on the same object.
class FPS : public engine::Behaviour {
public:
    static constexpr const char* fpsStr = "FPS:";
    engine::Handle<engine::Text> text;
    int frameNum = 0;
    float time = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, text)

    void Start() override;
    void OnUpdate() override { ++frameNum; }
    void OnPhysicsStep() override;
};

}  // namespace Qv::RDCenter
