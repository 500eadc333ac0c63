#include "framework/base/ChildCache.h"

#include <algorithm>

#include "framework/extensions/TransformExt.h"

namespace Qv::RDCenter {

namespace {
constexpr char kPathSeparator = '/';
}

bool ChildCache::Usable(const engine::Node* node, bool needActive) const {
    if (!node || !TransformExt::IsAncestor(node, root.Get())) return false;
    return !needActive || node->ActiveInTree();
}

engine::Node* ChildCache::FromMap(const std::string& key, bool needActive) {
    const auto it = name_child->find(key);
    if (it == name_child->end()) return nullptr;
    engine::Node* cached = it->second.Get();
    if (Usable(cached, needActive)) return cached;
    name_child->erase(it);
    return nullptr;
}

engine::Node* ChildCache::FromList(std::string_view name) {
    for (std::size_t i = children.size(); i-- > 0;) {
        engine::Node* listed = children[i].Get();
        if (!listed || listed->Name() != name) continue;
        if (TransformExt::IsAncestor(listed, root.Get())) return listed;
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return nullptr;
}

std::string_view ChildCache::SearchPath(std::string_view key) const {
    const std::string& rootName = root->Name();
    // The separator must follow the root's name, or a child whose name merely begins with it would be cut short.
    const bool fromRoot =
        key.size() > rootName.size() && key.starts_with(rootName) && key[rootName.size()] == kPathSeparator;
    return fromRoot ? key.substr(rootName.size() + 1) : key;
}

engine::Node* ChildCache::GetCacheChild(std::optional<std::string_view> kChild, bool needActive) {
    if (!kChild) return nullptr;
    if (kChild->empty()) return root.Get();
    if (!root) return nullptr;
    if (!name_child) {
        std::erase_if(children, [](const engine::Handle<engine::Node>& child) { return !child; });
        name_child.emplace();
        name_child->reserve(children.capacity());
    }
    const std::string key(*kChild);
    if (engine::Node* cached = FromMap(key, needActive)) return cached;

    engine::Node* found = FromList(key);
    if (found && needActive && !found->ActiveInTree()) found = nullptr;
    const std::string_view path = SearchPath(key);
    if (!found) {
        found = root->FindChild(path);
        if (found && needActive && !found->ActiveInTree()) found = nullptr;
    }
    if (!found) found = TransformExt::FindDeepChild(root.Get(), path, needActive);
    if (!found) return nullptr;
    children.emplace_back(found);
    (*name_child)[key] = engine::Handle<engine::Node>(found);
    return found;
}

bool ChildCache::ClearCacheChild(std::string_view kChild) {
    if (!name_child) return false;
    const auto it = name_child->find(std::string(kChild));
    if (it == name_child->end() || it->second == root) return false;
    const engine::Handle<engine::Node> cached = it->second;
    name_child->erase(it);
    if (const auto listed = std::find(children.begin(), children.end(), cached); listed != children.end()) {
        children.erase(listed);
    }
    return true;
}

void ChildCache::ClearAllCache() {
    if (name_child) name_child->clear();
    children.clear();
}

}  // namespace Qv::RDCenter
