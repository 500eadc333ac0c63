/*
 * Prepares a toy model in separate steps, each started by a flag that OnUpdate clears before
 * running it, so one request gives one run. The steps write mesh colliders, body values, contact
 * relays, bounds, type name and scale onto the node and its Puppet. Order matters: relays go to
 * the colliders present at that moment, and ScaleToSize needs bounds that BoundsAfter writes only
 * after a delay, so both flags set in one update would scale by the older bounds.
 */
#include "level/core/PuppetDealer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/physics/SceneBodies.h"
#include "engine/render/ModelBounds.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "level/core/Puppet.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PuppetDealer)

namespace {

constexpr float kBoundsDelay = 0.1f;

/// The world box of one mesh renderer: its mesh's box through the node's transform.
bool WorldBoxOf(const engine::ModelRenderer& renderer, glm::vec3& low, glm::vec3& high) {
    low = glm::vec3(std::numeric_limits<float>::max());
    high = glm::vec3(std::numeric_limits<float>::lowest());
    return engine::GrowByModelBounds(renderer, low, high);
}

// Bounds are measured in world space, so the node has to stand unturned at the origin for them to
// read as the model's own. Its scale is left alone and enters the result.
void PlaceAtOrigin(engine::Node& node) {
    node.SetPosition(glm::vec3(0));
    node.SetRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace

void PuppetDealer::OnUpdate() {
    if (addMeshCol) {
        addMeshCol = false;
        AddMeshColliders();
    }
    if (clearMeshCol) {
        clearMeshCol = false;
        ClearMeshColliders();
    }
    if (setRigidBodyInfo) {
        setRigidBodyInfo = false;
        SetRigidBody();
    }
    if (InitBounds) {
        InitBounds = false;
        PlaceAtOrigin(GetNode());
        StartRoutine(BoundsAfter(kBoundsDelay));
    }
    if (initPuppetInfo) {
        initPuppetInfo = false;
        InitPuppetInfos();
    }
    if (initPuppetType) {
        initPuppetType = false;
        if (auto* puppet = GetNode().Find<Puppet>()) puppet->typeP = GetNode().Name();
    }
    if (scale2Size) {
        scale2Size = false;
        ScaleToSize();
    }
    if (scale2Ratio) {
        scale2Ratio = false;
        GetNode().SetLocalScale(GetNode().LocalScale() * scaleRatio);
    }
}

// When both mesh collider flags are set in one update, adding comes before clearing and no mesh
// collider is left.
void PuppetDealer::AddMeshColliders() {
    for (engine::ModelRenderer* renderer : GetNode().FindAllInChildren<engine::ModelRenderer>(true)) {
        auto& collider = renderer->GetNode().Add<engine::Collider>();
        collider.shape = convex ? engine::Collider::Shape::Model : engine::Collider::Shape::Mesh;
        collider.model = renderer->model;
    }
}

void PuppetDealer::ClearMeshColliders() {
    for (engine::Collider* collider : GetNode().FindAllInChildren<engine::Collider>(true)) {
        // Colliders of other shapes stay.
        if (collider->shape == engine::Collider::Shape::Model || collider->shape == engine::Collider::Shape::Mesh)
            engine::DestroyNow(engine::Handle<engine::Object>(collider));
    }
}

void PuppetDealer::SetRigidBody() {
    PlaceAtOrigin(GetNode());
    engine::RigidBody* body = GetNode().Find<engine::RigidBody>();
    if (!body) body = &GetNode().Add<engine::RigidBody>();
    // Puppet::Start reads these values as the toy's defaults when it finds this body.
    body->mass = 1;
    body->linearDamping = 0;
    body->angularDamping = 0.05f;
}

void PuppetDealer::InitPuppetInfos() {
    Puppet* owner = GetNode().Find<Puppet>();
    for (engine::Collider* collider : GetNode().FindAllInChildren<engine::Collider>(true)) {
        engine::Node& node = collider->GetNode();
        // One relay per collider's object, made fresh.
        for (PuppetInfo* old : node.FindAll<PuppetInfo>()) engine::DestroyNow(engine::Handle<engine::Object>(old));
        // With two colliders on one node, the second pass replaces the relay of the first, so one
        // remains. Without a Puppet the relay has an empty owner and passes nothing on.
        auto& info = node.Add<PuppetInfo>();
        info.owner = owner ? engine::Handle<Puppet>(owner) : engine::Handle<Puppet>();
    }
}

void PuppetDealer::ScaleToSize() {
    Puppet* puppet = GetNode().Find<Puppet>();
    if (!puppet) return;
    const glm::vec3 s = puppet->bounds.extents * 2.0f;
    // The sides are divisors below. Bounds that were not measured, or a model without meshes,
    // leave them at zero.
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) {
        engine::LogError("{} has no size to scale from: prepare its bounds first", GetNode().Name());
        return;
    }
    const float size = engine::World::Current().GetRandom().Range(scaleTMin, scaleTMax);
    // The smallest ratio makes the longest side equal the drawn size: a model of 2 by 1 by 4 with
    // size 2 gives 0.5 and ends as 1 by 0.5 by 2.
    const float k = std::min({size / s.x, size / s.z, size / s.y});
    GetNode().SetLocalScale(GetNode().LossyScale() * k);
}

engine::Routine PuppetDealer::BoundsAfter(float seconds) {
    co_await engine::Seconds(seconds);
    Puppet* puppet = GetNode().Find<Puppet>();
    if (!puppet) co_return;
    // The box starts as a point at the origin and grows around every mesh.
    glm::vec3 low(0), high(0);
    for (engine::ModelRenderer* renderer : GetNode().FindAllInChildren<engine::ModelRenderer>(true)) {
        glm::vec3 a, b;
        if (!WorldBoxOf(*renderer, a, b)) continue;
        low = glm::min(low, a);
        high = glm::max(high, b);
    }
    // Because the box includes the origin, a lone mesh from 1 to 3 in x gives 0 to 3: centre 1.5
    // and half extent 1.5.
    puppet->bounds.center = (low + high) * 0.5f;
    puppet->bounds.extents = (high - low) * 0.5f;
    engine::LogInfo("{} GetBoundsMax END", GetNode().Name());
}

}  // namespace Tandu::Game
