#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "framework/extensions/TransformExt.h"

namespace Qv::RDCenter {

/// The node functions reached from a component: searches, activity, parenting, keeping and cloning. Every function
/// takes a missing or destroyed component and then does nothing and answers null or false.
struct ComponentExt {
    static engine::Component* GetComponentOfParent(const engine::Component* cmp, const ComponentKind& type);
    static void GetComponentsOfParent(const engine::Component* cmp, const ComponentKind& type, bool includeInactive,
                                      std::vector<engine::Component*>& results);
    static engine::Component* GetComponentOfChildren(const engine::Component* cmp, const ComponentKind& type,
                                                     bool includeInactive);
    static void GetComponentsOfChildren(const engine::Component* cmp, const ComponentKind& type, bool includeInactive,
                                        std::vector<engine::Component*>& results);

    template <class T>
    static T* GetComponentOfParent(const engine::Component* cmp) {
        return TransformExt::GetComponentOfParent<T>(NodeOf(cmp));
    }
    template <class T>
    static std::vector<T*> GetComponentsOfParent(const engine::Component* cmp, bool includeInactive) {
        return TransformExt::GetComponentsOfParent<T>(NodeOf(cmp), includeInactive);
    }
    template <class T>
    static T* GetComponentOfChildren(const engine::Component* cmp, bool includeInactive) {
        return TransformExt::GetComponentOfChildren<T>(NodeOf(cmp), includeInactive);
    }
    template <class T>
    static std::vector<T*> GetComponentsOfChildren(const engine::Component* cmp, bool includeInactive) {
        return TransformExt::GetComponentsOfChildren<T>(NodeOf(cmp), includeInactive);
    }

    static void SetActive(engine::Component* cmp, bool active);
    /// In the tree when `inHierarchy`, else the node's own flag.
    static bool IsActive(const engine::Component* cmp, bool inHierarchy);
    static engine::Node* GetXFParent(const engine::Component* cmp);
    static void SetXFParent(engine::Component* cmp, engine::Node* parent, bool worldPositionStays);
    /// Keeps the whole tree of the component's node across scene loads.
    static void DontAutoDestroy(engine::Component* cmp);
    /// Copies the component's node under `newParent` (its own parent when none), keeping local values, and answers
    /// the copy's component in the same place.
    static engine::Component* CloneScenit(engine::Component* cmp, engine::Node* newParent = nullptr);
    template <class T>
    static T* CloneScenit(T* cmp, engine::Node* newParent = nullptr) {
        return dynamic_cast<T*>(CloneScenit(static_cast<engine::Component*>(cmp), newParent));
    }

private:
    static const engine::Node* NodeOf(const engine::Component* cmp);
};

}  // namespace Qv::RDCenter
