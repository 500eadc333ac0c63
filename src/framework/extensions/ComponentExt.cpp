/*
 * Lets callers holding a component work on its node without checking the component first. The
 * searches turn the component into its node, or null when it does not exist, and pass that on to
 * `TransformExt`; the other methods check for themselves and then do nothing or return a neutral
 * value.
 */
#include "framework/extensions/ComponentExt.h"

#include "framework/extensions/EngineObjectExt.h"
#include "framework/extensions/ScenitExt.h"

namespace Qv::RDCenter {

// The shared existence check of the searches and queries here; the pointer is borrowed from the
// component and must not be kept beyond the node's life.
const engine::Node* ComponentExt::NodeOf(const engine::Component* cmp) {
    return EngineObjectExt::Exists(cmp) ? &cmp->GetNode() : nullptr;
}

engine::Component* ComponentExt::GetComponentOfParent(const engine::Component* cmp, const ComponentKind& type) {
    return TransformExt::GetComponentOfParent(NodeOf(cmp), type);
}

void ComponentExt::GetComponentsOfParent(const engine::Component* cmp, const ComponentKind& type, bool includeInactive,
                                         std::vector<engine::Component*>& results) {
    TransformExt::GetComponentsOfParent(NodeOf(cmp), type, includeInactive, results);
}

engine::Component* ComponentExt::GetComponentOfChildren(const engine::Component* cmp, const ComponentKind& type,
                                                        bool includeInactive) {
    return TransformExt::GetComponentOfChildren(NodeOf(cmp), type, includeInactive);
}

void ComponentExt::GetComponentsOfChildren(const engine::Component* cmp, const ComponentKind& type,
                                           bool includeInactive, std::vector<engine::Component*>& results) {
    TransformExt::GetComponentsOfChildren(NodeOf(cmp), type, includeInactive, results);
}

void ComponentExt::SetActive(engine::Component* cmp, bool active) {
    if (EngineObjectExt::Exists(cmp)) cmp->GetNode().SetActive(active);
}

bool ComponentExt::IsActive(const engine::Component* cmp, bool inHierarchy) {
    const engine::Node* node = NodeOf(cmp);
    // A component that does not exist counts as inactive.
    if (!node) return false;
    return inHierarchy ? node->ActiveInTree() : node->ActiveSelf();
}

engine::Node* ComponentExt::GetXFParent(const engine::Component* cmp) {
    const engine::Node* node = NodeOf(cmp);
    // Null has two meanings here: the component does not exist, or its node has no parent.
    return node ? node->Parent() : nullptr;
}

void ComponentExt::SetXFParent(engine::Component* cmp, engine::Node* parent, bool worldPositionStays) {
    if (!EngineObjectExt::Exists(cmp)) return;
    const bool hasParent = EngineObjectExt::Exists(parent);
    // A parent that does not exist is passed as an empty handle, so the call still goes through
    // instead of keeping the present parent.
    cmp->GetNode().SetParent(hasParent ? engine::Handle<engine::Node>(parent) : nullptr, worldPositionStays);
}

void ComponentExt::DontAutoDestroy(engine::Component* cmp) {
    if (EngineObjectExt::Exists(cmp)) ScenitExt::DontAutoDestroy(&cmp->GetNode());
}

engine::Component* ComponentExt::CloneScenit(engine::Component* cmp, engine::Node* newParent) {
    if (!EngineObjectExt::Exists(cmp)) return nullptr;
    engine::Node& source = cmp->GetNode();
    // Without a usable new parent the copy becomes a sibling of the source.
    engine::Node* parent = EngineObjectExt::Exists(newParent) ? newParent : source.Parent();
    engine::Node* copy = ScenitUtil::CloneScenitKeepLocal(&source, parent);
    if (!copy) return nullptr;
    // A copy keeps the order of its components, so the one asked for sits at the same index.
    for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
        // The match is by address, not by type, so with two components of one type on the node the
        // second yields the copy's second. The bound on the copy's count guards the index if the
        // copy holds fewer components.
        if (&source.ComponentAt(i) == cmp && i < copy->ComponentCount()) return &copy->ComponentAt(i);
    }
    return nullptr;
}

}  // namespace Qv::RDCenter
