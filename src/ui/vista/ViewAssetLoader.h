#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "framework/async/DefaultBaseAsyncOperation.h"
#include "framework/pool/ObjectPool.h"

namespace engine {
class TemplateLibrary;
}

namespace Qv::RDCenter::Vista {

/// A loaded view asset: the view template as a tree in no scene, which instances are cloned from.
using ViewAsset = std::shared_ptr<const engine::Node>;

/// How the view pools load view templates by path. The asset system installs its own loader on the root; until
/// then the root loads from the template library.
class IViewAssetLoader {
public:
    virtual ~IViewAssetLoader() = default;
    /// Answers with the asset, or with nothing when the path names no template.
    virtual void LoadAssetAsync(const std::string& path, std::function<void(std::optional<ViewAsset>)> done) = 0;
};

/// Loads view templates from a template library: a path is a template name such as "ui/panels/MainPanel".
class TemplateViewAssetLoader final : public IViewAssetLoader {
public:
    explicit TemplateViewAssetLoader(engine::TemplateLibrary& library) : library_(library) {}
    void LoadAssetAsync(const std::string& path, std::function<void(std::optional<ViewAsset>)> done) override;

    /// The library the root falls back to; the app sets it at start.
    static void SetDefaultLibrary(engine::TemplateLibrary* library);
    static engine::TemplateLibrary* DefaultLibrary();

private:
    engine::TemplateLibrary& library_;
};

/// Loads view templates through a load agent of the asset system, which reads the template file from the content
/// folder; the template library then builds instances of it. A path is a template name, as above.
class AgentViewAssetLoader final : public IViewAssetLoader {
public:
    /// Templates lie in this folder of the content.
    static constexpr std::string_view kTemplateFolder = "templates/";

    AgentViewAssetLoader(ILoadAssetAsyncAgent& agent, engine::TemplateLibrary& library)
        : agent_(agent), library_(library) {}
    void LoadAssetAsync(const std::string& path, std::function<void(std::optional<ViewAsset>)> done) override;

private:
    ILoadAssetAsyncAgent& agent_;
    engine::TemplateLibrary& library_;
};

/// A load of one view template through a view loader, as the view pools see it: the result is the template tree
/// (`engine::Node`), or none when the loader answers with nothing.
class ViewAssetAsyncOperation final : public DefaultBaseAsyncOperation {
public:
    static ObjectPool<ViewAssetAsyncOperation>& OperationPool() {
        return ObjectPool<ViewAssetAsyncOperation>::Instance();
    }

    /// Asks the loader; an answer given inside this call completes on a later drain of the main thread's work.
    void Init(std::string path, IViewAssetLoader& loader, int operationHandle);

    AssetObject GetResultAsObject() const override { return m_Done ? AssetObject::Of(m_Asset) : AssetObject{}; }
    AssetObject WaitResult() override { return GetResultAsObject(); }
    void Release() override;

protected:
    float doGetProgress() const override { return m_Done ? 1.0f : 0.0f; }
    bool doIsDone() const override { return m_Load && m_Done; }
    bool doIsValid() const override { return m_Load != nullptr; }

private:
    void Complete(std::optional<ViewAsset> asset);

    /// The running load; a new one for each, so that a late answer to a released or reused operation does nothing.
    std::shared_ptr<int> m_Load;
    ViewAsset m_Asset;
    bool m_Done = false;
};

/// The load agent that the root gives its view pools: loads view templates through the root's view loader,
/// numbering its operations from 1.
class ViewAssetLoadAgent final : public ILoadAssetAsyncAgent {
public:
    void SetLoader(IViewAssetLoader* loader) { loader_ = loader; }
    IViewAssetLoader* loader() const { return loader_; }

    using ILoadAssetAsyncAgent::LoadAssetAsync;
    /// Null without a loader, or for a type other than the scene object.
    IAsyncOperation* LoadAssetAsync(const std::string& path, std::type_index type) override;
    void ReleaseOperation(IAsyncOperation* op) override;

private:
    IViewAssetLoader* loader_ = nullptr;
    int _genOpHandle = 0;
};

}  // namespace Qv::RDCenter::Vista
