#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/base/TypeName.h"

namespace Qv::RDCenter {

namespace detail {
/// The active object named "Boot" that keeps managers across scene loads, made when there is none.
engine::Handle<engine::Node> BootNode();
/// Keeps the component's tree across scene loads when its object is a root of its scene.
void KeepAcrossScenes(engine::Node& node);
}  // namespace detail

/// Base of the scene-resident managers: one shared instance per type, found in the loaded scenes or made on demand
/// under the persistent "Boot" object. Later copies of a manager are kept and initialised, but never bound.
template <class T>
class StageSingleton : public engine::Behaviour {
public:
    /// The bound manager; never null. A manager whose object was destroyed is found or made afresh.
    static T& Instance();
    static T& Inst() { return Instance(); }

    /// Start-up work, called explicitly by the game; a manager must tolerate being started more than once.
    virtual void Startup() {}
    /// Release work, called only by `DestroySelf`.
    virtual void Dispose() {}

    /// Disposes, unbinds and destroys the manager's object at once.
    void DestroySelf();

    void OnCreate() final;

protected:
    /// Creation work, run on every instance, bound or not, once the binding is set.
    virtual void Init() {}

private:
    static inline engine::Handle<T> mInstance;
};

template <class T>
T& StageSingleton<T>::Instance() {
    if (T* bound = mInstance.Get()) return *bound;
    const auto found = engine::World::Current().FindAll<T>();
    if (!found.empty()) mInstance = engine::Handle<T>(found.front());
    if (!mInstance) {
        engine::Handle<engine::Node> node = engine::Node::Create(ShortTypeName<T>());
        T& made = node->Add<T>();
        mInstance = engine::Handle<T>(&made);
        node->SetParent(detail::BootNode());
    }
    return *mInstance;
}

template <class T>
void StageSingleton<T>::OnCreate() {
    T& self = static_cast<T&>(*this);
    if (!mInstance) mInstance = engine::Handle<T>(&self);
    detail::KeepAcrossScenes(GetNode());
    Init();
}

template <class T>
void StageSingleton<T>::DestroySelf() {
    Dispose();
    mInstance = {};
    engine::DestroyNow(NodeHandle());
}

}  // namespace Qv::RDCenter
