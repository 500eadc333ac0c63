#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

/// A scene object: a place in the tree, an active state, a layer, a transform and a list of components.
class Node final : public Object {
public:
    /// A new active node under `parent`, or at the root of the active scene.
    static Handle<Node> Create(std::string name, Handle<Node> parent = {});
    ~Node() override;

    // The tree, in sibling order.
    Node* Parent() const { return parent_; }
    Handle<Node> ParentHandle() const { return Handle<Node>(parent_); }
    /// Moves the node under `parent`, or to the root of its scene. With `keepWorld`, its world pose stays.
    void SetParent(Handle<Node> parent, bool keepWorld = false);
    std::size_t ChildCount() const { return children_.size(); }
    Node& Child(std::size_t index) const { return *children_.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// A descendant by a path of names such as "panel/okBtn"; null when there is none.
    Node* FindChild(std::string_view path) const;
    /// The root of this node's tree.
    Node& Root();
    Scene* GetScene() const { return scene_; }

    // Active state.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInTree() const { return activeInTree_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerInTree(int layer);

    // The transform. The world is left-handed with y up.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position) { localPosition_ = position; }
    void SetLocalRotation(const glm::quat& rotation) { localRotation_ = rotation; }
    void SetLocalScale(const glm::vec3& scale) { localScale_ = scale; }
    void SetLocalScale(float scale) { localScale_ = glm::vec3(scale); }
    /// Euler angles in degrees, applied z, then x, then y.
    void SetLocalEuler(const glm::vec3& degrees);
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    /// The world scale, assuming no skew.
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    /// Attaches a component that was made elsewhere, such as by a template.
    Component& Attach(std::unique_ptr<Component> component);
    template <class T>
    T* Find() const;
    template <class T>
    std::vector<T*> FindAll() const;
    /// The first component of the type on this node or its ancestors.
    template <class T>
    T* FindInParents() const;
    /// The first component of the type on this node or its descendants, depth first.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    /// Keeps the node's tree alive across scene loads. It must be a root.
    void KeepAcrossScenes();

    /// A node in no scene, for builders that make a whole tree before it runs any hook. Give it a place with
    /// `AddChild` or `Scene::AddRoot`.
    static std::unique_ptr<Node> MakeLoose(std::string name);
    void AddChild(std::unique_ptr<Node> child, int index = -1);

private:
    friend class World;
    friend class Scene;
    friend class Component;

    Node() = default;
    void RefreshActive(bool parentActive);
    std::unique_ptr<Node> Detach();
    void SetSceneInTree(Scene* scene);
    friend void DestroyNow(Handle<Object> object);
    void RunDestroyHooks();
    void MarkTreeDestroyed();

    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = false;
    bool destroying_ = false;
};

template <class T>
T* Node::Find() const {
    for (const auto& component : components_) {
        if (!component->IsAlive()) continue;
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::FindAll() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (!component->IsAlive()) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* Node::FindInParents() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (T* found = node->Find<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Node::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInTree_) return nullptr;
    if (T* found = Find<T>()) return found;
    for (const auto& child : children_) {
        if (!child->IsAlive()) continue;
        if (T* found = child->FindInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::FindAllInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInTree_) return found;
    for (T* match : FindAll<T>()) found.push_back(match);
    for (const auto& child : children_) {
        if (!child->IsAlive()) continue;
        for (T* match : child->FindAllInChildren<T>(includeInactive)) found.push_back(match);
    }
    return found;
}

/// Destroys a node with its tree, or a component, at the end of the frame; until then its handles still work.
void Destroy(Handle<Object> object);
/// Destroys at once: hooks run now and handles die now. The memory is freed at the end of the frame.
void DestroyNow(Handle<Object> object);

}  // namespace engine
