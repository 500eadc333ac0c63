#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

namespace engine {
class TemplateLibrary;
}

namespace Qv::RDCenter {
class ILoadAssetAsyncAgent;
}

namespace Qv::RDCenter::Vista {

/// A loaded view asset: makes a new instance of the view template under a parent.
using ViewAsset = std::function<engine::Handle<engine::Node>(engine::Handle<engine::Node> parent)>;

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

}  // namespace Qv::RDCenter::Vista
