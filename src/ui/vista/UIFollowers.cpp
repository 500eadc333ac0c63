/*
 * Places interface rectangles over something else on screen: the box of a 3D object, another
 * interface rectangle or a world point. The box followers share one path, in which DoGetTargetBox
 * supplies a centre and three half axes, and UpdateRect projects the eight corners through the
 * main camera and turns their screen bounds into offsets in the parent. Those offsets count from
 * the parent's middle, which relies on the anchors being centred in OnCreate. A routine drives the
 * box followers, started by enabling them or giving them a target, while the other two update in
 * OnUpdate as long as `keepFollowing` is set.
 */
#include "ui/vista/UIFollowers.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/physics/SceneBodies.h"
#include "engine/render/MeshData.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/extensions/TransformExt.h"
#include "framework/render/CameraUtil.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(BoxUIFollower)
ENGINE_COMPONENT(ColliderUIFollower)
ENGINE_COMPONENT(MeshUIFollower)
ENGINE_COMPONENT(RendererUIFollower)
ENGINE_COMPONENT(UIRectUIFollower)
ENGINE_COMPONENT(WorldPosUIFollower)

namespace {

// Extents are half sizes. The type carries boxes in local and in world space alike, so the caller
// must know which one it holds.
struct LocalBox {
    glm::vec3 centre{0};
    glm::vec3 extents{0};
};

/// The box of a baked mesh in its own space, read once per mesh; none when it cannot be read.
std::optional<LocalBox> MeshBox(const std::string& model) {
    // Shared by all followers and kept until the program ends. A failed read is stored as an empty
    // entry too, so a bad mesh is logged once instead of being read again every frame.
    static std::unordered_map<std::string, std::optional<LocalBox>> cache;
    if (const auto found = cache.find(model); found != cache.end()) return found->second;
    std::optional<LocalBox> box;
    try {
        const engine::MeshData mesh = engine::ReadMeshFile(engine::ContentPath("models/" + model + ".mesh").string());
        box = LocalBox{(mesh.boundsMin + mesh.boundsMax) * 0.5f, (mesh.boundsMax - mesh.boundsMin) * 0.5f};
    } catch (const std::runtime_error& error) {
        engine::LogError("{}", error.what());
    }
    return cache[model] = box;
}

/// A local box seen along the world's axes.
LocalBox WorldBoundsOf(const engine::Node& node, const LocalBox& local) {
    const glm::mat4 m = node.WorldMatrix();
    const glm::vec3 centre = glm::vec3(m * glm::vec4(local.centre, 1));
    glm::vec3 extents(0);
    // Each matrix column is a local axis in world space, scale included; summing their absolute
    // values gives the smallest world-aligned box around the turned one. Extents (2, 1, 1) turned
    // 90 degrees about y become (1, 1, 2).
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(glm::vec3(m[axis])) * local.extents[axis];
    return {centre, extents};
}

/// The world box of what a renderer draws; none for a component that draws nothing of known size.
std::optional<LocalBox> RendererBounds(engine::Component* target) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(target)) {
        // A sprite's bounds are used as world bounds without a transform, whereas a mesh box is
        // local and has to go through the node's matrix.
        const engine::WorldBounds bounds = sprite->Bounds();
        return LocalBox{bounds.centre, bounds.extents};
    }
    if (auto* model = dynamic_cast<engine::ModelRenderer*>(target)) {
        if (const auto box = MeshBox(model->model)) return WorldBoundsOf(model->GetNode(), *box);
    }
    return std::nullopt;
}

bool IsRenderer(const engine::Component* target) {
    return dynamic_cast<const engine::SpriteRenderer*>(target) || dynamic_cast<const engine::ModelRenderer*>(target);
}

engine::Component* FirstRenderer(engine::Node& node) {
    // A sprite takes precedence when the node has both kinds.
    if (auto* sprite = node.Find<engine::SpriteRenderer>()) return sprite;
    return node.Find<engine::ModelRenderer>();
}

/// Converts a screen point into the parent's local space, through the canvas the user-interface camera draws.
std::optional<glm::vec2> ScreenToParent(const engine::Node& parent, glm::vec2 screen) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return std::nullopt;
    return ui->ScreenToLocal(parent, screen);
}

/// Anchors and pivot at the centre, so that offsets are measured from the middle of the parent.
void CentreRect(engine::UiRect* rect) {
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
}

/// A point of the parent's local space as an offset from the middle of the parent, where a centred rectangle's
/// offsets start: a canvas counts from its lower left corner, other rectangles from their pivot.
glm::vec2 FromParentMiddle(const engine::Node& parent, glm::vec2 local) {
    // On a canvas of 1920 by 1080 counted from its lower left corner, (1000, 600) becomes (40,
    // 60).
    return local - engine::UiRect::BoxOf(parent).At({0.5f, 0.5f});
}

}  // namespace

// ---- Box followers ----

void BoxUIFollower::OnCreate() {
    // UpdateRect writes its offsets for centred anchors; moving the anchors afterwards would
    // displace the rectangle.
    CentreRect(rectXF());
}

// Tests the given component itself, not others on its node. The kind comes from the virtual
// GetSupportTargetType, so the derived followers need no override of their own.
bool BoxUIFollower::CanFollowTarget(engine::Component* target) const {
    if (!target) return false;
    switch (GetSupportTargetType()) {
        case FollowTargetKind::Any:
            return true;
        case FollowTargetKind::Collider:
            return dynamic_cast<engine::Collider*>(target) != nullptr;
        case FollowTargetKind::Mesh:
            return dynamic_cast<engine::ModelRenderer*>(target) != nullptr;
        case FollowTargetKind::Renderer:
            return IsRenderer(target);
        case FollowTargetKind::RectTransform:
            return dynamic_cast<engine::UiRect*>(target) != nullptr;
    }
    return false;
}

// Stores the target without asking CanFollowTarget. Null does not stop a running routine: its
// updates fail and the rectangle stays where it was. A new target restarts the count of frames.
void BoxUIFollower::SetFollowTarget(engine::Component* target) {
    m_WorldTarget = engine::Handle<engine::Component>(target);
    if (target) DoStartFollowing();
}

bool BoxUIFollower::DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward) {
    if (!m_WorldTarget) {
        center = right = up = forward = glm::vec3(0);
        return false;
    }
    const glm::mat4 m = m_WorldTarget->GetNode().WorldMatrix();
    center = glm::vec3(m * glm::vec4(m_TargetCenter, 1));
    // The columns keep the node's rotation and scale, so these are half axes and not unit
    // directions: an extent of 0.5 on a node scaled by 2 gives a length of 1.
    right = glm::vec3(m[0]) * m_TargetExtends.x;
    up = glm::vec3(m[1]) * m_TargetExtends.y;
    forward = glm::vec3(m[2]) * m_TargetExtends.z;
    return true;
}

// Reads the target's position, so a caller must first have found its component through
// `m_WorldTarget`. The stored centre is an offset along the world's axes, unlike the local centre
// that the base DoGetTargetBox expects.
void BoxUIFollower::WorldAlignedBox(const glm::vec3& boundsCentre, const glm::vec3& boundsExtents, glm::vec3& center,
                                    glm::vec3& right, glm::vec3& up, glm::vec3& forward) {
    center = boundsCentre;
    right = {boundsExtents.x, 0, 0};
    up = {0, boundsExtents.y, 0};
    forward = {0, 0, boundsExtents.z};
    m_TargetCenter = boundsCentre - m_WorldTarget->GetNode().Position();
    m_TargetExtends = boundsExtents;
}

bool BoxUIFollower::UpdateRect() {
    engine::SceneCamera* main = CameraUtil::mainCamera();
    engine::Node* parent = parentRectXF();
    engine::UiRect* rect = rectXF();
    if (!main || !parent || !rect || !uiCamera()) return false;
    glm::vec3 center, right, up, forward;
    if (!DoGetTargetBox(center, right, up, forward)) return false;
    // Each bit of the index picks the sign of one axis: corner 5 is +right, -up, +forward.
    for (int corner = 0; corner < 8; ++corner)
        _targetCorners[static_cast<std::size_t>(corner)] =
            center + (corner & 1 ? right : -right) + (corner & 2 ? up : -up) + (corner & 4 ? forward : -forward);
    // Starting from opposite infinities lets the first corner set both bounds.
    glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const glm::vec3& corner : _targetCorners) {
        const glm::vec2 screen = glm::vec2(main->WorldToScreen(corner + m_WorldOffset));
        lo = glm::min(lo, screen);
        hi = glm::max(hi, screen);
    }
    // Both corners must convert before any offset is written, so a failure leaves the rectangle as
    // it was.
    const auto a = ScreenToParent(*parent, lo);
    if (!a) return false;
    const auto b = ScreenToParent(*parent, hi);
    if (!b) return false;
    // The screen grows downwards and the interface upwards: order the two corners again in local space.
    _localPoints = {glm::min(*a, *b), glm::max(*a, *b)};
    // The screen offset is added after the conversion, so it counts in the parent's units with y
    // up. The outline grows every side: a width of 4 makes the rectangle 8 wider.
    RectXFGeometry::SetOffsetMin(*rect, m_ScreenOffset + FromParentMiddle(*parent, _localPoints[0]) - m_OutlineSize);
    RectXFGeometry::SetOffsetMax(*rect, m_ScreenOffset + FromParentMiddle(*parent, _localPoints[1]) + m_OutlineSize);
    // Counts successful placements only.
    ++updates_;
    return true;
}

void BoxUIFollower::StopFollowing() {
    if (_following) StopRoutine(*_following);
    _following.reset();
}

void BoxUIFollower::DoStartFollowing() {
    // Stopping first keeps two routines from moving the same rectangle.
    StopFollowing();
    // The single update needs no routine, so it runs even while the component is disabled.
    if (frameFollowing == 0) {
        UpdateRect();
        return;
    }
    // No routine is started on an inactive object; OnEnable comes back here when a target is set.
    if (!GetNode().ActiveInTree() || !Enabled()) return;
    // Follow waits at least one frame before it can end, since zero was dealt with above, so its
    // final reset cannot come before this assignment.
    _following = StartRoutine(Follow());
}

engine::Routine BoxUIFollower::Follow() {
    // A failed update still counts as a try: the rectangle stays where it was for that frame.
    for (int done = 0;; ++done) {
        // Read again on every pass, so a change takes effect while following. With 2, updates
        // happen at counts 0 and 1 and the loop ends on the next frame; any negative value goes on
        // until stopped.
        if (frameFollowing >= 0 && done >= frameFollowing) break;
        UpdateRect();
        co_await engine::NextFrame();
    }
    // Forgets the finished routine, so that StopFollowing does not try to stop it.
    _following.reset();
}

void BoxUIFollower::OnEnable() {
    if (m_WorldTarget) DoStartFollowing();
}

void BoxUIFollower::OnDisable() {
    StopFollowing();
}

engine::Collider* ColliderUIFollower::colliderTarget() const {
    return dynamic_cast<engine::Collider*>(m_WorldTarget.Get());
}

// Looks for a collider on the target's node, so any component of the object will do. Unlike
// SetFollowTarget it starts nothing: a running routine picks up the change, otherwise
// DoStartFollowing or an enable is needed. The mesh and renderer setters work the same way.
void ColliderUIFollower::setColliderTarget(engine::Component* target) {
    engine::Collider* found = target ? target->GetNode().Find<engine::Collider>() : nullptr;
    m_WorldTarget = engine::Handle<engine::Component>(found);
}

bool ColliderUIFollower::DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward) {
    engine::Collider* collider = colliderTarget();
    if (!collider) return BoxUIFollower::DoGetTargetBox(center, right, up, forward);
    // The simple shapes overwrite the configured centre and extents with local values, and the
    // base method then applies the node's matrix. A capsule of radius 0.5 and height 2 gives
    // extents (0.5, 1, 0.5).
    switch (collider->shape) {
        case engine::Collider::Shape::Sphere:
            m_TargetCenter = collider->center;
            m_TargetExtends = glm::vec3(collider->radius);
            break;
        case engine::Collider::Shape::Box:
            m_TargetCenter = collider->center;
            m_TargetExtends = collider->size * 0.5f;
            break;
        case engine::Collider::Shape::Capsule:
            // Upright along the local y axis, whichever way the capsule lies.
            m_TargetCenter = collider->center;
            m_TargetExtends = {collider->radius, collider->height / 2, collider->radius};
            break;
        default: {
            // The world box is already transformed, so this case returns directly; passing it
            // through the base method would apply the node's matrix twice.
            const auto box = MeshBox(collider->model);
            if (!box) return false;
            const LocalBox world = WorldBoundsOf(collider->GetNode(), *box);
            WorldAlignedBox(world.centre, world.extents, center, right, up, forward);
            return true;
        }
    }
    return BoxUIFollower::DoGetTargetBox(center, right, up, forward);
}

engine::ModelRenderer* MeshUIFollower::meshFilterTarget() const {
    return dynamic_cast<engine::ModelRenderer*>(m_WorldTarget.Get());
}

void MeshUIFollower::setMeshFilterTarget(engine::Component* target) {
    engine::ModelRenderer* found = target ? target->GetNode().Find<engine::ModelRenderer>() : nullptr;
    m_WorldTarget = engine::Handle<engine::Component>(found);
}

// The box stays in the model's space and turns with it, so it can fit a rotated model more closely
// than the world-aligned box of RendererUIFollower. If the mesh cannot be read, the centre and
// extents already held are used.
bool MeshUIFollower::DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward) {
    if (engine::ModelRenderer* mesh = meshFilterTarget()) {
        if (const auto box = MeshBox(mesh->model)) {
            m_TargetCenter = box->centre;
            m_TargetExtends = box->extents;
        }
    }
    return BoxUIFollower::DoGetTargetBox(center, right, up, forward);
}

engine::Component* RendererUIFollower::rendererTarget() const {
    return IsRenderer(m_WorldTarget.Get()) ? m_WorldTarget.Get() : nullptr;
}

void RendererUIFollower::setRendererTarget(engine::Component* target) {
    m_WorldTarget = engine::Handle<engine::Component>(target ? FirstRenderer(target->GetNode()) : nullptr);
}

bool RendererUIFollower::DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward) {
    if (engine::Component* renderer = rendererTarget()) {
        const auto bounds = RendererBounds(renderer);
        // A renderer without known bounds fails the update, while a target that is no renderer
        // falls through to the configured box below.
        if (!bounds) return false;
        WorldAlignedBox(bounds->centre, bounds->extents, center, right, up, forward);
        return true;
    }
    return BoxUIFollower::DoGetTargetBox(center, right, up, forward);
}

// ---- Rectangle follower ----

void UIRectUIFollower::OnCreate() {
    CentreRect(rectXF());
}

bool UIRectUIFollower::CanFollowTarget(engine::Component* target) const {
    if (!target) return false;
    return dynamic_cast<engine::UiRect*>(target) || target->GetNode().Find<engine::UiRect>();
}

// Null is ignored and the old target stays, unlike in BoxUIFollower. With `keepFollowing` the
// placement is left to the next OnUpdate.
void UIRectUIFollower::SetFollowTarget(engine::Component* target) {
    if (!target) return;
    auto* rect = dynamic_cast<engine::UiRect*>(target);
    if (!rect) rect = target->GetNode().Find<engine::UiRect>();
    m_RectXFTarget = engine::Handle<engine::UiRect>(rect);
    if (!keepFollowing) UpdateRect();
}

engine::Component* UIRectUIFollower::GetFollowTarget() const {
    return m_RectXFTarget.Get();
}

bool UIRectUIFollower::UpdateRect() {
    engine::Node* parent = parentRectXF();
    engine::UiRect* rect = rectXF();
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!m_RectXFTarget || !CameraUtil::mainCamera() || !uiCamera() || !parent || !rect || !ui) return false;
    const engine::UiBox& r = m_RectXFTarget->Box();
    // The offset is added before the conversion, so it is measured in the target's own space and
    // scales with it.
    _targetCorners = {glm::vec3(r.min + m_TargetOffset, 0), glm::vec3(r.max + m_TargetOffset, 0)};
    for (std::size_t i = 0; i < 2; ++i) {
        // The canvas carries the target's corner to the screen; the parent's plane takes it back.
        const glm::vec2 screen = ui->LocalToScreen(m_RectXFTarget->GetNode(), glm::vec2(_targetCorners[i]));
        const auto local = ui->ScreenToLocal(*parent, screen);
        if (!local) return false;
        _localPoints[i] = *local;
    }
    // The parent may be turned or mirrored relative to the target, so the converted corners are
    // put in order again.
    const glm::vec2 lo = glm::min(_localPoints[0], _localPoints[1]);
    const glm::vec2 hi = glm::max(_localPoints[0], _localPoints[1]);
    if (changePosition) {
        RectXFGeometry::SetOffsetMin(*rect, FromParentMiddle(*parent, lo) - m_OutlineSize);
        RectXFGeometry::SetOffsetMax(*rect, FromParentMiddle(*parent, hi) + m_OutlineSize);
    } else {
        // Only the size follows here: a target of 200 by 50 in the parent's space with an outline
        // of (4, 4) gives 208 by 58.
        const glm::vec2 size = hi - lo + 2.0f * m_OutlineSize;
        TransformExt::SetRectSize(rect, size.x, size.y);
    }
    return true;
}

void UIRectUIFollower::OnUpdate() {
    if (keepFollowing) UpdateRect();
}

// ---- World position follower ----

void WorldPosUIFollower::SetWorldTarget(engine::Handle<engine::Node> target) {
    m_WorldTarget = target;
    if (target && !keepFollowing) UpdatePosition(target->Position());
}

void WorldPosUIFollower::UpdatePosition(glm::vec3 targetPos) {
    engine::SceneCamera* main = CameraUtil::mainCamera();
    engine::Node* parent = parentRectXF();
    if (!main || !uiCamera() || !parent) return;
    // Added before the conversion, so the offset is in pixels and a positive y moves the point
    // down the screen.
    const glm::vec2 screen = glm::vec2(main->WorldToScreen(targetPos + m_WorldOffset)) + m_ScreenOffset;
    const auto local = ScreenToParent(*parent, screen);
    if (!local) return;
    TransformExt::SetPositionXY(&GetNode(), local->x, local->y, true);
    // A laid-out rectangle takes its place from its anchored position: move that too, so the layout keeps it.
    if (engine::UiRect* rect = rectXF()) {
        const engine::UiBox parentBox = engine::UiRect::BoxOf(*parent);
        const glm::vec2 low = parentBox.At(rect->anchorMin), high = parentBox.At(rect->anchorMax);
        // The anchored position is measured from the pivot's place between the two anchors. With
        // anchors (0, 0) and (1, 1), a centred pivot and a parent box from (0, 0) to (1920, 1080),
        // that place is (960, 540), so a local point of (1000, 600) gives (40, 60).
        rect->anchoredPosition = *local - (low + (high - low) * rect->pivot);
    }
}

void WorldPosUIFollower::OnUpdate() {
    // A target that is gone leaves the rectangle at its last place.
    if (keepFollowing && m_WorldTarget) UpdatePosition(m_WorldTarget->Position());
}

}  // namespace Qv::RDCenter::Vista
