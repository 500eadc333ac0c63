#include "ui/vista/ViewAssetLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"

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

}  // namespace Qv::RDCenter::Vista
