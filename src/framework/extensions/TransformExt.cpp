/*
 * Walks the node tree upwards through parents and downwards through children to answer questions
 * of ancestry, paths and component matches, and writes placement values back to nodes and
 * interface rectangles. Upward searches start at the parent and downward ones at the children, so
 * the starting node's own components are left out. The depth-first component searches share one
 * recursive collector, while the search by name runs breadth first over a static queue. Rectangle
 * sizes are set by solving for the size delta from the parent's size and the anchor span.
 */
#include "framework/extensions/TransformExt.h"

#include <deque>

#include "engine/ui/UiCanvas.h"
#include "framework/extensions/EngineObjectExt.h"

namespace Qv::RDCenter {

namespace {

constexpr char kPathSeparator = '/';

bool Exists(const engine::Object* object) {
    return EngineObjectExt::Exists(object);
}

/// The node's own live components of the type, in order.
void CollectOwn(const engine::Node& node, const ComponentKind& type, std::vector<engine::Component*>& out) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        engine::Component& component = node.ComponentAt(i);
        if (component.IsAlive() && type.matches(component)) out.push_back(&component);
    }
}

engine::Component* FirstOwn(const engine::Node& node, const ComponentKind& type) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        engine::Component& component = node.ComponentAt(i);
        if (component.IsAlive() && type.matches(component)) return &component;
    }
    return nullptr;
}

/// Depth first from `node`, itself included; inactive trees only with `includeInactive`. Stops after the first
/// match when `firstOnly`.
bool CollectInTree(const engine::Node& node, const ComponentKind& type, bool includeInactive, bool firstOnly,
                   std::vector<engine::Component*>& out) {
    // Returning here prunes the whole subtree, not just this node's own components.
    if (!node.IsAlive() || (!includeInactive && !node.ActiveInTree())) return false;
    const std::size_t before = out.size();
    CollectOwn(node, type, out);
    if (firstOnly && out.size() > before) {
        // CollectOwn may have added several matches from this node; only the first is kept. With 2
        // entries before and 5 after, the list is cut back to 3.
        out.resize(before + 1);
        return true;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        // A match below ends the walk only with `firstOnly`; otherwise the remaining siblings must
        // still be collected.
        if (CollectInTree(node.Child(i), type, includeInactive, firstOnly, out) && firstOnly) return true;
    }
    return out.size() > before;
}

// The queue lives for the whole program and is shared by all calls, so a search must not start
// while another is running.
std::deque<engine::Node*>& SharedQueue() {
    static std::deque<engine::Node*> s_queue_FindDeepChild;
    return s_queue_FindDeepChild;
}

void EnqueueChildren(const engine::Node& node, std::deque<engine::Node*>& queue) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) queue.push_back(&node.Child(i));
}

glm::vec2 AnchorSpan(const engine::UiRect& rect) {
    return rect.anchorMax - rect.anchorMin;
}

}  // namespace

bool TransformExt::IsAncestor(const engine::Node* child, const engine::Node* ancestor) {
    if (!Exists(child) || !Exists(ancestor)) return false;
    // The walk begins at `child` itself, so a node counts as its own ancestor.
    for (const engine::Node* node = child; node; node = node->Parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

bool TransformExt::IsDescendant(const engine::Node* ancestor, const engine::Node* child) {
    return IsAncestor(child, ancestor);
}

engine::Node* TransformExt::GetTopAncestor(engine::Node* child) {
    if (!Exists(child)) return nullptr;
    return &child->Root();
}

std::optional<std::string> TransformExt::GetPathInHierarchy(const engine::Node* xf, const engine::Node* root) {
    if (!Exists(xf)) return std::nullopt;
    if (root == xf) return std::string();
    std::vector<const engine::Node*> line;
    const engine::Node* node = xf;
    // Collects names from the bottom up, stopping before `root`. For A/B/C with root A the line
    // holds C, B and the result is "B/C"; with no root it is "A/B/C".
    for (; node && node != root; node = node->Parent()) line.push_back(node);
    // The climb ran past the top without meeting `root`, so there is no path relative to it.
    if (root && node != root) return std::nullopt;
    std::string path;
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        if (!path.empty()) path += kPathSeparator;
        path += (*it)->Name();
    }
    return path;
}

engine::Component* TransformExt::GetComponentOfParent(const engine::Node* xf, const ComponentKind& type) {
    if (!Exists(xf)) return nullptr;
    for (const engine::Node* node = xf->Parent(); node; node = node->Parent()) {
        // Only this node is passed over; the climb goes on, since an ancestor above an inactive
        // node can still be active.
        if (!node->ActiveInTree()) continue;
        if (engine::Component* found = FirstOwn(*node, type)) return found;
    }
    return nullptr;
}

void TransformExt::GetComponentsOfParent(const engine::Node* xf, const ComponentKind& type, bool includeInactive,
                                         std::vector<engine::Component*>& results) {
    // Cleared before the existence test, so a missing node leaves an empty list rather than old
    // results.
    results.clear();
    if (!Exists(xf)) return;
    for (const engine::Node* node = xf->Parent(); node; node = node->Parent()) {
        if (includeInactive || node->ActiveInTree()) CollectOwn(*node, type, results);
    }
}

engine::Component* TransformExt::GetComponentOfChildren(const engine::Node* xf, const ComponentKind& type,
                                                        bool includeInactive) {
    if (!Exists(xf)) return nullptr;
    std::vector<engine::Component*> found;
    for (std::size_t i = 0; i < xf->ChildCount(); ++i) {
        // A true answer with `firstOnly` set means `found` holds exactly one entry, so front() is
        // valid.
        if (CollectInTree(xf->Child(i), type, includeInactive, true, found)) return found.front();
    }
    return nullptr;
}

void TransformExt::GetComponentsOfChildren(const engine::Node* xf, const ComponentKind& type, bool includeInactive,
                                           std::vector<engine::Component*>& results) {
    // Results are appended without clearing, unlike the parent search, so a caller reusing a list
    // must empty it first.
    if (!Exists(xf)) return;
    for (std::size_t i = 0; i < xf->ChildCount(); ++i)
        CollectInTree(xf->Child(i), type, includeInactive, false, results);
}

engine::Component* TransformExt::GetComponentOfDirectChildren(const engine::Node* xf,
                                                              const ComponentKind& componentType) {
    if (!Exists(xf)) return nullptr;
    for (std::size_t i = 0; i < xf->ChildCount(); ++i) {
        const engine::Node& child = xf->Child(i);
        // Only destroyed children are skipped; inactive ones are searched too.
        if (!child.IsAlive()) continue;
        if (engine::Component* found = FirstOwn(child, componentType)) return found;
    }
    return nullptr;
}

void TransformExt::GetComponentsOfDirectChildren(const engine::Node* xf, const ComponentKind& componentType,
                                                 std::vector<engine::Component*>& list) {
    if (!Exists(xf)) return;
    for (std::size_t i = 0; i < xf->ChildCount(); ++i) {
        const engine::Node& child = xf->Child(i);
        if (!child.IsAlive()) continue;
        // Each child gives at most one entry, its first match, even when it holds several.
        if (engine::Component* found = FirstOwn(child, componentType)) list.push_back(found);
    }
}

engine::Node* TransformExt::FindDeepChild(engine::Node* xf, std::string_view childName, bool needActive) {
    if (!Exists(xf) || childName.empty()) return nullptr;
    const bool isPath = childName.find(kPathSeparator) != std::string_view::npos;
    std::deque<engine::Node*>& queue = SharedQueue();
    queue.clear();
    for (std::size_t i = 0; i < xf->ChildCount(); ++i) {
        engine::Node& child = xf->Child(i);
        // In a path search, a child whose name does not begin the path cannot lead to the target.
        // The test is a plain text prefix, so for "Panel/Icon" a child named "Pan" is also queued
        // and is ruled out later by its children's paths.
        if (!isPath || childName.starts_with(child.Name())) queue.push_back(&child);
    }
    engine::Node* answer = nullptr;
    while (!queue.empty() && !answer) {
        engine::Node* node = queue.front();
        queue.pop_front();
        // Children are queued only when their parent is visited, so skipping a node here also
        // leaves out everything below it.
        if (!node->IsAlive() || (needActive && !node->ActiveInTree())) continue;
        if (!isPath) {
            if (node->Name() == childName) {
                answer = node;
            } else {
                EnqueueChildren(*node, queue);
            }
            continue;
        }
        // Every queued node lies below `xf`, so the path is relative to it and comparable with
        // `childName`.
        const std::string path = GetPathInHierarchy(node, xf).value_or(std::string());
        if (path == childName) {
            // Descends only while the path so far is a prefix of the target. Looking for "A/B/C",
            // node "A/B" queues its children, while "A/X" is dropped with its tree.
            answer = node;
        } else if (childName.starts_with(path)) {
            EnqueueChildren(*node, queue);
        }
    }
    // An early match leaves nodes queued; emptying the queue keeps no pointers to nodes that may
    // be destroyed before the next search.
    queue.clear();
    return answer;
}

void TransformExt::SetPositionZ(engine::Node* xf, float z, bool isLocal) {
    if (!Exists(xf)) return;
    // The position is read and written back in the same space, so the other two coordinates keep
    // their values.
    glm::vec3 position = isLocal ? xf->LocalPosition() : xf->Position();
    position.z = z;
    isLocal ? xf->SetLocalPosition(position) : xf->SetPosition(position);
}

void TransformExt::SetPositionXY(engine::Node* xf, float x, float y, bool isLocal) {
    if (!Exists(xf)) return;
    glm::vec3 position = isLocal ? xf->LocalPosition() : xf->Position();
    position.x = x;
    position.y = y;
    isLocal ? xf->SetLocalPosition(position) : xf->SetPosition(position);
}

void TransformExt::SetLocalUniformScale(engine::Node* xf, float scale) {
    if (Exists(xf)) xf->SetLocalScale(scale);
}

void TransformExt::SetLocalScaleX(engine::Node* xf, float scaleX) {
    if (!Exists(xf)) return;
    glm::vec3 scale = xf->LocalScale();
    scale.x = scaleX;
    xf->SetLocalScale(scale);
}

void TransformExt::ResetValues(engine::Node* xf) {
    if (!Exists(xf)) return;
    xf->SetLocalPosition(glm::vec3(0));
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    xf->SetLocalRotation(glm::quat(1, 0, 0, 0));
    xf->SetLocalScale(1.0f);
}

void TransformExt::CopyTransformLocalValues(engine::Node* target, const engine::Node* other) {
    if (!Exists(target) || !Exists(other)) return;
    target->SetLocalScale(other->LocalScale());
    engine::UiRect* targetRect = target->Find<engine::UiRect>();
    const engine::UiRect* otherRect = other->Find<engine::UiRect>();
    if (targetRect && otherRect) {
        // With the pivot and anchors copied first, the anchored position and size delta carry both offsets.
        targetRect->pivot = otherRect->pivot;
        targetRect->anchorMin = otherRect->anchorMin;
        targetRect->anchorMax = otherRect->anchorMax;
        targetRect->anchoredPosition = otherRect->anchoredPosition;
        targetRect->sizeDelta = otherRect->sizeDelta;
        return;
    }
    // Reached when either node lacks a rectangle; with two rectangles the local position and
    // rotation are not copied.
    target->SetLocalPosition(other->LocalPosition());
    target->SetLocalRotation(other->LocalRotation());
}

glm::vec2 TransformExt::GetRectSize(const engine::UiRect* rectXF) {
    if (!Exists(rectXF)) return glm::vec2(0);
    return rectXF->Extent();
}

glm::vec2 TransformExt::GetRectParentSize(const engine::UiRect* rectXF) {
    if (!Exists(rectXF) || !rectXF->GetNode().Parent()) return glm::vec2(0);
    const engine::Node& parent = *rectXF->GetNode().Parent();
    // A root canvas is tested before a plain rectangle, because its size is taken from BoxOf
    // rather than from a rectangle's extent.
    if (const auto* canvas = parent.Find<engine::UiCanvas>(); canvas && canvas->IsRoot()) {
        return engine::UiRect::BoxOf(parent).Size();
    }
    if (const auto* rect = parent.Find<engine::UiRect>()) return rect->Extent();
    return glm::vec2(0);
}

void TransformExt::SetRectSize(engine::UiRect* rectXF, float width, float height) {
    if (!Exists(rectXF)) return;
    const glm::vec2 parent = GetRectParentSize(rectXF);
    // A rectangle's size is the parent's size times the anchor span plus the size delta, solved
    // here for the delta. For width 300 in a parent 400 wide with anchors 0.25 and 0.75, the delta
    // is 300 - 200 = 100. Anchors must therefore be set before the size; changing them later
    // changes the resulting size.
    rectXF->sizeDelta = glm::vec2(width, height) - parent * AnchorSpan(*rectXF);
}

void TransformExt::SetRectWidth(engine::UiRect* rectXF, float width) {
    if (!Exists(rectXF)) return;
    // Touches only x, so the height's size delta stays as it was.
    rectXF->sizeDelta.x = width - GetRectParentSize(rectXF).x * AnchorSpan(*rectXF).x;
}

void TransformExt::SetRectHeight(engine::UiRect* rectXF, float height) {
    if (!Exists(rectXF)) return;
    rectXF->sizeDelta.y = height - GetRectParentSize(rectXF).y * AnchorSpan(*rectXF).y;
}

void TransformExt::SetAlignToParentRect(engine::UiRect* rectXF) {
    if (!Exists(rectXF)) return;
    // Anchors at the parent's corners give a span of 1 on both axes, so a zero size delta makes
    // the size equal to the parent's and keeps following it.
    rectXF->anchorMin = glm::vec2(0);
    rectXF->anchorMax = glm::vec2(1);
    rectXF->anchoredPosition = glm::vec2(0);
    rectXF->sizeDelta = glm::vec2(0);
}

}  // namespace Qv::RDCenter
