#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter {

/// Existence tests and conversions of engine objects that may be missing or destroyed.
struct EngineObjectExt {
    static bool Exists(const engine::Object* obj) { return obj && obj->IsAlive(); }

    template <class T>
    static T* NotExistAsNull(T* obj) {
        return Exists(obj) ? obj : nullptr;
    }
    /// A node's own transform is the node; a component's is its node's.
    static engine::Node* GetTransform(engine::Object* obj);
    /// Nodes are both transform and scene object, so this is the same as `GetTransform`.
    static engine::Node* GetScenit(engine::Object* obj) { return GetTransform(obj); }
};

/// Destruction and the existence predicates of engine objects.
struct EngineObjectUtil {
    static bool IsExist(const engine::Object* obj) { return EngineObjectExt::Exists(obj); }
    static bool IsNotExist(const engine::Object* obj) { return !EngineObjectExt::Exists(obj); }
    /// Destroys at the end of the frame when the object exists.
    static void DestroyObject(engine::Object* obj);
};

}  // namespace Qv::RDCenter
