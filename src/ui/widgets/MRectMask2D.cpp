/*
 * Keeps a rectangular clip on its node and works out, in every late update, the screen rectangle
 * where the enabled clips on the node and its ancestors overlap. A separate clip component does
 * the cutting; it is added on creation and switched on and off with this one. The same pass first
 * tells an observer about moved corners. The list of clips is gathered again only when a flag asks
 * for it, which activation, a new parent or a caller can set.
 */
#include "ui/widgets/MRectMask2D.h"

#include <algorithm>
#include <limits>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(MRectMask2D)

namespace {

// Corners closer than this (squared, in world units) have not moved.
constexpr float kMovedSquared = 1e-10f;

glm::vec4 ScreenBoundsOf(const engine::Node& node) {
    const engine::UiSystem* system = engine::UiSystem::Current();
    const engine::UiBox box = engine::UiRect::BoxOf(node);
    if (!system) return {box.min.x, box.min.y, box.max.x, box.max.y};
    // All four corners are projected because under rotation any of them can be the leftmost,
    // lowest and so on; two opposite ones would not bound the box.
    const glm::vec2 corners[] = {box.min, {box.min.x, box.max.y}, box.max, {box.max.x, box.min.y}};
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const glm::vec2 corner : corners) {
        const glm::vec2 screen = system->LocalToScreen(node, corner);
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    return {low.x, low.y, high.x, high.y};
}

}  // namespace

engine::ClipMask* MRectMask2D::OwnClip() const {
    return GetNode().Find<engine::ClipMask>();
}

void MRectMask2D::OnCreate() {
    // The clip itself is the interface's: it cuts every quad below this node, those added later included.
    if (!OwnClip()) GetNode().Add<engine::ClipMask>();
}

void MRectMask2D::OnEnable() {
    if (engine::ClipMask* clip = OwnClip()) clip->SetEnabled(true);
    m_IsRecalculateClipRect = true;
}

void MRectMask2D::OnDisable() {
    ClearMask();
}

void MRectMask2D::OnDestroy() {
    ClearMask();
}

void MRectMask2D::ClearMask() {
    m_IsRecalculateClipRect = false;
    if (engine::ClipMask* clip = OwnClip()) clip->SetEnabled(false);
    _clipRect = glm::vec4(0);
}

MRectMask2D::Corners MRectMask2D::WorldCorners() const {
    const engine::UiBox box = engine::UiRect::BoxOf(GetNode());
    const engine::Node& node = GetNode();
    return {node.TransformPoint({box.min, 0}), node.TransformPoint({box.min.x, box.max.y, 0}),
            node.TransformPoint({box.max, 0}), node.TransformPoint({box.max.x, box.min.y, 0})};
}

void MRectMask2D::PerformClipping() {
    // This notices a change of the direct parent only; after a change higher up,
    // RecalculateClipRect asks for a new list.
    if (GetNode().Parent() != _seenParent) {
        _seenParent = GetNode().Parent();
        m_IsRecalculateClipRect = true;
    }
    if (mRectRefshAction) {
        const Corners corners = WorldCorners();
        // With no earlier corners to compare, the first pass that has an observer reports them.
        bool moved = !tempPositions;
        for (std::size_t i = 0; !moved && i < corners.size(); ++i) {
            const glm::vec3 step = corners[i] - (*tempPositions)[i];
            moved = glm::dot(step, step) >= kMovedSquared;
        }
        tempPositions = corners;
        if (moved) mRectRefshAction(corners);
    }
    if (m_IsRecalculateClipRect) {
        m_RectMaskList.clear();
        for (engine::Node* node = &GetNode(); node; node = node->Parent()) {
            auto* clip = node->Find<engine::ClipMask>();
            if (clip && clip->IsActiveAndEnabled()) m_RectMaskList.emplace_back(clip);
        }
        m_IsRecalculateClipRect = false;
    }
    bool first = true;
    glm::vec4 overlap{0};
    for (const engine::Handle<engine::ClipMask>& clip : m_RectMaskList) {
        // The list can be older than this pass, so clips destroyed or disabled since it was
        // gathered are left out here.
        if (!clip || !clip->IsActiveAndEnabled()) continue;
        const glm::vec4 bounds = ScreenBoundsOf(clip->GetNode());
        // The larger left and top and the smaller right and bottom win: (0, 0, 100, 100) with (50,
        // 20, 200, 80) gives (50, 20, 100, 80).
        overlap = first ? bounds
                        : glm::vec4(std::max(overlap.x, bounds.x), std::max(overlap.y, bounds.y),
                                    std::min(overlap.z, bounds.z), std::min(overlap.w, bounds.w));
        first = false;
    }
    // Rectangles apart from each other come out inverted, for example left 60 and right 40, and
    // are stored as zero.
    if (overlap.z < overlap.x || overlap.w < overlap.y) overlap = glm::vec4(0);
    _clipRect = overlap;
}

void MRectMask2D::OnLateUpdate() {
    PerformClipping();
}
