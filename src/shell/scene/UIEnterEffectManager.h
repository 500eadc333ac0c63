#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "ui/widgets/TweenPos.h"

/// Slides the screen-edge bars in after a scene change: top and bottom first, then left and right. The level's
/// interface, the guide and the level clock wait for `tweenDone`.
class UIEnterEffectManager : public engine::Behaviour {
public:
    engine::Handle<TweenPos> topTween;
    engine::Handle<TweenPos> bottomTween;
    engine::Handle<TweenPos> rightTween;
    engine::Handle<TweenPos> leftTween;
    /// The scene this behaviour belongs to.
    std::string curSceneName;
    bool tweenDone = false;
    bool hadInit = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, topTween, bottomTween, rightTween, leftTween, curSceneName)

    /// What the slide-in waits for before it starts, by scene: the level scenes wait for the level's goal icons,
    /// the older castle screen for its loader. Set by those screens; unset, the slide starts at once.
    static inline std::function<bool(const std::string& scene)> contentReady;

    void OnEnable() override;
    void OnSceneUnLoad(const std::string& scene);
    void OnSceneLoad(const std::string& scene, engine::LoadMode mode);
    engine::Routine ShowCor();

private:
    void StartSlide();

    engine::ListenerId unloaded_ = 0;
    engine::ListenerId loaded_ = 0;
    engine::RoutineId slide_;
};
