/*
 * Answers ray, box sweep and box overlap questions about a physics world. Each query checks its
 * input, throwing before Bullet sees a bad value, then passes Bullet a collector that lives on the
 * stack for that one call. Bullet asks the collector which objects to test and reports hits to it,
 * and the collector turns Bullet's objects and child indices back into collider and body ids.
 * Distances come from hit fractions, so a collector must be given the same length its ray or sweep
 * was built with.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

using State = PhysicsWorld::State;

/// Checks a query's direction and length and gives the unit direction.
btVector3 QueryDirection(glm::vec3 direction, float maxDistance) {
    CheckFinite(direction, "the query direction");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected along with zero and negative distances.
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) {
        throw std::invalid_argument("physics: a query's distance must be finite and above zero");
    }
    const float length = glm::length(direction);
    // A zero direction has to stop here, since the division below would turn it into NaN.
    if (!(length > 0.0f)) throw std::invalid_argument("physics: a query's direction has no length");
    return ToBullet(direction / length);
}

// For a hit inside a compound, Bullet stores the child's index in the triangle index field. A hit
// without shape info, as on a plain convex shape, gives -1.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// The body id goes through the slot pool, so a collider without a body, or with a stale body id,
// gives an empty id.
BodyId BodyOfCollider(const State& state, ColliderId collider) {
    const BodyId body = state.Collider(collider).body;
    return state.bodies.Find(body) ? body : BodyId{};
}

// A ray can hit one collider several times, through its separate parts or a mesh's triangles.
// Sorting by distance first makes the first hit met for a collider its nearest: A at 5, B at 3 and
// A at 2 become A at 2, B at 3. Equal distances are ordered by collider id, so the result does not
// depend on the order Bullet found them in.
void KeepNearestOfEach(std::vector<RayHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider < y.collider;
    });
    std::vector<RayHit> kept;
    for (const RayHit& hit : hits) {
        const bool seen =
            std::any_of(kept.begin(), kept.end(), [&](const RayHit& k) { return k.collider == hit.collider; });
        if (!seen) kept.push_back(hit);
    }
    hits = std::move(kept);
}

/// Gathers ray hits, the nearest or all of them.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const State& state, const QueryFilter& filter, bool all, btVector3 from, btVector3 to, float length)
        : state(state), filter(filter), all(all), from(from), to(to), length(length) {}

    // Replaces Bullet's own group and mask test, so the query filter alone decides here which
    // objects are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return state.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        RayHit hit;
        hit.collider = state.ColliderAt(object, ChildOf(result.m_localShapeInfo));
        hit.body = BodyOfCollider(state, hit.collider);
        // A normal in the object's frame is only rotated, because a direction must not take on the
        // object's position.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = ToGlm(normal.normalized());
        hit.point = ToGlm(from.lerp(to, result.m_hitFraction));
        // The fraction runs from 0 at the start to 1 at the end: 0.25 of a ray 8 long is a
        // distance of 2.
        hit.distance = result.m_hitFraction * length;
        m_collisionObject = object;
        if (all) {
            hits.push_back(hit);
            // Returning the fraction unchanged keeps the ray at full length, so hits behind this
            // one are still reported.
            return m_closestHitFraction;
        }
        // Shortening the ray makes Bullet report only nearer hits from now on, which is why each
        // new hit may simply replace the last.
        m_closestHitFraction = result.m_hitFraction;
        hits.assign(1, hit);
        return result.m_hitFraction;
    }

    const State& state;
    QueryFilter filter;
    bool all;
    btVector3 from;
    btVector3 to;
    float length;
    std::vector<RayHit> hits;
};

/// Keeps the nearest hit of a swept shape.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const State& state, const QueryFilter& filter, float length)
        : state(state), filter(filter), length(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return state.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        RayHit found;
        found.collider = state.ColliderAt(object, ChildOf(result.m_localShapeInfo));
        found.body = BodyOfCollider(state, found.collider);
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        found.normal = ToGlm(normal.normalized());
        // Bullet gives the point of a sweep in world space already.
        found.point = ToGlm(result.m_hitPointLocal);
        // This is how far the shape travelled before touching, not how far the hit point lies from
        // its start: fraction 0.3 of a sweep of 10 gives 3.
        found.distance = result.m_hitFraction * length;
        // As with the nearest ray hit, later reports must be nearer than this one, so overwriting
        // the kept hit is correct.
        m_closestHitFraction = result.m_hitFraction;
        hit = found;
        return result.m_hitFraction;
    }

    const State& state;
    QueryFilter filter;
    float length;
    std::optional<RayHit> hit;
};

/// Gathers every collider touching a probe object.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const State& state, const QueryFilter& filter, const btCollisionObject* probe)
        : state(state), filter(filter), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return state.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        // Bullet may pass the probe as either side of the contact, so it is recognised by address,
        // and the child index is taken from the other side.
        const bool probeFirst = wrapper0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? wrapper1->getCollisionObject() : wrapper0->getCollisionObject();
        const ColliderId collider = state.ColliderAt(other, probeFirst ? index1 : index0);
        // Called once per contact point, so the same collider can be added many times; OverlapBox
        // removes the repeats.
        if (collider) found.push_back(collider);
        return 0;
    }

    const State& state;
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<ColliderId> found;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            const QueryFilter& filter) const {
    CheckFinite(origin, "the ray origin");
    const btVector3 from = ToBullet(origin);
    // The direction is made unit length first, so its own length has no effect: (0, 0, 10) and (0,
    // 0, 1) cast the same ray.
    const btVector3 to = from + QueryDirection(direction, maxDistance) * maxDistance;
    RayCollector collector(*state_, filter, false, from, to, maxDistance);
    state_->world.rayTest(from, to, collector);
    if (collector.hits.empty()) return std::nullopt;
    return collector.hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             const QueryFilter& filter) const {
    CheckFinite(origin, "the ray origin");
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + QueryDirection(direction, maxDistance) * maxDistance;
    RayCollector collector(*state_, filter, true, from, to, maxDistance);
    state_->world.rayTest(from, to, collector);
    KeepNearestOfEach(collector.hits);
    return collector.hits;
}

std::optional<RayHit> PhysicsWorld::BoxCast(const QueryBox& box, glm::vec3 direction, float maxDistance,
                                            const QueryFilter& filter) const {
    CheckFinite(box.pose, "the box pose");
    CheckFinite(box.halfExtents, "the box size");
    const btVector3 unit = QueryDirection(direction, maxDistance);
    // The sign of a half extent is dropped, so (-1, 2, 3) gives the same box as (1, 2, 3).
    const btBoxShape shape(ToBullet(glm::abs(box.halfExtents)));
    const btTransform from = ToBullet(box.pose);
    // Copying the start keeps its rotation, so the box slides along the direction without turning.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + unit * maxDistance);
    SweepCollector collector(*state_, filter, maxDistance);
    state_->world.convexSweepTest(&shape, from, to, collector);
    return collector.hit;
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(const QueryBox& box, const QueryFilter& filter) const {
    CheckFinite(box.pose, "the box pose");
    CheckFinite(box.halfExtents, "the box size");
    btBoxShape shape(ToBullet(glm::abs(box.halfExtents)));
    // The probe is never added to the world. It and its shape need only outlive the contact test
    // below.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(box.pose));
    OverlapCollector collector(*state_, filter, &probe);
    state_->world.contactTest(&probe, collector);
    // Removing repeats only works on neighbours, so the ids are sorted first. The result is
    // therefore in id order, by slot and then generation, not by distance.
    std::sort(collector.found.begin(), collector.found.end());
    collector.found.erase(std::unique(collector.found.begin(), collector.found.end()), collector.found.end());
    return collector.found;
}

}  // namespace engine
