/*
 * Keeps the scene tree: a node owns its children and components, while parent_ and scene_ point
 * back without owning. AddChild or Scene::Adopt puts a node in place by setting these links first
 * and calling RefreshActive last, which updates the active flags and runs component hooks down the
 * tree. A move is a Detach followed by one of those two. Hooks may add, switch or destroy nodes,
 * so flags are written before hooks run and lists are walked through handles.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Faults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A snapshot for loops that run hooks: a hook may grow or shrink the vector and so break its
// iterators, while the handle of a destroyed component just tests false.
std::vector<Handle<Component>> HandlesOf(const std::vector<std::unique_ptr<Component>>& components) {
    std::vector<Handle<Component>> handles;
    handles.reserve(components.size());
    for (const auto& component : components) handles.emplace_back(component.get());
    return handles;
}

std::vector<Handle<Node>> HandlesOf(const std::vector<std::unique_ptr<Node>>& nodes) {
    std::vector<Handle<Node>> handles;
    handles.reserve(nodes.size());
    for (const auto& node : nodes) handles.emplace_back(node.get());
    return handles;
}

}  // namespace

/// The creation, enable and disable hooks, as activation runs them.
struct ComponentLifecycle {
    static void Activate(Component& component);
    static void Deactivate(Component& component);
};

void ComponentLifecycle::Activate(Component& component) {
    if (!component.IsAlive()) return;
    if (!component.created_) {
        component.created_ = true;
        Guarded("creation hook", [&] { component.OnCreate(); });
    }
    // Tested again after OnCreate, which may have destroyed or disabled the component or switched
    // its node off.
    if (component.IsAlive() && component.enabled_ && !component.enableCalled_ && component.GetNode().ActiveInTree()) {
        // Set before the hook, so an activation nested inside OnEnable does not call it twice.
        component.enableCalled_ = true;
        Guarded("enable hook", [&] { component.OnEnable(); });
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) World::Current().QueueStart(*behaviour);
    }
}

void ComponentLifecycle::Deactivate(Component& component) {
    // Comes before the enableCalled_ test because a disabled behaviour can still have routines,
    // and these must end too.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) World::Current().Routines().StopAll(*behaviour);
    if (!component.enableCalled_) return;
    component.enableCalled_ = false;
    Guarded("disable hook", [&] { component.OnDisable(); });
}

Handle<Node> Node::Create(std::string name, Handle<Node> parent) {
    std::unique_ptr<Node> node(new Node);
    node->SetName(std::move(name));
    Node& created = *node;
    if (parent) {
        parent->AddChild(std::move(node), -1);
    } else {
        World::Current().ActiveScene().Adopt(std::move(node));
    }
    return Handle<Node>(&created);
}

Node::~Node() = default;

std::unique_ptr<Node> Node::MakeLoose(std::string name) {
    std::unique_ptr<Node> node(new Node);
    node->SetName(std::move(name));
    return node;
}

// With three children, index 1 makes the new child second, while -1 or 7 makes it last. Under a
// loose parent activeInTree_ is false, so no hook runs yet.
void Node::AddChild(std::unique_ptr<Node> child, int index) {
    if (child->parent_ || child->scene_) throw std::logic_error("only a loose node can be added");
    child->parent_ = this;
    child->SetSceneInTree(scene_);
    Node& added = *child;
    const auto at =
        index < 0 || index > static_cast<int>(children_.size()) ? children_.end() : children_.begin() + index;
    children_.insert(at, std::move(child));
    added.RefreshActive(activeInTree_);
}

void Node::SetSceneInTree(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneInTree(scene);
}

// Leaves scene_ and activeInTree_ as they were. A move between two active places therefore fires
// no enable or disable hooks, as RefreshActive finds nothing changed.
std::unique_ptr<Node> Node::Detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        const auto it = std::ranges::find_if(siblings, [this](const auto& child) { return child.get() == this; });
        std::unique_ptr<Node> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (!scene_) throw std::logic_error("a loose node has no place to leave");
    return scene_->Release(*this);
}

void Node::SetParent(Handle<Node> parent, bool keepWorld) {
    for (const Node* above = parent.Get(); above; above = above->parent_) {
        if (above == this) throw std::invalid_argument("a node cannot be moved under itself");
    }
    // Must be read before Detach, while the old ancestors still apply.
    const glm::mat4 world = WorldMatrix();
    Scene* oldScene = scene_;
    std::unique_ptr<Node> self = Detach();
    // AddChild throws for a node that still has a scene.
    self->scene_ = nullptr;
    if (parent) {
        parent->AddChild(std::move(self), -1);
    } else {
        // oldScene is null for a child taken out of a loose tree; it goes to the active scene.
        Scene* scene = oldScene ? oldScene : &World::Current().ActiveScene();
        scene->Adopt(std::move(self));
    }
    if (keepWorld) {
        // Solves parent world * local = world. With an unrotated, unscaled parent at x = 5 and the
        // node at world x = 7, the local x becomes 2.
        const glm::mat4 local = parent_ ? glm::inverse(parent_->WorldMatrix()) * world : world;
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(local, localScale_, localRotation_, localPosition_, skew, perspective);
    }
}

int Node::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    const int last = static_cast<int>(siblings.size());
    // The index counts places after the removal, so it is the final one: moving A to 2 in A B C D
    // leaves B C D, then gives B C A D.
    const int to = index < 0 || index > last ? last : index;
    siblings.insert(siblings.begin() + to, std::move(self));
}

// Takes the first live child of the wanted name at each level and does not go back: if two
// children are named panel and just the second holds okBtn, "panel/okBtn" gives null. An empty
// path gives this node.
Node* Node::FindChild(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->IsAlive() && child->Name() == name) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

Node& Node::Root() {
    Node* node = this;
    while (node->parent_) node = node->parent_;
    return *node;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root takes its scene's awake state in place of a parent's; a loose root counts as inactive
    // and just records activeSelf_.
    const bool parentActive = parent_ ? parent_->activeInTree_ : (scene_ && scene_->IsAwake());
    RefreshActive(parentActive);
}

void Node::RefreshActive(bool parentActive) {
    const bool active = activeSelf_ && parentActive && !destroying_;
    if (active == activeInTree_) return;
    // Written first so that hooks see the new state, and so that Attach itself activates a
    // component added by a hook during activation, which the snapshot below lacks.
    activeInTree_ = active;
    for (const Handle<Component>& component : HandlesOf(components_)) {
        if (!component) continue;
        if (active) {
            ComponentLifecycle::Activate(*component);
        } else {
            ComponentLifecycle::Deactivate(*component);
        }
        // A hook may have switched this node again; the innermost call has done the rest.
        if (activeInTree_ != active) return;
    }
    for (const Handle<Node>& child : HandlesOf(children_)) {
        if (child) child->RefreshActive(activeInTree_);
    }
}

void Node::SetLayerInTree(int layer) {
    layer_ = layer;
    for (auto& child : children_) child->SetLayerInTree(layer);
}

void Node::SetLocalEuler(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // The rightmost factor acts first. Degrees (0, 90, 0) turn the forward axis from +z to +x.
    localRotation_ = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::mat4 Node::LocalMatrix() const {
    // Scale acts first and translation last: with scale 2, no rotation and position x = 1, the
    // local point x = 3 lands at 2 * 3 + 1 = 7.
    return glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1), localScale_);
}

glm::mat4 Node::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::Position() const {
    return glm::vec3(WorldMatrix()[3]);
}

void Node::SetPosition(const glm::vec3& position) {
    // The 1 in w lets the parent's translation count. The parent's matrix must be invertible, so
    // no ancestor may have a zero scale on an axis.
    localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(position, 1)) : position;
}

glm::quat Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Node::SetRotation(const glm::quat& rotation) {
    // Undoes the parent's turn: under a parent at 90 degrees about y, a wanted 120 is stored as
    // 30.
    localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation;
}

glm::vec3 Node::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    // Needed before activation, which asks the component for its node. On an inactive node the
    // hooks wait for RefreshActive.
    component->node_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&attached)) World::Current().RegisterBehaviour(*behaviour);
    if (activeInTree_) ComponentLifecycle::Activate(attached);
    return attached;
}

void Node::KeepAcrossScenes() {
    if (parent_) throw std::logic_error("only a root node can be kept across scenes");
    Scene& persistent = World::Current().PersistentScene();
    if (scene_ == &persistent) return;
    std::unique_ptr<Node> self = scene_->Release(*this);
    persistent.Adopt(std::move(self));
}

}  // namespace engine
