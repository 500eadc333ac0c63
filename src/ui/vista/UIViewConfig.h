#pragma once

#include <string>

#include "engine/fields/Fields.h"

namespace Qv::RDCenter::Vista {

/// One row of a view configuration table: where a key's view template lies, its layer, window template and cache.
struct UIViewConfig {
    static constexpr int kDefaultMaxCache = 2;

    std::string AssetKey;
    std::string AssetPath;
    std::string LayerName;
    std::string WindowTemplate;
    int AssetMaxCache = kDefaultMaxCache;
    ENGINE_FIELDS(AssetKey, AssetPath, LayerName, WindowTemplate, AssetMaxCache)

    /// A row with a key and a path that are neither empty nor white space.
    static bool IsConfigValid(const UIViewConfig* config);
};

/// A source of view configuration rows and asset paths.
class IViewConfigTable {
public:
    virtual ~IViewConfigTable() = default;
    virtual std::string TranslateToAssetPath(const std::string& assetKey) = 0;
    virtual const UIViewConfig* GetUIViewConfig(const std::string& assetKey) = 0;
};

}  // namespace Qv::RDCenter::Vista
