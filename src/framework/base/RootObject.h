#pragma once

#include <typeindex>

#include "engine/core/Signal.h"
#include "engine/fields/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "framework/base/ComponentKind.h"

namespace Qv::RDCenter {

/// A persistent behaviour that finds other behaviours by type, in its own scene or the active one, and remembers
/// where it found them. It never makes the behaviours it looks for.
class RootObject : public engine::Behaviour {
public:
    static constexpr const char* kNodeName = "RootObject";
    static constexpr std::size_t kInitialCapacity = 8;

    /// The kept instance; else the first one in the loaded scenes; else a new one on a new node.
    static RootObject& Instance();

    /// A behaviour of the type on a root of an awake scene, else on a root's direct child; null for no scene.
    static engine::Behaviour* FindBehaviourInScene(const ComponentKind& type, const engine::Scene* scene);
    /// The cached behaviour while it lives; else a search of the kept objects' scene, then of the active scene.
    static engine::Behaviour* GetBehaviour(const ComponentKind& type);
    template <class T>
    static T* GetBehaviour() {
        return dynamic_cast<T*>(GetBehaviour(ComponentKind::Of<T>()));
    }

    std::size_t CachedCount() const { return typeToBehaviour.size(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnActiveSceneChanged();

    static inline engine::Handle<RootObject> instance;
    engine::OrderedMap<std::type_index, engine::Handle<engine::Behaviour>> typeToBehaviour;
};

}  // namespace Qv::RDCenter
