#pragma once

#include "engine/core/Object.h"
#include "engine/fields/Fields.h"
#include "engine/fields/GlmFields.h"

namespace engine {

class Node;
class Object;
void DestroyNow(Handle<Object> object);

/// A part of a scene object: data and hooks that a node carries. Components are made with `Node::Add`.
class Component : public Object {
public:
    Node& GetNode() const { return *node_; }
    Handle<Node> NodeHandle() const;

    bool Enabled() const { return enabled_; }
    /// Runs the enable or disable hook at once when the node is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Hooks. The creation hook runs once, inside `Add` or a clone when the node is active, otherwise at its first
    // activation. Enable and disable run inside the activation that causes them.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    ENGINE_FIELDS()

protected:
    Component() = default;

private:
    friend class Node;
    friend class World;
    friend struct ComponentLifecycle;
    friend void DestroyNow(Handle<Object> object);

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    /// Whether the enable hook has run without a disable after it.
    bool enableCalled_ = false;
};

}  // namespace engine
