#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// A loaded scene: a named list of root nodes. A scene that is still loading is dormant: its nodes run no hooks.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    bool IsAwake() const { return awake_; }
    std::size_t RootCount() const { return roots_.size(); }
    Node& RootAt(std::size_t index) const { return *roots_.at(index); }
    /// A node by a path from the roots, such as "Canvas/panel/okBtn".
    Node* Find(std::string_view path) const;
    /// Places a loose tree at the end of the roots; an awake scene runs its hooks.
    Node& AddRoot(std::unique_ptr<Node> root);

private:
    friend class Node;
    friend class World;
    friend class SceneManager;

    void Adopt(std::unique_ptr<Node> root, int index = -1);
    std::unique_ptr<Node> Release(Node& root);
    /// Runs the creation and enable hooks of the active nodes.
    void Wake();

    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool awake_ = false;
};

}  // namespace engine
