/*
 * Puts the loading canvas under this object, passes progress to the first loading view found in
 * it, and takes the canvas down again. The view is held twice, as an interface pointer for calls
 * and as a component handle that tells whether it still lives, so the two must be set and cleared
 * together.
 */
#include "ui/kit/LoadingManager.h"

#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "framework/events/MessageName.h"
#include "ui/vista/ViewAssetLoader.h"

ENGINE_COMPONENT(LoadingManager)

namespace {
/// The built-in template that the canvas path names.
constexpr const char* kCanvasTemplate = "LoadingCanvas";
}  // namespace

void LoadingManager::InitLoading() {
    engine::TemplateLibrary* library = Qv::RDCenter::Vista::TemplateViewAssetLoader::DefaultLibrary();
    if (!library) {
        engine::LogError("LoadingManager: no built-in resources for {}", kCanvasPath);
        return;
    }
    if (!loadingStartLoaded_) {
        // Done once per manager: the flag stays set after CloseLoading, so a later InitLoading
        // goes straight to the instance.
        library->Expanded(kCanvasTemplate);
        loadingStartLoaded_ = true;
    }
    loadingObj_ = library->Instantiate(kCanvasTemplate, engine::Handle<engine::Node>(&GetNode()));
    // Cleared before the search, so that a failed instance or a canvas without a view does not
    // leave the previous view in place.
    currentLoadingView_ = nullptr;
    currentLoadingViewComponent_ = {};
    if (!loadingObj_) return;
    for (engine::Component* component : loadingObj_->FindAllInChildren<engine::Component>(true)) {
        // ILoadingView is not a component type, so each component is asked in turn whether it also
        // implements it.
        if (auto* view = dynamic_cast<ILoadingView*>(component)) {
            currentLoadingView_ = view;
            currentLoadingViewComponent_ = engine::Handle<engine::Component>(component);
            break;
        }
    }
}

void LoadingManager::SetProgress(int count, bool isAnimal) {
    // The handle tells whether the view still lives; the interface pointer is only used while it does.
    if (!currentLoadingViewComponent_) return;
    // A count of 50 becomes 0.5. Nothing is clamped here, so the caller keeps count between 0 and
    // 100.
    currentLoadingView_->SetProgress(static_cast<float>(count) / 100.0f, isAnimal);
}

void LoadingManager::CloseLoading() {
    if (loadingObj_) engine::Destroy(engine::Handle<engine::Object>(loadingObj_.Get()));
    loadingObj_ = {};
    currentLoadingView_ = nullptr;
    currentLoadingViewComponent_ = {};
    // Sent last, when the view is already cleared, and sent even if no canvas was ever shown.
    engine::Broadcast::Send(MessageName::MN_LoadingFinish);
}
