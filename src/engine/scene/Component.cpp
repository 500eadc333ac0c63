/*
 * Switches components on and off, pairing enable and disable hooks through `enableCalled_`.
 */
#include "engine/scene/Component.h"

#include "engine/core/Faults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

Handle<Node> Component::NodeHandle() const {
    return Handle<Node>(node_);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && node_ && node_->ActiveInTree();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive node only the flag changes, and no hook runs here.
    if (!node_ || !node_->ActiveInTree() || !IsAlive()) return;
    if (enabled && !enableCalled_) {
        // Set before the hook, so that an `OnEnable` which disables its own component still gets
        // its `OnDisable`.
        enableCalled_ = true;
        Guarded("enable hook", [&] { OnEnable(); });
        if (auto* behaviour = dynamic_cast<Behaviour*>(this)) World::Current().QueueStart(*behaviour);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        Guarded("disable hook", [&] { OnDisable(); });
    }
}

}  // namespace engine
