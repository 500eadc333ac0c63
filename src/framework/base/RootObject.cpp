#include "framework/base/RootObject.h"

#include <vector>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/extensions/ComponentExt.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(RootObject)

namespace {

engine::Behaviour* OwnBehaviour(const engine::Node& node, const ComponentKind& type) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        engine::Component& component = node.ComponentAt(i);
        if (!component.IsAlive() || !type.matches(component)) continue;
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(&component)) return behaviour;
    }
    return nullptr;
}

}  // namespace

RootObject& RootObject::Instance() {
    if (RootObject* kept = instance.Get()) return *kept;
    const std::vector<RootObject*> found = engine::World::Current().FindAll<RootObject>();
    if (!found.empty()) {
        instance = engine::Handle<RootObject>(found.front());
        return *found.front();
    }
    engine::Handle<engine::Node> node = engine::Node::Create(kNodeName);
    RootObject& made = node->Add<RootObject>();
    instance = engine::Handle<RootObject>(&made);
    return made;
}

void RootObject::OnCreate() {
    typeToBehaviour.reserve(kInitialCapacity);
    instance = engine::Handle<RootObject>(this);
    ComponentExt::DontAutoDestroy(this);
    // Bound to this object, so it goes with it, also when the world ends after its scene manager. While the
    // behaviour is disabled the listener does nothing, as if it were not there.
    engine::World::Current().Scenes().activeChanged.Add(*this, [this](const std::string&) {
        if (IsActiveAndEnabled()) OnActiveSceneChanged();
    });
}

void RootObject::OnDestroy() {
    if (instance.Get() == this) instance = {};
    typeToBehaviour.clear();
}

void RootObject::OnActiveSceneChanged() {
    if (typeToBehaviour.empty()) return;
    std::vector<std::type_index> keys;
    for (const auto& [type, behaviour] : typeToBehaviour) keys.push_back(type);
    for (const std::type_index& type : keys) {
        if (!typeToBehaviour.at(type)) typeToBehaviour.erase(type);
    }
}

engine::Behaviour* RootObject::FindBehaviourInScene(const ComponentKind& type, const engine::Scene* scene) {
    if (!scene || !scene->IsAwake()) return nullptr;
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
        if (engine::Behaviour* found = OwnBehaviour(scene->RootAt(i), type)) return found;
    }
    // Only one level below the roots: managers sit on the roots or right under them.
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
        const engine::Node& root = scene->RootAt(i);
        for (std::size_t j = 0; j < root.ChildCount(); ++j) {
            if (engine::Behaviour* found = OwnBehaviour(root.Child(j), type)) return found;
        }
    }
    return nullptr;
}

engine::Behaviour* RootObject::GetBehaviour(const ComponentKind& type) {
    RootObject& self = Instance();
    auto& cache = self.typeToBehaviour;
    if (const auto it = cache.find(type.type); it != cache.end()) {
        if (engine::Behaviour* cached = it->second.Get()) return cached;
        cache.erase(it);
    }
    const engine::Scene* ownScene = self.GetNode().Root().GetScene();
    engine::Behaviour* found = FindBehaviourInScene(type, ownScene);
    const engine::Scene* active = &engine::World::Current().ActiveScene();
    if (!found && active != ownScene) found = FindBehaviourInScene(type, active);
    if (found) {
        cache[type.type] = engine::Handle<engine::Behaviour>(found);
    } else {
        cache.erase(type.type);
    }
    return found;
}

}  // namespace Qv::RDCenter
