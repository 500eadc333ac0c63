#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace Qv::RDCenter {

/// Remembers named descendants of one root, found by path or by a breadth-first search, and drops those that died
/// or moved away.
class ChildCache {
public:
    explicit ChildCache(engine::Handle<engine::Node> root) : root(root) {}

    /// Null for no key, the root for the empty key. A key may begin with the root's name and "/".
    engine::Node* GetCacheChild(std::optional<std::string_view> kChild, bool needActive);
    /// Forgets the key's node; true when there was one other than the root.
    bool ClearCacheChild(std::string_view kChild);
    void ClearAllCache();

private:
    /// The usable cached node of the key, dropping an unusable entry.
    engine::Node* FromMap(const std::string& key, bool needActive);
    /// The last listed node of that name still below the root, dropping those that moved away.
    engine::Node* FromList(std::string_view name);
    std::string_view SearchPath(std::string_view key) const;
    bool Usable(const engine::Node* node, bool needActive) const;

    engine::Handle<engine::Node> root;
    std::vector<engine::Handle<engine::Node>> children;
    /// Built on first use, with room for the list.
    std::optional<std::unordered_map<std::string, engine::Handle<engine::Node>>> name_child;
};

}  // namespace Qv::RDCenter
