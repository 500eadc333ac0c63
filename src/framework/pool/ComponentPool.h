#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "framework/base/ComponentKind.h"
#include "framework/pool/PoolHooks.h"

namespace Qv::RDCenter {

/// Recycles components made from a template scene object. Idle components sit, inactive, under the pool object and
/// come back newest first; there is no upper limit.
class ComponentPool : public engine::Behaviour, public IObjectPool {
public:
    std::string poolName;
    /// Idle components, oldest first.
    std::vector<engine::Handle<engine::Component>> m_cacheCmp;
    /// The template cloned for new instances; may be absent.
    engine::Handle<engine::Node> prefabAsset;
    ENGINE_DERIVED_FIELDS(Behaviour, poolName, prefabAsset)

    /// Drops cache entries that are gone or are the template itself.
    void OnCreate() override;

    std::type_index objectType() const override { return typeid(engine::Component); }
    int countInactive() const;

    /// The newest idle component under `parent`, or a new object with a component of `cmpType` (a behaviour when
    /// none is given); active, and told it was handed out.
    engine::Component* GetObject(engine::Node* parent, const std::optional<ComponentKind>& cmpType);
    /// As above, as a T; null when the pooled component is no T.
    template <class T>
    T* GetObject(engine::Node* parent) {
        return dynamic_cast<T*>(GetObject(parent, ComponentKind::Of<T>()));
    }
    std::any GetObjectUntyped() override { return GetObject(nullptr, std::nullopt); }

    /// Takes the component back: told it came back, deactivated and put under the pool object. Missing or
    /// destroyed components are ignored; when the pool object is gone the component's object is destroyed.
    void ReleaseObject(engine::Component* component);
    /// Releases the component held in the variable and empties the variable.
    template <class T>
    void ReleaseAndClear(T*& component) {
        ReleaseObject(component);
        component = nullptr;
    }
    /// Releases the object when it holds a component; anything else is ignored.
    void ReleaseObject(std::any obj) override;

    /// Destroys every child of the pool object but the template.
    void ClearCache();
    /// Makes `count` idle clones of the template; only with a template.
    void PrepareCache(int count);
};

}  // namespace Qv::RDCenter
