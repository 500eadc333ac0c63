#pragma once

// The inside of PhysicsWorld, shared by its source files and included by nothing else, since it brings in Bullet.

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Generation-checked slots; a slot's generation moves on when its value is removed, so old ids go stale.
template <class T, class Tag>
class SlotPool {
public:
    using Id = PhysicsId<Tag>;

    Id Add(std::unique_ptr<T> value) {
        std::uint32_t index = 0;
        if (free_.empty()) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        } else {
            index = free_.back();
            free_.pop_back();
        }
        slots_[index].value = std::move(value);
        return IdAt(index);
    }

    T* Find(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.value.get() : nullptr;
    }

    std::unique_ptr<T> Remove(Id id) {
        Slot& slot = slots_[id.index];
        std::unique_ptr<T> value = std::move(slot.value);
        // Zero means "no target", so it is skipped when the count wraps.
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(id.index);
        return value;
    }

    Id IdAt(std::uint32_t index) const { return {index, slots_[index].generation}; }
    T* At(std::uint32_t index) const { return index < slots_.size() ? slots_[index].value.get() : nullptr; }
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(slots_.size()); }

private:
    struct Slot {
        std::unique_ptr<T> value;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

/// What a Bullet collision object stands for; kept in its user index 2, with the slot in user index 1.
enum class ObjectOwner { Body = 1, Collider = 2 };

/// A collider's Bullet shapes: one per convex part, or one for a mesh.
struct ColliderRecord {
    ColliderShape shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    /// Each part's place inside the collider, before scaling.
    std::vector<btTransform> partPoses;
    /// Each part's smallest half size before scaling, from which its margin follows.
    std::vector<float> partSizes;
    /// Each hull part's faces at scale one; Bullet clips contacts against faces, but does not rescale them.
    std::vector<std::unique_ptr<btConvexPolyhedron>> unitFaces;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;

    btTransform pose = btTransform::getIdentity();
    btVector3 scale{1, 1, 1};
    bool trigger = false;
    int layer = 0;
    BodyId body;
    /// The first child of the body's compound that is this collider's, while it is solid and attached.
    int firstChild = -1;

    /// A collision object of its own, for a trigger or a collider that stands alone.
    std::unique_ptr<btCollisionObject> object;
    /// The shape of that object when the collider has several parts.
    std::unique_ptr<btCompoundShape> ownCompound;
};

/// A rigid body and the compound of its solid colliders' parts.
struct BodyRecord {
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    /// The shape of a body without solid colliders: it moves, but touches nothing.
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderId> colliders;
    /// The collider slot of each child of the compound.
    std::vector<std::uint32_t> childColliders;

    BodyKind kind = BodyKind::Dynamic;
    float mass = 1.0f;
    bool gravity = true;
    int layer = 0;
    LayerMask excludedLayers = 0;
    Pose previous;
    Pose current;
    std::optional<btTransform> target;
    /// A sphere of this radius about the centre is swept along each move, so that a fast body cannot pass a wall.
    float sweepRadius = 0.0f;
    bool inWorld = false;
};

/// Which of a pair of objects may touch, by layer, body and kind.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld::State* state = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// One touching pair of colliders after a step.
struct Touch {
    ColliderId a;
    ColliderId b;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float impulse = 0.0f;
    float distance = 0.0f;
};

/// What the filters need to know of a collision object.
struct ObjectTraits {
    int layer = 0;
    LayerMask excludedLayers = 0;
    /// The body slot, or none for a collider alone.
    std::optional<std::uint32_t> body;
    bool trigger = false;
    bool dynamic = false;
    /// On a dynamic or kinematic body.
    bool moving = false;
    /// Has no shape to touch with.
    bool inert = false;
};

/// One child pair's contact search: its algorithm, its manifold, and where the two children stand.
struct ContactSearch {
    btCollisionAlgorithm* algorithm = nullptr;
    btPersistentManifold* manifold = nullptr;
    const btCollisionObject* objectA = nullptr;
    const btCollisionObject* objectB = nullptr;
    const btCollisionShape* shapeA = nullptr;
    const btCollisionShape* shapeB = nullptr;
    btTransform worldA;
    btTransform worldB;
    /// The child's index in its compound, or -1 for a shape that is not a compound's.
    int childA = -1;
    int childB = -1;
    btScalar closest = 0;
};

/// Bullet's dispatcher, with compounds' contacts found child by child. When a step has many searches and
/// `shareable` allows, helper threads run them while the pairs are still being walked.
class ContactDispatcher : public btCollisionDispatcher {
public:
    ContactDispatcher(btCollisionConfiguration* configuration, bool shareable);
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    /// Runs the search now, or hands it to the helpers while the pairs are walked.
    void Search(const ContactSearch& search, const btDispatcherInfo& info);

private:
    void Run(const ContactSearch& search, const btDispatcherInfo& info);

    bool shareable_;
    bool shared_ = false;
    const btDispatcherInfo* info_ = nullptr;
    std::vector<ContactSearch> searches_;
    const ContactSearch* room_ = nullptr;
    /// Searches beyond the room reserved for the step, run once the helpers are done.
    std::vector<ContactSearch> overflow_;
    std::size_t lastSearches_ = 0;
    std::size_t counted_ = 0;
};

struct PhysicsWorld::State {
    explicit State(const PhysicsSettings& settings);
    ~State();

    BodyRecord& Body(BodyId id) const;
    ColliderRecord& Collider(ColliderId id) const;
    ObjectTraits Traits(const btCollisionObject* object) const;
    /// The collider that a child index of an object stands for.
    ColliderId ColliderAt(const btCollisionObject* object, int child) const;
    bool Accepts(const btCollisionObject* object, const QueryFilter& filter) const;

    btTransform PartPose(const ColliderRecord& collider, std::size_t part) const;
    btTransform ColliderWorld(const ColliderRecord& collider) const;
    /// Rebuilds a body's compound and mass and puts it and its triggers back into the world.
    void Refresh(BodyRecord& body);
    void ApplyKind(BodyRecord& body);
    void UpdateMass(BodyRecord& body);
    /// Gives the collider its own object when it needs one, and takes it away when not.
    void Reassemble(ColliderId id);
    void PlaceOwnObject(ColliderRecord& collider);
    void PlaceTriggers(const BodyRecord& body);
    void ApplyScale(ColliderRecord& collider);
    /// Moves a solid attached collider's parts inside its body after a change of pose or scale.
    void UpdateChildren(ColliderRecord& collider);
    void Park(BodyRecord& body);
    void ReAdd(btCollisionObject* object);
    void ReAddAll();
    void WakeInBox(btVector3 min, btVector3 max);
    void WakeAround(const btCollisionObject* object);
    void CollectContacts();
    /// Runs one solver pass, then pulls back each fast body whose centre passed into something solid.
    void SubStep(float dt);
    void StopAtWalls(BodyRecord& body, const btTransform& from);

    PhysicsSettings settings;
    btDefaultCollisionConfiguration configuration;
    ContactDispatcher dispatcher{&configuration, settings.helperThreads};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    LayerMatrix layers;
    SlotPool<BodyRecord, BodyTag> bodies;
    SlotPool<ColliderRecord, ColliderTag> colliders;
    std::vector<Touch> touching;
    std::vector<ContactEvent> events;
    /// Room reused from step to step by the contact collection and the wall sweeps.
    std::vector<Touch> touchScratch;
    std::vector<Touch> pairScratch;
    std::vector<std::pair<BodyRecord*, btTransform>> sweepStarts;
};

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btTransform ToBullet(const Pose& pose) {
    return btTransform(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                       ToBullet(pose.position));
}
inline Pose ToPose(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {ToGlm(transform.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}

/// Throws std::invalid_argument unless every component is finite.
void CheckFinite(glm::vec3 v, const char* what);
void CheckFinite(const Pose& pose, const char* what);

/// Drops the faces built for hulls so far; a collider keeps a copy of its own.
void ForgetBuiltFaces();

}  // namespace engine
