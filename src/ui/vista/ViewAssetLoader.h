#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

namespace engine {
class TemplateLibrary;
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

}  // namespace Qv::RDCenter::Vista
