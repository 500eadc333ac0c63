#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/vista/UIViewConfig.h"

namespace Qv::RDCenter::Vista {

/// A view configuration table written in the root's template: rows by key, a folder and a suffix for every path.
class DefaultUIViewConfigTable : public engine::Component, public IViewConfigTable {
public:
    std::string m_RootFolder;
    std::string m_PathSuffix;
    std::vector<UIViewConfig> m_UIViewConfigs;
    ENGINE_DERIVED_FIELDS(Component, m_RootFolder, m_PathSuffix, m_UIViewConfigs)

    void InitIndexer();
    int IndexOfUIViewConfig(const std::string& assetKey);
    const UIViewConfig* GetUIViewConfig(const std::string& assetKey) override;
    bool AddUIViewConfig(const std::string& assetKey, const UIViewConfig& config);
    bool RemoveUIViewConfig(const std::string& assetKey);
    std::string TranslateToAssetPath(const std::string& assetKey) override;

private:
    std::map<std::string, int> _keyToIndex;
};

}  // namespace Qv::RDCenter::Vista
