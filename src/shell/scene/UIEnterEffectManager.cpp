#include "shell/scene/UIEnterEffectManager.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

ENGINE_COMPONENT(UIEnterEffectManager)

namespace {

/// Scenes whose going away means the edge bars come in afresh: the loader, the entry and the story.
bool EndsAnEntry(const std::string& scene) {
    return scene == "Loading" || scene == "EntryPoint" || scene == "TheStory";
}

}  // namespace

void UIEnterEffectManager::OnEnable() {
    if (hadInit) return;
    tweenDone = false;
    // Both handlers are bound to this behaviour and go with it.
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    unloaded_ = scenes.unloaded.Add(*this, [this](const std::string& scene) { OnSceneUnLoad(scene); });
    loaded_ =
        scenes.loaded.Add(*this, [this](const std::string& scene, engine::LoadMode mode) { OnSceneLoad(scene, mode); });
    hadInit = true;
}

void UIEnterEffectManager::OnSceneUnLoad(const std::string& scene) {
    if (EndsAnEntry(scene)) StartSlide();
}

void UIEnterEffectManager::OnSceneLoad(const std::string& scene, engine::LoadMode mode) {
    if (mode == engine::LoadMode::Single && scene == curSceneName) StartSlide();
}

void UIEnterEffectManager::StartSlide() {
    tweenDone = false;
    StopRoutine(slide_);
    slide_ = StartRoutine(ShowCor());
}

engine::Routine UIEnterEffectManager::ShowCor() {
    const auto ready = [this] { return !contentReady || contentReady(curSceneName); };
    co_await engine::Until(ready);
    // Each pair plays together; the wait then takes them in order, each only when it is there.
    const auto atEnd = [](const engine::Handle<TweenPos>& tween) {
        return !tween || tween->curState >= static_cast<int>(tween->stateS.size()) - 1;
    };
    if (topTween) topTween->Play();
    if (bottomTween) bottomTween->Play();
    const auto topDone = [this, &atEnd] { return atEnd(topTween); };
    co_await engine::Until(topDone);
    const auto bottomDone = [this, &atEnd] { return atEnd(bottomTween); };
    co_await engine::Until(bottomDone);
    if (leftTween) leftTween->Play();
    if (rightTween) rightTween->Play();
    const auto leftDone = [this, &atEnd] { return atEnd(leftTween); };
    co_await engine::Until(leftDone);
    const auto rightDone = [this, &atEnd] { return atEnd(rightTween); };
    co_await engine::Until(rightDone);
    tweenDone = true;
}
