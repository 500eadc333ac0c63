/*
 * Looks up, adds and removes components on one node, and makes, copies and destroys whole nodes.
 * Lookups share one scan for the first live match, so adding and removing agree on which component
 * they mean. Pointers are tested for existence before use, and a missing parent means the new or
 * copied node gets none.
 */
#include "framework/extensions/ScenitExt.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "framework/extensions/EngineObjectExt.h"

namespace Qv::RDCenter {

namespace {

// Dead components still listed on the node are passed over, so a destroyed match never hides a
// live one behind it.
engine::Component* FirstOfKind(const engine::Node& node, const ComponentKind& type) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        engine::Component& component = node.ComponentAt(i);
        if (component.IsAlive() && type.matches(component)) return &component;
    }
    return nullptr;
}

}  // namespace

engine::Component* ScenitExt::GetOrAddComponent(engine::Node* go, const ComponentKind& type) {
    if (!EngineObjectExt::Exists(go)) return nullptr;
    if (engine::Component* found = FirstOfKind(*go, type)) return found;
    // A kind without an add function can be found but not created, so the answer is then null.
    return type.add ? type.add(*go) : nullptr;
}

bool ScenitExt::RemoveComponent(engine::Node* go, const ComponentKind& type) {
    if (!EngineObjectExt::Exists(go)) return false;
    engine::Component* found = FirstOfKind(*go, type);
    if (!found) return false;
    engine::Destroy(engine::Handle<engine::Object>(found));
    return true;
}

void ScenitExt::DontAutoDestroy(engine::Node* go) {
    if (EngineObjectExt::Exists(go)) go->Root().KeepAcrossScenes();
}

engine::Node* ScenitUtil::NewScenit(engine::Node* parent, const std::string* rename,
                                    std::initializer_list<ComponentKind> components) {
    const bool hasParent = EngineObjectExt::Exists(parent);
    engine::Handle<engine::Node> made = engine::Node::Create(
        rename ? *rename : kDefaultName, hasParent ? engine::Handle<engine::Node>(parent) : nullptr);
    for (const ComponentKind& kind : components) {
        // Components are added in list order; kinds that cannot be added are skipped without a
        // report.
        if (kind.add) kind.add(*made);
    }
    return made.Get();
}

engine::Node* ScenitUtil::CloneScenitKeepLocal(const engine::Node* template_, engine::Node* parent) {
    if (!EngineObjectExt::Exists(template_)) return nullptr;
    // A failed copy is logged and becomes null, so callers must test the result.
    try {
        const bool hasParent = EngineObjectExt::Exists(parent);
        return engine::Clone(*template_, hasParent ? engine::Handle<engine::Node>(parent) : nullptr).Get();
    } catch (const std::exception& error) {
        engine::LogError("cannot copy {}: {}", template_->Name(), error.what());
        return nullptr;
    }
}

void ScenitUtil::DestroyScenit(engine::Node* go) {
    EngineObjectUtil::DestroyObject(go);
}

void ScenitUtil::DestroyScenit(engine::Component* cmp) {
    // The target is the component's node, not the component alone.
    if (EngineObjectExt::Exists(cmp)) EngineObjectUtil::DestroyObject(&cmp->GetNode());
}

engine::Node* ScenitUtil::InstantiatePrefab(engine::Node*, const engine::Node*, const std::string*) {
    return nullptr;
}

}  // namespace Qv::RDCenter
