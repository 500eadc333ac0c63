/*
 * Hands out components and takes them back through a stack of handles. GetObject() pops the stack
 * and falls back to cloning the template, or to a bare new object when there is none;
 * ReleaseObject() resets an instance and pushes it. Handles can outlive their components, so
 * entries are checked for life when they are popped. Counting and clearing go by the children of
 * the pool's node, not by the stack.
 */
#include "framework/pool/ComponentPool.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "framework/extensions/EngineObjectExt.h"
#include "framework/extensions/ScenitExt.h"
#include "framework/extensions/TransformExt.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(ComponentPool)

namespace {

/// The component, when it still exists.
engine::Component* Live(const engine::Handle<engine::Component>& handle) {
    return EngineObjectExt::NotExistAsNull(handle.Get());
}

}  // namespace

void ComponentPool::OnCreate() {
    // Walks backwards so that erasing an entry does not shift those still to be looked at.
    for (std::size_t i = m_cacheCmp.size(); i-- > 0;) {
        engine::Component* cached = Live(m_cacheCmp[i]);
        if (!cached || &cached->GetNode() == prefabAsset.Get()) {
            m_cacheCmp.erase(m_cacheCmp.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int ComponentPool::countInactive() const {
    int count = static_cast<int>(GetNode().ChildCount());
    // A template parked under the pool is a child but no idle instance: four children including it
    // count as three.
    if (const engine::Node* prefab = prefabAsset.Get(); prefab && prefab->Parent() == &GetNode()) --count;
    return count;
}

engine::Component* ComponentPool::GetObject(engine::Node* parent, const std::optional<ComponentKind>& cmpType) {
    const engine::Handle<engine::Node> under(EngineObjectExt::NotExistAsNull(parent));
    engine::Component* component = nullptr;
    // Dead entries are popped and dropped on the way to the newest live one. cmpType plays no part
    // here; it is used for new objects only.
    while (!m_cacheCmp.empty() && !component) {
        component = Live(m_cacheCmp.back());
        m_cacheCmp.pop_back();
    }
    if (component) {
        component->GetNode().SetParent(under);
    } else {
        engine::Node* made = nullptr;
        if (prefabAsset) {
            made = ScenitUtil::CloneScenitKeepLocal(prefabAsset.Get(), under.Get());
        } else {
            const std::string name = GetNode().Name() + "(New)";
            made = ScenitUtil::NewScenit(under.Get(), &name);
        }
        if (!made) return nullptr;
        component = ScenitExt::GetOrAddComponent(made, cmpType ? *cmpType : ComponentKind::Of<engine::Behaviour>());
        if (!component) return nullptr;
    }
    // Called while a component from the cache is still inactive, so the hook can set it up before
    // activation.
    if (auto* hook = dynamic_cast<IGetFromPool*>(component)) hook->onGetFromPool(this);
    if (!component->GetNode().ActiveSelf()) component->GetNode().SetActive(true);
    return component;
}

void ComponentPool::ReleaseObject(engine::Component* component) {
    if (!EngineObjectExt::Exists(component)) return;
    if (auto* hook = dynamic_cast<IReleaseToPool*>(component)) hook->onReleaseToPool(this);
    if (!IsAlive()) {
        ScenitUtil::DestroyScenit(component);
        return;
    }
    // A component released twice is kept once, so that it is never handed out to two callers.
    const engine::Handle<engine::Component> handle(component);
    if (std::ranges::find(m_cacheCmp, handle) != m_cacheCmp.end()) return;
    engine::Node& node = component->GetNode();
    node.SetActive(false);
    node.SetParent(NodeHandle());
    // Copied after the move, so that the template's local values are what the next user finds.
    if (prefabAsset) TransformExt::CopyTransformLocalValues(&node, prefabAsset.Get());
    m_cacheCmp.push_back(handle);
}

void ComponentPool::ReleaseObject(std::any obj) {
    // any_cast matches the stored type exactly: a pointer kept as a derived class fits neither
    // branch and is ignored.
    if (engine::Component* const* component = std::any_cast<engine::Component*>(&obj)) {
        ReleaseObject(*component);
    } else if (engine::Object* const* object = std::any_cast<engine::Object*>(&obj)) {
        ReleaseObject(dynamic_cast<engine::Component*>(*object));
    }
}

void ComponentPool::ClearCache() {
    for (std::size_t i = GetNode().ChildCount(); i-- > 0;) {
        engine::Node& child = GetNode().Child(i);
        if (&child != prefabAsset.Get()) EngineObjectUtil::DestroyObject(&child);
    }
    m_cacheCmp.clear();
}

void ComponentPool::PrepareCache(int count) {
    if (!IsAlive() || !prefabAsset) return;
    // Clamped because a negative count would turn into a huge unsigned size.
    m_cacheCmp.reserve(m_cacheCmp.size() + static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        engine::Node* clone = ScenitUtil::CloneScenitKeepLocal(prefabAsset.Get(), &GetNode());
        if (!clone) return;
        engine::Behaviour* behaviour = clone->Find<engine::Behaviour>();
        clone->SetActive(false);
        m_cacheCmp.emplace_back(behaviour);
    }
}

}  // namespace Qv::RDCenter
