/*
 * Destroys nodes and components, either queued through the world or at once. `DestroyNow` runs
 * disable hooks, then destroy hooks, and only then takes the object from its owner, marks it
 * destroyed and hands it to the world, so hooks still find it in place.
 */
#include <algorithm>

#include "engine/core/Faults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

void RunComponentDestroyHooks(Component& component, bool created) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) World::Current().Routines().StopAll(*behaviour);
    if (created) Guarded("destroy hook", [&] { component.OnDestroy(); });
}

}  // namespace

void Node::RunDestroyHooks() {
    // Set first, so that a hook calling `DestroyNow` on this node returns at once.
    destroying_ = true;
    // Disable hooks first, through the ordinary deactivation, then destroy hooks over the whole tree.
    RefreshActive(false);
    const auto visit = [](Node& node, const auto& self) -> void {
        // Goes by index and reads the size each round, as a hook that adds components may move the
        // vector's storage.
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            Component& component = *node.components_[i];
            if (component.IsAlive()) RunComponentDestroyHooks(component, component.created_);
        }
        for (std::size_t i = 0; i < node.children_.size(); ++i) {
            node.children_[i]->destroying_ = true;
            self(*node.children_[i], self);
        }
    };
    visit(*this, visit);
}

void Node::MarkTreeDestroyed() {
    for (auto& component : components_) component->MarkDestroyed();
    for (auto& child : children_) child->MarkTreeDestroyed();
    MarkDestroyed();
}

void Destroy(Handle<Object> object) {
    if (Object* target = object.Get()) World::Current().QueueDestroy(*target);
}

void DestroyNow(Handle<Object> object) {
    Object* target = object.Get();
    if (!target) return;
    World& world = World::Current();
    if (auto* node = dynamic_cast<Node*>(target)) {
        if (node->destroying_) return;
        node->RunDestroyHooks();
        // A hook may have destroyed an ancestor, which already marked this node and took it along
        // with its tree.
        if (!node->IsAlive()) return;
        std::unique_ptr<Node> owned = node->Detach();
        owned->MarkTreeDestroyed();
        world.Bury(std::move(owned));
        return;
    }
    auto* component = dynamic_cast<Component*>(target);
    if (!component) return;
    Node& node = component->GetNode();
    const bool created = component->created_;
    if (component->enableCalled_) {
        // Cleared before the hook, so that `SetEnabled(false)` inside it does not run the hook
        // again.
        component->enableCalled_ = false;
        Guarded("disable hook", [&] { component->OnDisable(); });
    }
    RunComponentDestroyHooks(*component, created);
    auto& components = node.components_;
    // Searched only after the hooks, which may have changed the list; if one already removed this
    // component, nothing is left to do.
    const auto it = std::ranges::find_if(components, [component](const auto& each) { return each.get() == component; });
    if (it == components.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
    owned->MarkDestroyed();
    world.Bury(std::move(owned));
}

}  // namespace engine
