/*
 * Keeps one toy's state between its flights: hold and release, outline, layers and shadows, the
 * switch between physics and movement by hand, and the return into the box. Start records the
 * resting scale and the body's mass and damping, and the release, scaling and Setkinematic code
 * later restores from those records. The manager's events drive the fan push and the check-out;
 * both registrations end when the toy is disabled or destroyed. An empty rigidbodyThis marks a toy
 * as out of the simulation, and the force methods then do nothing.
 */
#include "level/core/Puppet.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/render/SelectionManage.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/RockSit.h"
#include "shell/modules/BgTexManagerCastleIn.h"

namespace Tandu::Game {

ENGINE_COMPONENT(Puppet)
ENGINE_COMPONENT(PuppetInfo)

namespace {

constexpr float kTinyScale = 1e-10f;
constexpr float kHandleStep = 0.1f;
constexpr float kRestoreImpulse = 70;

}  // namespace

void TransfToolS::SetLayer(engine::Node& root, const std::string& layerN) const {
    root.SetLayerInTree(engine::LayerNamed(layerN));
}

void Puppet::OnCreate() {
    if (!rigidbodyThis) {
        if (auto* body = GetNode().Find<engine::RigidBody>()) rigidbodyThis = engine::Handle<engine::RigidBody>(body);
    }
}

void Puppet::Start() {
    if (!rigidbodyThis) {
        if (auto* body = GetNode().Find<engine::RigidBody>()) rigidbodyThis = engine::Handle<engine::RigidBody>(body);
    }
    PupeManager* manager = PupeManager::instance.Get();
    if (manager && manager->LoadTp == PupeManager::kGoose) handleUpRatio = 1.05f;
    inStack = false;
    // A resting scale already stored is kept. The limit is compared with a squared length, so a
    // vector shorter than 0.00001 counts as unset and the node's present scale is taken.
    if (glm::dot(defaultScale, defaultScale) < kTinyScale) defaultScale = LocalScale();
    // Setkinematic gives these three values to a restored body; without a body here the members'
    // own defaults stand.
    if (rigidbodyThis) {
        defaultAngleDrag = rigidbodyThis->angularDamping;
        defaultDrag = rigidbodyThis->linearDamping;
        defaultMass = rigidbodyThis->mass;
    }
    if (manager) {
        ListenToManager();
        StartRoutine(FallReportRoutine());
    }
    beTargetState = 0;
    rockSitScale = glm::vec3(0);
    if (PuppeBoxScreenFit* box = peers::Box(); box && box->boxTop) {
        reflectTornadoThrowDirPos = box->boxTop->Position();
    }
    // The distance from the box's centre to a corner: half extents (1, 2, 2) give 3.
    minTornadoMoveDis = glm::length(bounds.extents);
}

// An id other than 0 means already registered, so a second call adds no double. Toys with
// FanTarget off still hear the check-out event.
void Puppet::ListenToManager() {
    PupeManager* manager = PupeManager::instance.Get();
    if (!manager) return;
    if (FanTarget && !explosionListener_) {
        explosionListener_ = manager->explosionForceAct.Add(
            *this, [this](float force, glm::vec3 pos, float radius) { ExplosionForce(force, pos, radius); });
    }
    if (!checkOutListener_) checkOutListener_ = manager->checkOutOperatiopnAll.Add(*this, [this] { CheckOut(); });
}

// OnDisable and OnDestroy both come here; the ids are zeroed even when the manager has gone, so a
// second pass removes nothing.
void Puppet::StopListeningToManager() {
    RemovePupeManagerForceAct();
    if (PupeManager* manager = PupeManager::instance.Get(); manager && checkOutListener_) {
        manager->checkOutOperatiopnAll.Remove(checkOutListener_);
    }
    checkOutListener_ = 0;
}

engine::Routine Puppet::FallReportRoutine() {
    co_await engine::NextFrame();
    if (PupeManager* manager = PupeManager::instance.Get()) manager->OnPuppetFallDone();
}

void Puppet::OnDisable() {
    StopListeningToManager();
    DisShowShappeLine();
}

void Puppet::OnDestroy() {
    StopListeningToManager();
}

glm::vec3 Puppet::Position() const {
    return GetNode().Position();
}
void Puppet::SetPosition(glm::vec3 position) {
    GetNode().SetPosition(position);
}
glm::vec3 Puppet::LocalScale() const {
    return GetNode().LocalScale();
}
void Puppet::SetLocalScale3(glm::vec3 scale) {
    GetNode().SetLocalScale(scale);
}
void Puppet::SetShown(bool shown) {
    GetNode().SetActive(shown);
}
bool Puppet::Shown() const {
    return GetNode().ActiveSelf();
}

// Drops handles to destroyed colliders and searches the children again only when none is left, so
// a collider added while others are still listed is not picked up.
void Puppet::GatherColliders() {
    std::erase_if(colS, [](const auto& collider) { return !collider; });
    if (!colS.empty()) return;
    for (engine::Collider* collider : GetNode().FindAllInChildren<engine::Collider>(true)) {
        colS.emplace_back(collider);
    }
}

// Keeps two lists by the same rule: renderers from the whole subtree, shadow proxies from direct
// children with that exact name. This is why TurnShadowProxy calls it too.
void Puppet::GatherRenderers() {
    std::erase_if(thisRenderS, [](const auto& renderer) { return !renderer; });
    if (thisRenderS.empty()) {
        for (engine::ModelRenderer* renderer : GetNode().FindAllInChildren<engine::ModelRenderer>(true)) {
            thisRenderS.emplace_back(renderer);
        }
    }
    std::erase_if(shadowProxyList, [](const auto& node) { return !node; });
    if (shadowProxyList.empty()) {
        for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
            engine::Node& child = GetNode().Child(i);
            if (child.Name() == "ShadowProxy") shadowProxyList.emplace_back(&child);
        }
    }
}

// Hold and release.

void Puppet::HandleUp(bool /*playSounds*/, bool /*hadTremble*/, bool needShappeLine) {
    if (handling) return;
    handling = true;
    if (needShappeLine) ShowShappeLine(false, false);
    // A toy in a temporary stack keeps its size. Elsewhere the earlier swelling is stopped and the
    // new id kept, which lets HandleLease end it.
    if (!inTempStack) {
        if (cacheScaleAndHandleUpCor) StopRoutine(cacheScaleAndHandleUpCor);
        cacheScaleAndHandleUpCor = StartRoutine(ScaleRoutine(defaultScale * handleUpRatio, true));
    }
}

// Steps from the resting size, not the present one, once a frame from 0.1 to about 0.9 of the way.
// With a resting scale of 1 and a target of 1.25, the sizes run from 1.025 to about 1.225.
engine::Routine Puppet::ScaleRoutine(glm::vec3 target, bool /*keep*/) {
    const glm::vec3 from = defaultScale;
    float p = kHandleStep;
    while (p < 1) {
        SetLocalScale3(from + (target - from) * std::min(p, 1.0f));
        p += kHandleStep;
        co_await engine::NextFrame();
    }
}

void Puppet::HandleLease(bool needDefaultLayer) {
    // The swelling has to stop before the size is set back below, or its next frame would
    // overwrite it.
    if (cacheScaleAndHandleUpCor) StopRoutine(cacheScaleAndHandleUpCor);
    cacheScaleAndHandleUpCor = {};
    handling = false;
    if (needDefaultLayer) DefaultLayer();
    SetLocalScale3(inTempStack ? rockSitScale : defaultScale);
}

void Puppet::ShowShappeLine(bool forceShapeLine, bool /*scaleChange*/) {
    PupeManager* manager = PupeManager::instance.Get();
    const bool outlines = manager ? manager->hadShapeLine : true;
    if (!forceShapeLine && !outlines) return;
    if (!inTempStack) StartRoutine(ScaleRoutine(defaultScale * shapeLineRatio, false));
    GatherRenderers();
    // The renderers are marked one by one while the selection takes the whole node;
    // DisShowShappeLine, DefaultLayer and InStackLayer undo both.
    for (const auto& renderer : thisRenderS) renderer->selected = true;
    if (SelectionManage* selection = SelectionManage::Get()) selection->AddRender(GetNode());
}

void Puppet::DisShowShappeLine() {
    SetLocalScale3(defaultScale);
    GatherRenderers();
    for (const auto& renderer : thisRenderS) renderer->selected = false;
    if (SelectionManage* selection = SelectionManage::Get()) selection->RemoveRender(GetNode());
}

// Layers and shadows.

void Puppet::DefaultLayer() {
    SetLayer("Puppet");
    TurnShadow(true);
    GatherRenderers();
    for (const auto& renderer : thisRenderS) renderer->selected = false;
    if (SelectionManage* selection = SelectionManage::Get()) selection->RemoveRender(GetNode());
}

// Besides dropping the outline and the cast shadow, this turns the shadow proxies off.
// DefaultLayer does not turn them on again; that takes TurnShadowProxy(true).
void Puppet::InStackLayer() {
    SetLayer("Default");
    GatherRenderers();
    for (const auto& renderer : thisRenderS) renderer->selected = false;
    if (SelectionManage* selection = SelectionManage::Get()) selection->RemoveRender(GetNode());
    TurnShadow(false);
    TurnShadowProxy(false);
}

void Puppet::SetLayer(const std::string& layerN) {
    transfToolS.SetLayer(GetNode(), layerN);
}

void Puppet::TurnShadow(bool val) {
    GatherRenderers();
    for (const auto& renderer : thisRenderS) renderer->castsShadow = val;
}

void Puppet::TurnReceiveShadow(bool val) {
    GatherRenderers();
    for (const auto& renderer : thisRenderS) renderer->receivesShadow = val;
}

void Puppet::TurnShadowProxy(bool state) {
    GatherRenderers();
    for (const auto& node : shadowProxyList) node->SetActive(state);
}

void Puppet::SetCollisionState(bool value) {
    GatherColliders();
    for (const auto& collider : colS) {
        // Colliders already in the wanted state are passed over, which spares them the remake
        // below. A disabled one gets the flag but stays disabled.
        if (collider->trigger == value) continue;
        collider->trigger = value;
        // The physics world takes the flag when the collider is made: make it again.
        if (collider->Enabled()) {
            collider->SetEnabled(false);
            collider->SetEnabled(true);
        }
    }
}

void Puppet::Setkinematic(bool value, int pushCode) {
    engine::RigidBody* body = GetNode().Find<engine::RigidBody>();
    if (value) {
        // Out of the simulation: motions move the model by hand.
        if (body && body->Enabled()) body->SetEnabled(false);
        // The empty handle is what a later restore looks for: with a handle still set,
        // Setkinematic(false) leaves the body as it is.
        rigidbodyThis = {};
    } else if (!rigidbodyThis) {
        // The body was disabled, not removed, so it is reused, and one is added if the node has
        // none. Its values are set before it is enabled, because the physics world takes damping
        // when the body is made.
        if (!body) body = &GetNode().Add<engine::RigidBody>();
        body->mass = std::max(defaultMass, 0.0001f);
        body->linearDamping = defaultDrag;
        body->angularDamping = defaultAngleDrag;
        body->interpolate = true;
        body->excludedLayers = peers::DefaultExcludedLayers();
        body->SetEnabled(true);
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
        rigidbodyThis = engine::Handle<engine::RigidBody>(body);
        if (pushCode != -1) body->AddImpulse(glm::vec3(0, -kRestoreImpulse, 0));
    }
    // Runs in both directions, even when the body was already in the wanted state: colliders are
    // triggers while the toy is moved by hand and solid once it is back.
    SetCollisionState(value);
}

void Puppet::RemovePupeManagerForceAct() {
    if (PupeManager* manager = PupeManager::instance.Get(); manager && explosionListener_) {
        manager->explosionForceAct.Remove(explosionListener_);
    }
    explosionListener_ = 0;
}

void Puppet::delayCheckOut() {
    checkOut = false;
    StartRoutine(DelayCheckOutRoutine());
}

engine::Routine Puppet::DelayCheckOutRoutine() {
    co_await engine::Seconds(1);
    checkOut = true;
}

void Puppet::CheckOut() {
    // A toy bound for a seat, entering one or lying in a temporary stack may rightly be outside
    // the box, so it is left alone. delayCheckOut clears the last flag for one second.
    if (targetRockSit || iningRockSit || inTempStack || !checkOut) return;
    PupeManager* manager = PupeManager::instance.Get();
    PuppeBoxScreenFit* box = peers::Box();
    if (!manager || !box) return;
    const glm::vec3 p = Position();
    bool out = false;
    // The edges count as inside: with xMaxcol at 4, a toy at 4 stays and one at 4.01 goes back.
    // Goose levels ask the pipe in wall mode 2 and the box in mode 1; in other modes nothing
    // counts as out.
    if (manager->LoadTp == PupeManager::kMainLine) {
        out = p.x > box->xMaxcol || p.x < box->xMincol || p.z < box->zMincol || p.z > box->zMaxcol ||
              p.y < box->yMincol || p.y > box->yMaxcol;
    } else if (manager->LoadTp == PupeManager::kGoose) {
        if (manager->WallMode == 2) {
            puppePipeScreenFit* pipe = peers::Pipe();
            if (pipe && pipe->pipeCheckOut(p)) {
                Setkinematic(true, -1);
                Setkinematic(false, -1);
                SetPosition(pipe->GetRandomPositonOnY(0));
            }
            return;
        }
        if (manager->WallMode == 1) out = box->isposOutofBox(p);
    }
    if (!out) return;
    engine::LogInfo("toy {} left the box at ({:.2f}, {:.2f}, {:.2f}) and goes back in", uniCode, p.x, p.y, p.z);
    // Taking the body out and restoring it clears its speed, so the toy does not carry its escape
    // along. The first call empties the handle, which the second needs to rebuild the body; -1
    // leaves out the downward impulse.
    Setkinematic(true, -1);
    Setkinematic(false, -1);
    SetPosition(box->GetARandomPosOnYDownZHalf(2));
}

void Puppet::FlashHandleUpSize(float val) {
    handleUpRatio = val;
}

// The mass is kept above zero: 0 becomes 0.0001. The stored defaults do not change, so a body
// restored by Setkinematic returns to them.
void Puppet::FlashRigidInfo(float mass, float drag, float angleDrag) {
    if (!rigidbodyThis) return;
    rigidbodyThis->mass = std::max(mass, 0.0001f);
    rigidbodyThis->linearDamping = drag;
    rigidbodyThis->angularDamping = angleDrag;
}

void Puppet::PhoneShakepuppet(glm::vec3 force) {
    if (locationRock || !rigidbodyThis) return;
    rigidbodyThis->AddForce(force);
}

void Puppet::AddForceRelative(glm::vec3 forceRelative) {
    if (locationRock || !rigidbodyThis) return;
    rigidbodyThis->AddVelocityChange(GetNode().Rotation() * forceRelative);
}

void Puppet::AddForceOnPos(glm::vec3 force, glm::vec3 pos) {
    if (locationRock || !rigidbodyThis) return;
    // Multiplying by the mass makes the gain in speed the same for heavy and light toys: a force
    // of 3 on a mass of 2 is an impulse of 6, and 6 / 2 is 3 again.
    rigidbodyThis->AddImpulseAtPoint(force * rigidbodyThis->mass, pos);
}

void Puppet::doScaleChange(float scaleRatio) {
    // The final size becomes the resting scale before the toy shrinks, since the tween grows
    // towards it. A ratio of 1.5 at scale 2 stores 3.
    defaultScale = LocalScale() * scaleRatio;
    SetLocalScale3(glm::vec3(0.001f));
    auto tween = engine::tweens::Scale(NodeHandle(), defaultScale, 1.0f);
    // The toy may be destroyed or seated before the growth ends: the handle covers the first case,
    // and a seated toy takes its slot size instead.
    tween->OnComplete([self = engine::Handle<Puppet>(this)] {
        if (self && self->inStack) self->SetLocalScale3(self->rockSitScale);
    });
}

// The height may reach twice y. A toy that fits keeps its resting scale and leaves the stored
// ratio untouched; otherwise the tightest side sets the ratio. A size of (2, 1, 1) in a room of
// (1, 1, 1) gives min(0.5, 1, 2) = 0.5.
glm::vec3 Puppet::GetScaleXYToMin(float x, float y, float z) {
    const glm::vec3 s = bounds.extents * 2.0f;
    if (s.x <= x && s.z <= z && 2 * y > s.y) return defaultScale;
    const float k = std::min({x / s.x, z / s.z, 2 * y / s.y});
    defaut2RockRatio = k;
    return defaultScale * k;
}

void Puppet::ScaleInto(float x, float /*y*/, float z) {
    const float k = std::min(x / (2 * bounds.extents.x), z / (2 * bounds.extents.z));
    SetLocalScale3(GetNode().LossyScale() * k);
}

// Unlike GetScaleXYToMin this can also enlarge: half extents of 0.5 in x and z with a room of 2 by
// 2 give k = 2. Both extents are divisors and must not be zero.
glm::vec3 Puppet::GetScale(float x, float /*y*/, float z) const {
    const float k = std::min(x / (2 * bounds.extents.x), z / (2 * bounds.extents.z));
    return defaultScale * k;
}

// Gives the top of a throw's arc over the midpoint. v is the upward launch speed for the range d,
// so the height comes down to d * tan(a) / 4: a distance of 8 at 45 degrees gives 2. It is counted
// from 0, as start.y and end.y are not used. The angle must lie strictly between 0 and 90 degrees,
// where sin(2a) is positive.
glm::vec3 Puppet::CalculateMaxHeightPoint(glm::vec3 start, glm::vec3 end, double angleDegrees) {
    const double a = angleDegrees * M_PI / 180.0;
    const double d = glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    const double v = std::sin(a) * std::sqrt(d * g / std::sin(2 * a));
    return {(start.x + end.x) / 2, static_cast<float>(v * v / (2 * g)), (start.z + end.z) / 2};
}

glm::vec3 Puppet::GetRandomDir() {
    const int degrees = engine::World::Current().GetRandom().Range(0, 360);
    const float a = glm::radians(static_cast<float>(degrees));
    return {std::cos(a), std::sin(a), 0};
}

void Puppet::OnContact(const engine::Contact& contact) {
    if (!tornadoCoring || !contact.other) return;
    // Taking the Begin phase alone gives one bounce per touch; a contact that lasts would
    // otherwise turn the push again and again.
    if (contact.phase != engine::Contact::Phase::Begin) return;
    // The fan push bounces off the side walls only.
    const GameBoxInfo* wall = contact.other->GetNode().Find<GameBoxInfo>();
    if (!wall) return;
    switch (wall->boxType) {
        case GameBoxInfo::BoxType::Left:
            ReflectTornadoThrowDir({1, 0, 0});
            break;
        case GameBoxInfo::BoxType::Right:
            ReflectTornadoThrowDir({-1, 0, 0});
            break;
        case GameBoxInfo::BoxType::Front:
            ReflectTornadoThrowDir({0, 0, -1});
            break;
        case GameBoxInfo::BoxType::Back:
            ReflectTornadoThrowDir({0, 0, 1});
            break;
        default:
            break;
    }
}

// An empty owner drops the contact. The node check keeps a contact on the toy's own node from
// being handled twice.
void PuppetInfo::OnContact(const engine::Contact& contact) {
    // The model's own node hears its contacts itself; a collider on a child relays them.
    if (owner && &owner->GetNode() != &GetNode()) owner->OnContact(contact);
}

}  // namespace Tandu::Game
