#include "framework/extensions/TransformUtil.h"

#include "framework/extensions/EngineObjectExt.h"
#include "framework/pool/PooledCollections.h"

namespace Qv::RDCenter {

namespace {

using IndexLine = ListFromPool<int>;

/// The sibling indices from `node` up to its root, so that the back is the root's.
void PushLine(const engine::Node& node, IndexLine& line) {
    for (const engine::Node* at = &node; at; at = at->Parent()) line.push_back(at->SiblingIndex());
}

int Pop(IndexLine& line) {
    const int index = line.back();
    line.pop_back();
    return index;
}

}  // namespace

int TransformUtil::GetHierarchyLevel(const engine::Node* xf) {
    if (!EngineObjectExt::Exists(xf)) return 0;
    int level = 0;
    for (const engine::Node* node = xf; node; node = node->Parent()) ++level;
    return level;
}

int TransformUtil::CompareHierarchy(const engine::Node* a, const engine::Node* b) {
    if (a == b) return 0;
    if (a->Parent() == b->Parent()) return a->SiblingIndex() - b->SiblingIndex();
    IndexLine& lineA = *IndexLine::InstancePool().GetObject();
    IndexLine& lineB = *IndexLine::InstancePool().GetObject();
    PushLine(*a, lineA);
    PushLine(*b, lineB);
    int result = 0;
    while (!lineA.empty() && !lineB.empty()) {
        const int indexA = Pop(lineA);
        const int indexB = Pop(lineB);
        if (indexA != indexB) {
            result = indexA - indexB;
            break;
        }
    }
    // One line running out first means its node is an ancestor of the other, which comes after it.
    if (result == 0 && lineB.empty() && !lineA.empty()) result = Pop(lineA) + 1;
    if (result == 0 && lineA.empty() && !lineB.empty()) result = -(Pop(lineB) + 1);
    lineA.Dispose();
    lineB.Dispose();
    return result;
}

}  // namespace Qv::RDCenter
