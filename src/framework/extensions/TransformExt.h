#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/UiRect.h"
#include "framework/base/ComponentKind.h"

namespace Qv::RDCenter {

/// Functions over a node's place in the tree: ancestry, paths, component searches above and below it, a
/// breadth-first child search, and setters of its placement and of its interface rectangle. Every function takes a
/// missing or destroyed node and then does nothing and answers null, false or zero. The node itself is never
/// searched by the component searches.
struct TransformExt {
    static bool IsAncestor(const engine::Node* child, const engine::Node* ancestor);
    static bool IsDescendant(const engine::Node* ancestor, const engine::Node* child);
    static engine::Node* GetTopAncestor(engine::Node* child);
    /// Names joined by "/" from the top, or from just below `root`; empty for the root itself; none when `root` is
    /// not above `xf`.
    static std::optional<std::string> GetPathInHierarchy(const engine::Node* xf, const engine::Node* root = nullptr);

    /// The nearest match above `xf`, on active nodes.
    static engine::Component* GetComponentOfParent(const engine::Node* xf, const ComponentKind& type);
    /// Replaces the contents of `results` with all matches above `xf`, nearest first.
    static void GetComponentsOfParent(const engine::Node* xf, const ComponentKind& type, bool includeInactive,
                                      std::vector<engine::Component*>& results);
    /// The first match in each child's tree in turn, depth first.
    static engine::Component* GetComponentOfChildren(const engine::Node* xf, const ComponentKind& type,
                                                     bool includeInactive);
    /// Appends every match below `xf` to `results`.
    static void GetComponentsOfChildren(const engine::Node* xf, const ComponentKind& type, bool includeInactive,
                                        std::vector<engine::Component*>& results);
    /// The first match on a direct child's own components.
    static engine::Component* GetComponentOfDirectChildren(const engine::Node* xf, const ComponentKind& componentType);
    static void GetComponentsOfDirectChildren(const engine::Node* xf, const ComponentKind& componentType,
                                              std::vector<engine::Component*>& list);

    template <class T>
    static T* GetComponentOfParent(const engine::Node* xf) {
        return As<T>(GetComponentOfParent(xf, ComponentKind::Of<T>()));
    }
    template <class T>
    static std::vector<T*> GetComponentsOfParent(const engine::Node* xf, bool includeInactive) {
        std::vector<engine::Component*> found;
        GetComponentsOfParent(xf, ComponentKind::Of<T>(), includeInactive, found);
        return AllAs<T>(found);
    }
    template <class T>
    static T* GetComponentOfChildren(const engine::Node* xf, bool includeInactive) {
        return As<T>(GetComponentOfChildren(xf, ComponentKind::Of<T>(), includeInactive));
    }
    template <class T>
    static std::vector<T*> GetComponentsOfChildren(const engine::Node* xf, bool includeInactive) {
        std::vector<engine::Component*> found;
        GetComponentsOfChildren(xf, ComponentKind::Of<T>(), includeInactive, found);
        return AllAs<T>(found);
    }
    template <class T>
    static T* GetComponentOfDirectChildren(const engine::Node* xf) {
        return As<T>(GetComponentOfDirectChildren(xf, ComponentKind::Of<T>()));
    }
    template <class T>
    static std::vector<T*> GetComponentsOfDirectChildren(const engine::Node* xf) {
        std::vector<engine::Component*> found;
        GetComponentsOfDirectChildren(xf, ComponentKind::Of<T>(), found);
        return AllAs<T>(found);
    }

    /// Breadth first, so the shallowest match wins. A name with "/" is a path below `xf`. With `needActive`, an
    /// inactive node is skipped with its tree. Not re-entrant: it uses one shared queue.
    static engine::Node* FindDeepChild(engine::Node* xf, std::string_view childName, bool needActive);

    static void SetPositionZ(engine::Node* xf, float z, bool isLocal);
    static void SetPositionXY(engine::Node* xf, float x, float y, bool isLocal);
    static void SetLocalUniformScale(engine::Node* xf, float scale);
    static void SetLocalScaleX(engine::Node* xf, float scaleX);
    static void ResetValues(engine::Node* xf);
    /// The local scale; then the rectangle's pivot, anchors and offsets when both are interface rectangles, else
    /// the local position and rotation.
    static void CopyTransformLocalValues(engine::Node* target, const engine::Node* other);

    static glm::vec2 GetRectSize(const engine::UiRect* rectXF);
    /// (0, 0) when the parent has no rectangle.
    static glm::vec2 GetRectParentSize(const engine::UiRect* rectXF);
    /// Sets the size delta so that the rectangle gets exactly this size under its anchors.
    static void SetRectSize(engine::UiRect* rectXF, float width, float height);
    static void SetRectWidth(engine::UiRect* rectXF, float width);
    static void SetRectHeight(engine::UiRect* rectXF, float height);
    /// The rectangle fills its parent.
    static void SetAlignToParentRect(engine::UiRect* rectXF);

private:
    template <class T>
    static T* As(engine::Component* component) {
        return dynamic_cast<T*>(component);
    }
    template <class T>
    static std::vector<T*> AllAs(const std::vector<engine::Component*>& found) {
        std::vector<T*> out;
        out.reserve(found.size());
        for (engine::Component* component : found) out.push_back(dynamic_cast<T*>(component));
        return out;
    }
};

}  // namespace Qv::RDCenter
