/*
 * Loads view templates by path and presents each load as a pooled operation. The load agent takes
 * an operation from the pool and initialises it, which starts the loader; the loader's answer ends
 * in Complete, which stores the asset and signals completion. The template loader answers within
 * the call, while the agent loader first waits for its own asset load and then hands over to the
 * template loader.
 */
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
    // The success callback runs outside the try, so an exception thrown by it is not reported as a
    // failed load.
    ViewAsset asset;
    try {
        asset = library_.BuildTemplate(path);
    } catch (const std::exception& error) {
        engine::LogError("View template {} does not load: {}", path, error.what());
        done(std::nullopt);
        return;
    }
    done(std::move(asset));
}

void AgentViewAssetLoader::LoadAssetAsync(const std::string& path, std::function<void(std::optional<ViewAsset>)> done) {
    IAsyncOperation* operation = agent_.LoadAssetAsync<engine::Json>(std::string(kTemplateFolder) + path);
    if (!operation) {
        done(std::nullopt);
        return;
    }
    // The handler holds these pointers instead of this, so agent and library must live until the
    // load ends.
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

void ViewAssetAsyncOperation::Init(std::string path, IViewAssetLoader& loader, int operationHandle) {
    InitBase(path, typeid(engine::Node), operationHandle);
    m_Done = false;
    m_Asset.reset();
    // A token for this one load: Release drops it and a new Init replaces it, so a late answer
    // cannot complete a reused operation.
    m_Load = std::make_shared<int>(operationHandle);
    // Still true when the loader answers before returning. Completion is then posted, so the
    // caller receives the operation and can add handlers first.
    auto inCall = std::make_shared<bool>(true);
    loader.LoadAssetAsync(path, [this, load = std::weak_ptr<int>(m_Load), inCall](std::optional<ViewAsset> asset) {
        if (load.expired()) return;
        if (!*inCall) {
            Complete(std::move(asset));
            return;
        }
        engine::PostToMainThread([this, load, asset = std::move(asset)]() mutable {
            // Checked again, as the operation may be released between the post and its run.
            if (!load.expired()) Complete(std::move(asset));
        });
    });
    *inCall = false;
}

void ViewAssetAsyncOperation::Complete(std::optional<ViewAsset> asset) {
    // A failed load completes too, with a null asset.
    m_Asset = asset ? std::move(*asset) : nullptr;
    m_Done = true;
    onInternalOpCompleted();
}

void ViewAssetAsyncOperation::Release() {
    DefaultBaseAsyncOperation::Release();
    m_Load.reset();
    m_Asset.reset();
    m_Done = false;
}

IAsyncOperation* ViewAssetLoadAgent::LoadAssetAsync(const std::string& path, std::type_index type) {
    if (!loader_ || type != typeid(engine::Node)) return nullptr;
    ViewAssetAsyncOperation* operation = ViewAssetAsyncOperation::OperationPool().GetObject();
    operation->Init(path, *loader_, ++_genOpHandle);
    return operation;
}

void ViewAssetLoadAgent::ReleaseOperation(IAsyncOperation* op) {
    if (auto* own = dynamic_cast<ViewAssetAsyncOperation*>(op))
        ViewAssetAsyncOperation::OperationPool().ReleaseObject(own);
}

}  // namespace Qv::RDCenter::Vista
