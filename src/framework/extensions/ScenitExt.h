#pragma once

#include <initializer_list>
#include <string>

#include "engine/scene/Node.h"
#include "framework/base/ComponentKind.h"

namespace Qv::RDCenter {

/// Component and lifetime functions of one scene object. A missing or destroyed node answers null or false.
struct ScenitExt {
    /// The node's component of the type, added when absent and the type can be added.
    static engine::Component* GetOrAddComponent(engine::Node* go, const ComponentKind& type);
    template <class T>
    static T* GetOrAddComponent(engine::Node* go) {
        return dynamic_cast<T*>(GetOrAddComponent(go, ComponentKind::Of<T>()));
    }
    /// Destroys the node's first component of the type at the end of the frame; true when there was one.
    template <class T>
    static bool RemoveComponent(engine::Node* go) {
        return RemoveComponent(go, ComponentKind::Of<T>());
    }
    static bool RemoveComponent(engine::Node* go, const ComponentKind& type);
    /// The top of the node's tree survives scene loads.
    static void DontAutoDestroy(engine::Node* go);
};

/// Making, copying and destroying scene objects.
struct ScenitUtil {
    static constexpr const char* kDefaultName = "New Node";

    /// A new node with the components, under `parent` keeping local values, or at the root of the active scene.
    static engine::Node* NewScenit(engine::Node* parent, const std::string* rename,
                                   std::initializer_list<ComponentKind> components = {});
    /// A copy under `parent` keeping local values; null when the template is missing or cannot be copied.
    static engine::Node* CloneScenitKeepLocal(const engine::Node* template_, engine::Node* parent);
    static void DestroyScenit(engine::Node* go);
    static void DestroyScenit(engine::Component* cmp);
    /// Templates are placed only by authoring tools, which the game has none of: always null.
    static engine::Node* InstantiatePrefab(engine::Node* parent, const engine::Node* template_,
                                           const std::string* rename);
};

}  // namespace Qv::RDCenter
