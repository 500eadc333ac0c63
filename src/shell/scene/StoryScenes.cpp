/*
 * Runs the story scene and the loader scene as routines that wait frame by frame. The story starts
 * loading the level at once and plays its pictures meanwhile; only when both are finished does it
 * accept a tap, which unloads the story. The loader takes its work from the scene module: the
 * index of the illustration to show and the name of the scene to enter, which it clears once the
 * load has answered.
 */
#include "shell/scene/StoryScenes.h"
#include "framework/base/FirstOfKind.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/modules/SceneModule.h"

ENGINE_COMPONENT(StoryManager)
ENGINE_COMPONENT(LoadiSceneManag)

namespace {

constexpr const char* kStoryScene = "TheStory";
constexpr const char* kLoaderScene = "Loading";
constexpr const char* kLevelScene = "CastleIn";
constexpr const char* kCastleScreen = "EntryScene";
constexpr float kPictureGapSeconds = 0.2f;

engine::Handle<StoryManager>& Bound() {
    static engine::Handle<StoryManager> bound;
    return bound;
}

Tandu::Game::SceneModule* Scenes() {
    return Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>();
}

}  // namespace

StoryManager* StoryManager::instance() {
    return Bound().Get();
}

void StoryManager::OnCreate() {
    Qv::RDCenter::BindFirstOfKind(Bound(), *this, "StoryManager");
}

void StoryManager::OnDestroy() {
    Qv::RDCenter::UnbindFirstOfKind(Bound(), *this);
    // An id of 0 means that no listener is registered, which is the case until the closing tap.
    if (unloadListener_) engine::World::Current().Scenes().unloaded.Remove(unloadListener_);
}

void StoryManager::Start() {
    if (endTipObj) endTipObj->SetActive(false);
    // The callback captures the promise and not this behaviour, so an answer that comes late does
    // not touch the manager.
    engine::World::Current().Scenes().Load(kLevelScene, engine::LoadMode::Additive,
                                           [load = asyncOperationLoadScene](bool ok, const std::string& error) {
                                               // A level that cannot load must not keep the player in the story:
                                               // the tap still leads on.
                                               if (!ok) engine::LogError("the story's level cannot load: {}", error);
                                               load.Resolve();
                                           });
    // The story scene tells its own story as it opens.
    Show();
}

void StoryManager::Show() {
    StartRoutine(ShowCor());
}

engine::Routine StoryManager::ShowCor() {
    co_await engine::EndOfFrame();
    for (const engine::Handle<TweenImgCol>& picture : {story1TweenImgCol, story2TweenImgCol, story3TweenImgCol}) {
        if (!picture) continue;
        picture->Play();
        // The last state marks the end: with 3 states the wait lasts until curState is 2. The size
        // is cast before the subtraction, so an empty list gives -1 and not a huge unsigned
        // number. The handle is tested again each frame because the picture may go away during the
        // wait.
        while (picture && picture->curState < static_cast<int>(picture->stateColS.size()) - 1)
            co_await engine::EndOfFrame();
        co_await engine::RealSeconds(kPictureGapSeconds);
    }
    while (asyncOperationLoadScene.IsPending()) co_await engine::EndOfFrame();
    if (endTipObj) endTipObj->SetActive(true);
    showEnd = true;
}

void StoryManager::OnUpdate() {
    // Taps made before showEnd is set are ignored, and hadClickContinue keeps a second tap from
    // unloading the story again.
    if (!showEnd || hadClickContinue || !engine::Input::Get().PressedThisFrame()) return;
    hadClickContinue = true;
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    // The listener is added before the unload is requested, so the notice cannot be missed.
    unloadListener_ = scenes.unloaded.Add(*this, [this](const std::string& scene) { OnUnLoadThisScene(scene); });
    scenes.Unload(kStoryScene);
}

void StoryManager::OnUnLoadThisScene(const std::string& scene) {
    if (scene != kStoryScene || !unloadListener_) return;
    engine::World::Current().Scenes().unloaded.Remove(unloadListener_);
    // Back to 0, so that OnDestroy does not remove the same listener a second time.
    unloadListener_ = 0;
}

void LoadiSceneManag::OnEnable() {
    if (hadRun || loadiUIObjS.empty()) return;
    static int withoutShell = 0;
    auto* scenes = Scenes();
    // A reference, so the step below is written straight into the module's counter and outlasts
    // this scene; without a module a local static counts instead.
    int& next = scenes ? scenes->curLoadiUIIndex : withoutShell;
    // Brings a stored index back into range when the list is shorter than before. With 3
    // illustrations, a stored 5 becomes 0; a stored 2 shows the third and leaves 0 for the next
    // opening.
    if (next < 0 || next >= static_cast<int>(loadiUIObjS.size())) next = 0;
    for (std::size_t i = 0; i < loadiUIObjS.size(); ++i)
        if (loadiUIObjS[i]) loadiUIObjS[i]->SetActive(static_cast<int>(i) == next);
    next = (next + 1) % static_cast<int>(loadiUIObjS.size());
    // The loader works only when a scene waits to be entered through it.
    if (scenes && !scenes->nextSceneN.empty()) StartRoutine(LoadCor());
}

engine::Routine LoadiSceneManag::LoadCor() {
    co_await engine::RealSeconds(0.1f);
    auto* scenes = Scenes();
    if (!scenes) co_return;
    const std::string next = scenes->nextSceneN;
    // Shared: the answer may come after this routine has ended with its owner.
    auto done = std::make_shared<bool>(false);
    // The flag is set on success and on failure alike, so a failed load ends the wait too.
    engine::World::Current().Scenes().Load(next, engine::LoadMode::Additive,
                                           [done](bool, const std::string&) { *done = true; });
    while (!*done) co_await engine::NextFrame();
    if (next == kCastleScreen) co_await engine::RealSeconds(0.3f);
    // The module is looked up again because the pointer from before the waits may no longer hold.
    if (auto* again = Scenes()) again->nextSceneN.clear();
    engine::World::Current().Scenes().Unload(kLoaderScene);
}
