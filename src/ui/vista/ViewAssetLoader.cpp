#include "ui/vista/ViewAssetLoader.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "engine/scene/Templates.h"
#include "framework/async/IAsyncOperation.h"

namespace Qv::RDCenter::Vista {

namespace {
engine::TemplateLibrary* defaultLibrary = nullptr;
}

void TemplateViewAssetLoader::SetDefaultLibrary(engine::TemplateLibrary* library) {
    defaultLibrary = library;
}

engine::TemplateLibrary* TemplateViewAssetLoader::DefaultLibrary() {
    return defaultLibrary;
}

void TemplateViewAssetLoader::LoadAssetAsync(const std::string& path,
                                             std::function<void(std::optional<ViewAsset>)> done) {
    try {
        library_.Expanded(path);
    } catch (const std::exception& error) {
        engine::LogError("View template {} does not load: {}", path, error.what());
        done(std::nullopt);
        return;
    }
    engine::TemplateLibrary* library = &library_;
    done(
        ViewAsset([library, path](engine::Handle<engine::Node> parent) { return library->Instantiate(path, parent); }));
}

void AgentViewAssetLoader::LoadAssetAsync(const std::string& path, std::function<void(std::optional<ViewAsset>)> done) {
    IAsyncOperation* operation = agent_.LoadAssetAsync<engine::Json>(std::string(kTemplateFolder) + path);
    if (!operation) {
        done(std::nullopt);
        return;
    }
    ILoadAssetAsyncAgent* agent = &agent_;
    engine::TemplateLibrary* library = &library_;
    operation->AddCompleted([agent, library, path, done](IAsyncOperation& finished) {
        const bool loaded = static_cast<bool>(finished.GetResultAsObject());
        // The operation is still firing its handlers; it goes back to its pool once they are through.
        IAsyncOperation* spent = &finished;
        engine::PostToMainThread([agent, spent] { agent->ReleaseOperation(spent); });
        if (!loaded) {
            engine::LogError("View template {} does not load", path);
            done(std::nullopt);
            return;
        }
        // The library checks the template's includes and fields before the first instance is made.
        TemplateViewAssetLoader(*library).LoadAssetAsync(path, done);
    });
}

}  // namespace Qv::RDCenter::Vista
