#pragma once

#include "engine/scene/Node.h"

namespace Qv::RDCenter {

/// Depths and the order of nodes in the tree.
struct TransformUtil {
    /// The nodes from `xf` up to the top, both counted: 1 for a root, 0 for a missing node.
    static int GetHierarchyLevel(const engine::Node* xf);
    /// Negative when `a` comes first in a depth-first walk of the tree, so parents sort before their children and
    /// siblings by index.
    static int CompareHierarchy(const engine::Node* a, const engine::Node* b);
    static int CompareInvertHierarchy(const engine::Node* a, const engine::Node* b) { return CompareHierarchy(b, a); }
};

}  // namespace Qv::RDCenter
