/*
 * Holds a scene's root nodes and passes its awake state on to them. Adopt links a root and then
 * refreshes it, so in a dormant scene nothing runs until Wake.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

Node* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (!root->IsAlive() || root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed path moves on to the next match.
        if (Node* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Node& Scene::AddRoot(std::unique_ptr<Node> root) {
    Node& added = *root;
    Adopt(std::move(root));
    return added;
}

void Scene::Adopt(std::unique_ptr<Node> root, int index) {
    root->parent_ = nullptr;
    root->SetSceneInTree(this);
    Node& adopted = *root;
    const auto at = index < 0 || index > static_cast<int>(roots_.size()) ? roots_.end() : roots_.begin() + index;
    roots_.insert(at, std::move(root));
    adopted.RefreshActive(awake_);
}

// The root must be in this scene. Its scene_ and active flag stay set until the next Adopt.
std::unique_ptr<Node> Scene::Release(Node& root) {
    const auto it = std::ranges::find_if(roots_, [&root](const auto& each) { return each.get() == &root; });
    std::unique_ptr<Node> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::Wake() {
    if (awake_) return;
    // Set before the snapshot's hooks run, so a root they add is activated by Adopt itself.
    awake_ = true;
    std::vector<Handle<Node>> roots;
    for (const auto& root : roots_) roots.emplace_back(root.get());
    for (const Handle<Node>& root : roots) {
        if (root) root->RefreshActive(true);
    }
}

}  // namespace engine
