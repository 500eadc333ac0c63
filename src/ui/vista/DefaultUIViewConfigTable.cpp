/*
 * Looks up view rows by asset key and turns keys into full asset paths. The rows live in a vector,
 * and a map from key to row index speeds up the search. The map is built on the first lookup and
 * must follow every change of the vector: adding a row extends it, removing one rebuilds it.
 */
#include "ui/vista/DefaultUIViewConfigTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(DefaultUIViewConfigTable)

namespace {
// Empty text counts as blank too, since all_of is true for no characters. The unsigned char
// parameter matters because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

bool UIViewConfig::IsConfigValid(const UIViewConfig* config) {
    return config && !IsBlank(config->AssetKey) && !IsBlank(config->AssetPath);
}

void DefaultUIViewConfigTable::InitIndexer() {
    _keyToIndex.clear();
    // The last of several rows with one key wins: keys A, B, A map A to 2 and B to 1, and row 0 is
    // logged as the duplicate.
    for (int index = static_cast<int>(m_UIViewConfigs.size()) - 1; index >= 0; --index) {
        const UIViewConfig& row = m_UIViewConfigs[static_cast<std::size_t>(index)];
        if (!UIViewConfig::IsConfigValid(&row)) {
            engine::LogError("UIViewConfig Container:{} has Invalid config at Index:{}.", GetNode().Name(), index);
        } else if (!_keyToIndex.emplace(row.AssetKey, index).second) {
            // Walking from the end, the row already mapped has the higher index and stays.
            engine::LogError("UIViewConfig Container:{} has Duplicate AssetKey config at Index:{}.", GetNode().Name(),
                             index);
        }
    }
}

int DefaultUIViewConfigTable::IndexOfUIViewConfig(const std::string& assetKey) {
    if (assetKey.empty()) return -1;
    // An empty map means "not built yet", so a table without a valid row is scanned again on every
    // lookup.
    if (_keyToIndex.empty()) InitIndexer();
    const auto found = _keyToIndex.find(assetKey);
    if (found == _keyToIndex.end()) return -1;
    // The rows are a public field and can shrink without the map knowing; a stale index is dropped
    // here instead of being used.
    if (found->second >= 0 && found->second < static_cast<int>(m_UIViewConfigs.size())) return found->second;
    engine::LogError("UIViewConfig Container:{} has Invalid Cache for Key:{}.", GetNode().Name(), assetKey);
    _keyToIndex.erase(found);
    return -1;
}

// The pointer leads into the vector, so adding or removing rows can invalidate it; use it before
// the table changes.
const UIViewConfig* DefaultUIViewConfigTable::GetUIViewConfig(const std::string& assetKey) {
    const int index = IndexOfUIViewConfig(assetKey);
    return index < 0 ? nullptr : &m_UIViewConfigs[static_cast<std::size_t>(index)];
}

// The assetKey argument serves only the check for an existing row, while the new row is mapped
// under config.AssetKey, so callers must pass the same key in both.
bool DefaultUIViewConfigTable::AddUIViewConfig(const std::string& assetKey, const UIViewConfig& config) {
    if (IndexOfUIViewConfig(assetKey) >= 0) return false;
    m_UIViewConfigs.push_back(config);
    _keyToIndex[config.AssetKey] = static_cast<int>(m_UIViewConfigs.size()) - 1;
    return true;
}

bool DefaultUIViewConfigTable::RemoveUIViewConfig(const std::string& assetKey) {
    const int index = IndexOfUIViewConfig(assetKey);
    if (index < 0) return false;
    m_UIViewConfigs.erase(m_UIViewConfigs.begin() + index);
    // Erasing moves every later row down by one, so the stored indices must be rebuilt. An earlier
    // row with the same key, hidden until now, then becomes the one found.
    InitIndexer();
    return true;
}

// A key without a row serves as its own path. With folder "ui" and suffix ".x", both "shop" and
// "shop.x" become "ui/shop.x", because the suffix is added only when it is not there yet.
std::string DefaultUIViewConfigTable::TranslateToAssetPath(const std::string& assetKey) {
    const UIViewConfig* row = GetUIViewConfig(assetKey);
    std::string path = row && !row->AssetPath.empty() ? row->AssetPath : assetKey;
    if (!m_PathSuffix.empty() && !path.ends_with(m_PathSuffix)) path += m_PathSuffix;
    if (!m_RootFolder.empty()) path = m_RootFolder + "/" + path;
    return path;
}

}  // namespace Qv::RDCenter::Vista
