/*
 * Small behaviours that act at one point of their life: they keep a node across scenes, ask the
 * scene module for a scene, or hold the shared index marker from creation to destruction.
 */
#include "shell/scene/LiveInAllCmd.h"
#include "framework/base/FirstOfKind.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "shell/Game.h"
#include "shell/modules/SceneModule.h"

ENGINE_COMPONENT(LiveInAllCmd)
ENGINE_COMPONENT(LoadSceneInAwake)
ENGINE_COMPONENT(LoadSceneInStart)
ENGINE_COMPONENT(CurSceneIndexControl)

namespace {

void LoadThroughSceneModule(const std::string& scene) {
    auto* scenes = Tandu::Game::Game::Instance().GetModule<Tandu::Game::SceneModule>();
    // Without a scene module the request is logged and dropped; nothing here tries it again later.
    if (!scenes) return engine::LogError("no scene module to load {}", scene);
    scenes->LoadSceneAsync(scene);
}

// The handle is a local static, so it exists from the first call on, whatever the order in which
// globals are set up.
engine::Handle<CurSceneIndexControl>& BoundIndex() {
    static engine::Handle<CurSceneIndexControl> bound;
    return bound;
}

}  // namespace

void LiveInAllCmd::Start() {
    GetNode().KeepAcrossScenes();
}

void LoadSceneInAwake::OnCreate() {
    LoadThroughSceneModule(sceneN);
}

void LoadSceneInStart::Start() {
    LoadThroughSceneModule(sceneN);
}

CurSceneIndexControl* CurSceneIndexControl::instance() {
    return BoundIndex().Get();
}

void CurSceneIndexControl::OnCreate() {
    Qv::RDCenter::BindFirstOfKind(BoundIndex(), *this, "CurSceneIndexControl");
}

void CurSceneIndexControl::OnDestroy() {
    Qv::RDCenter::UnbindFirstOfKind(BoundIndex(), *this);
}
