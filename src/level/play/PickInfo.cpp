/*
 * Lets a pickup be raised and released by the player and thrown about the box by the fan push.
 * Start records the resting scale, and both the raise and the release work from it. It also
 * registers for the push, which starts a timed flight on the physics steps; the flight and the
 * wall contacts share one throw direction, drawn at random and mirrored at the walls. Renderers
 * and colliders are collected on first need and reused by the outline, shadow and trigger
 * switches.
 */
#include "level/play/PickInfo.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/render/SelectionManage.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "level/core/Puppet.h"
#include "level/play/LevelLinks.h"
#include "level/play/SceneManger.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PickInfo)

namespace {
constexpr float kGooseHandleUpRatio = 1.05f;
constexpr float kRaiseStep = 0.1f;
constexpr float kFlightSeconds = 2;
constexpr float kUpPush = 0.1f;
constexpr float kStalledSpeed = 0.05f;
constexpr float kMaxTurnDegrees = 350;

void SetExcluded(engine::RigidBody& body, engine::LayerMask layers) {
    if (auto* physics = engine::PhysicsSystem::Current()) physics->GetWorld().SetExcludedLayers(body.Id(), layers);
}

/// The pickup's renderers that are still there, as the outline takes them.
std::vector<engine::ModelRenderer*> Live(const std::vector<engine::Handle<engine::ModelRenderer>>& renderers) {
    std::vector<engine::ModelRenderer*> live;
    for (const auto& renderer : renderers) {
        if (renderer) live.push_back(renderer.Get());
    }
    return live;
}
}  // namespace

void PickInfo::Start() {
    if (!rigidbodyThis) {
        // A body assigned in the scene is kept; the node's own is only the fallback.
        if (auto* body = GetNode().Find<engine::RigidBody>()) rigidbodyThis = body;
    }
    // The listener holds a handle instead of a bare pointer, so a push that comes after the pickup
    // is gone does nothing.
    explosionListener_ =
        LevelLinks::ListenToFanPush([self = engine::Handle<PickInfo>(this)](float force, glm::vec3 pos, float radius) {
            if (self) self->ExplosionForce(force, pos, radius);
        });
    if (LevelLinks::LevelKind() == LevelLinks::Goose) handleUpRatio = kGooseHandleUpRatio;
    // This has to be read before the first raise. HandleUp and HandleLease both start from it, so
    // repeated presses cannot make the pickup grow bit by bit.
    defaultScale = GetNode().LocalScale();
    if (rigidbodyThis) {
        defaultAngleDrag = rigidbodyThis->angularDamping;
        defaultDrag = rigidbodyThis->linearDamping;
        defaultMass = rigidbodyThis->mass;
    }
}

void PickInfo::OnDestroy() {
    LevelLinks::StopListeningToFanPush(explosionListener_);
    explosionListener_ = 0;
    // The outline is handed this pickup's renderers, so they are taken out before they go.
    DisShowShappeLine();
}

void PickInfo::HandleUp(bool playSounds, bool /*hadTremble*/, bool needShapeLine) {
    // Further presses are ignored until HandleLease clears the flag; otherwise each would restart
    // the raise and repeat the click.
    if (handling) return;
    handling = true;
    if (needShapeLine) ShowShappeLine();
    StopRoutine(cacheScaleAndHandleUpCor);
    cacheScaleAndHandleUpCor = StartRoutine(HandleUpRoutine());
    if (playSounds) LevelLinks::PlaySound(CLICK);
}

// The size grows by a tenth of the difference each frame. From a scale of 2 with the goose ratio
// of 1.05 the first frame shows 2.01, and the last line sets exactly 2.1, whatever rounding the
// steps have gathered.
engine::Routine PickInfo::HandleUpRoutine() {
    const glm::vec3 from = defaultScale;
    const glm::vec3 to = defaultScale * handleUpRatio;
    float progress = kRaiseStep;
    while (progress < 1) {
        GetNode().SetLocalScale(glm::mix(from, to, std::clamp(progress, 0.0f, 1.0f)));
        co_await engine::EndOfFrame();
        progress += kRaiseStep;
    }
    GetNode().SetLocalScale(to);
}

void PickInfo::HandleLease(bool needDefaultLayer) {
    // The raise is stopped before the scale is reset, or its next frame would enlarge the pickup
    // again.
    StopRoutine(cacheScaleAndHandleUpCor);
    cacheScaleAndHandleUpCor = {};
    handling = false;
    if (needDefaultLayer) DisShowShappeLine();
    GetNode().SetLocalScale(defaultScale);
}

void PickInfo::GatherRenderers() {
    // An empty result is searched for again on the next call, but once something is found,
    // children added later are not picked up.
    if (!thisRenderS.empty()) return;
    for (auto* renderer : GetNode().FindAllInChildren<engine::ModelRenderer>(true)) thisRenderS.emplace_back(renderer);
}

void PickInfo::GatherColliders() {
    if (!colS.empty()) return;
    for (auto* collider : GetNode().FindAllInChildren<engine::Collider>(true)) colS.emplace_back(collider);
}

void PickInfo::ShowShappeLine() {
    if (!LevelLinks::LevelShowsOutlines()) return;
    SelectionManage* outlines = SelectionManage::Get();
    if (!outlines) return;
    GatherRenderers();
    outlines->AddRenderS(Live(thisRenderS));
}

// Unlike showing, removal does not ask whether the level uses outlines, so one that is on always
// comes off.
void PickInfo::DisShowShappeLine() {
    SelectionManage* outlines = SelectionManage::Get();
    if (!outlines) return;
    GatherRenderers();
    outlines->RemoveRenderS(Live(thisRenderS));
}

void PickInfo::SetLayer(const std::string& layerN) {
    GetNode().SetLayerInTree(engine::LayerNamed(layerN));
}

void PickInfo::TurnShadow(bool val) {
    GatherRenderers();
    for (auto& renderer : thisRenderS) {
        if (renderer) renderer->castsShadow = val;
    }
}

void PickInfo::TurnReceiveShadow(bool val) {
    GatherRenderers();
    for (auto& renderer : thisRenderS) {
        if (renderer) renderer->receivesShadow = val;
    }
}

void PickInfo::NotRigidBody() {
    // The body goes at once, and a flight in progress sees the empty handle and ends its loop.
    if (rigidbodyThis) engine::DestroyNow(engine::Handle<engine::Object>(rigidbodyThis.Get()));
    rigidbodyThis = {};
}

void PickInfo::SetCollisionState(bool isTrigger) {
    GatherColliders();
    for (auto& collider : colS) {
        if (!collider || collider->trigger == isTrigger) continue;
        collider->trigger = isTrigger;
        // The physics world takes a collider's kind when the collider is enabled.
        if (collider->IsActiveAndEnabled()) {
            // A collider that is off is not switched on here; it takes the new kind when it is
            // next enabled.
            collider->SetEnabled(false);
            collider->SetEnabled(true);
        }
    }
}

// Gives half the size in world scale, or half a unit cube when no big collider is set. A capsule's
// height leaves out its round ends: radius 0.5 and height 2 make a full size of (1, 3, 1) and
// extents of (0.5, 1.5, 0.5).
glm::vec3 PickInfo::BigExtents() const {
    if (!colliderBig) return glm::vec3(0.5f) * GetNode().LossyScale();
    const engine::Collider& big = *colliderBig;
    glm::vec3 size = big.size;
    if (big.shape == engine::Collider::Shape::Sphere) size = glm::vec3(big.radius * 2);
    if (big.shape == engine::Collider::Shape::Capsule)
        size = glm::vec3(big.radius * 2, big.height + big.radius * 2, big.radius * 2);
    return size * 0.5f * big.GetNode().LossyScale();
}

// The push serves only as a signal; strength and direction come from the pickup itself.
void PickInfo::ExplosionForce(float /*force*/, glm::vec3 /*pos*/, float /*radius*/) {
    StartRoutine(TornadoRoutine());
}

void PickInfo::DrawThrowDirection(float force) {
    const float degrees = engine::World::Current().GetRandom().Range(0.0f, kMaxTurnDegrees);
    const glm::vec3 dir = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * GetNode().Right();
    tornadoThrowForceDir = dir * force + glm::vec3(0, kUpPush, 0);
}

engine::Routine PickInfo::TornadoRoutine() {
    // A push that arrives during a flight waits until that flight is over.
    auto busy = [this] { return tornadoCoring; };
    if (busy()) co_await engine::While(busy);
    SceneManger* controller = SceneManger::instance.Get();
    // The body's excluded layers are swapped for the flight and set to excludeLayerMask after it,
    // so both ends must stay paired.
    if (rigidbodyThis && controller) SetExcluded(*rigidbodyThis, controller->puppetLayerMaks);
    co_await engine::NextPhysicsStep();
    tornadoCoring = true;
    keepInBoxCor_ = StartRoutine(KeepInBoxRoutine());
    float duration = kFlightSeconds;
    // Larger pickups are thrown harder. At the starting duration of 2 the last two factors cancel
    // out, so a unit cube, with a diagonal of 1.73, gets about 0.58.
    const float force = glm::length(BigExtents() * 2.0f) / 3 * duration * 0.5f;
    DrawThrowDirection(force);
    while (duration > 0) {
        if (!rigidbodyThis) break;
        rigidbodyThis->AddVelocityChange(tornadoThrowForceDir);
        duration -= engine::Clock::kPhysicsStepSeconds;
        co_await engine::NextPhysicsStep();
        // The body can be removed while the routine waits for the step, so it is checked again
        // before its speed is read.
        if (!rigidbodyThis) break;
        // A pickup that has nearly stopped, as when wedged in a corner, gets a new random
        // direction.
        if (glm::length(rigidbodyThis->Velocity()) < kStalledSpeed) DrawThrowDirection(force);
    }
    co_await engine::NextPhysicsStep();
    // The controller is looked up again because the scene may have changed during the flight.
    controller = SceneManger::instance.Get();
    if (rigidbodyThis && controller) SetExcluded(*rigidbodyThis, controller->excludeLayerMask);
    tornadoCoring = false;
    StopRoutine(keepInBoxCor_);
}

engine::Routine PickInfo::KeepInBoxRoutine() {
    for (;;) {
        // A pickup that gets out of the box is put back at its parent's origin. The loop has no
        // end of its own; TornadoRoutine stops it.
        if (LevelLinks::OutsideBox(GetNode().Position())) GetNode().SetLocalPosition(glm::vec3(0));
        co_await engine::NextFrame();
    }
}

void PickInfo::OnContact(const engine::Contact& contact) {
    if (!tornadoCoring || !contact.other) return;
    glm::vec3 normal;
    if (!LevelLinks::WallNormal(contact.other->GetNode(), normal)) return;
    // After a turn, contacts are ignored until the pickup has moved more than half its diagonal,
    // about 0.87 for a unit cube. Otherwise a second touch of the same wall would send it back
    // into that wall.
    if (glm::distance(GetNode().Position(), reflectTornadoThrowDirPos) <= glm::length(BigExtents())) return;
    // Mirrors the direction at the wall: (0.5, 0.1, 0) against the normal (1, 0, 0) becomes (-0.5,
    // 0.1, 0). The sign of the normal makes no difference.
    tornadoThrowForceDir = tornadoThrowForceDir - 2 * glm::dot(tornadoThrowForceDir, normal) * normal;
    reflectTornadoThrowDirPos = GetNode().Position();
}

}  // namespace Tandu::Game
