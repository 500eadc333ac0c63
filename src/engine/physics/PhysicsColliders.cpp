/*
 * Builds Bullet shapes for colliders and keeps them in the right place in the world. A new
 * collider is built unscaled, then scaled, stored and handed to Reassemble, which decides where it
 * lives. A trigger or a collider without a body has its own collision object; a solid one on a
 * body has none, and its parts are children of the body's compound. Later changes branch on that:
 * PlaceOwnObject serves the first case, UpdateChildren or Refresh the second. The record owns the
 * parts and the compounds only point at them, so a body must let go of them before they are
 * destroyed.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

/// No scale component goes below this, so that no size, mass or inertia becomes zero.
constexpr float kMinScale = 0.001f;
/// Bullet keeps a skin around boxes and hulls; it shrinks with small parts so that they keep their shape.
constexpr float kDefaultMargin = 0.02f;
constexpr float kMarginShare = 0.1f;

// A shape before scaling, with its smallest half extent or radius. ApplyScale reads the size to
// choose the margin of boxes and hulls; a mesh leaves it at zero.
struct BuiltPart {
    std::unique_ptr<btCollisionShape> shape;
    float size = 0.0f;
};

BuiltPart BuildConvex(ShapeKind kind, glm::vec3 halfExtents, float radius, float height,
                      const std::vector<glm::vec3>& points) {
    switch (kind) {
        case ShapeKind::Box:
            return {std::make_unique<btBoxShape>(ToBullet(halfExtents)),
                    std::min({halfExtents.x, halfExtents.y, halfExtents.z})};
        case ShapeKind::Sphere:
            return {std::make_unique<btSphereShape>(radius), radius};
        // Bullet's height covers only the straight middle along y: radius 0.5 and height 1 give a
        // capsule 2 tall.
        case ShapeKind::Capsule:
            return {std::make_unique<btCapsuleShape>(radius, height), radius};
        case ShapeKind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // The hull needs at least one point, as the bounds start from the first.
            glm::vec3 min = points.front();
            glm::vec3 max = points.front();
            for (glm::vec3 p : points) {
                // False puts off the bounds, which are worked out once after the loop instead of
                // for each point.
                hull->addPoint(ToBullet(p), false);
                min = glm::min(min, p);
                max = glm::max(max, p);
            }
            hull->recalcLocalAabb();
            // Half the box around the points: a hull spanning 2 by 1 by 0.4 has size 0.2, and a
            // flat one has size 0.
            const glm::vec3 half = (max - min) * 0.5f;
            return {std::move(hull), std::min({half.x, half.y, half.z})};
        }
        // Compounds and meshes end up here, so a compound cannot hold either as a part.
        default:
            throw std::invalid_argument("physics: not a convex shape");
    }
}

/// The faces of a hull around `points`, outward and counter-clockwise. Face-based contacts keep resting hulls
/// still, where single closest points let a pile creep and roll. Bullet's own face builder leaks a little for each
/// hull, and assigning over a shape's faces leaks the old ones, so faces are built here once and only rescaled in
/// place afterwards. Boxes keep Bullet's box contacts, which measured steadier against hulls than faces did.
std::unique_ptr<btConvexPolyhedron> BuildFaces(const std::vector<glm::vec3>& points) {
    btConvexHullComputer hull;
    // The points are read as packed floats, one vec3 apart. The two zeros ask for no shrinking, so
    // the faces lie on the true hull.
    hull.compute(&points.front().x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(points.size()), 0, 0);
    // Null means that the hull goes without faces and keeps Bullet's plain contacts; it is not an
    // error.
    if (hull.faces.size() == 0) return nullptr;
    auto faces = std::make_unique<btConvexPolyhedron>();
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i) {
        faces->m_vertices.push_back(hull.vertices[i]);
        centre += hull.vertices[i];
    }
    // The mean of the corners lies inside a solid hull, which lets the test below tell outward
    // from inward.
    centre /= static_cast<float>(hull.vertices.size());
    for (int i = 0; i < hull.faces.size(); ++i) {
        btFace face;
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[i]];
        const btConvexHullComputer::Edge* edge = first;
        // Follows the edges around one face until it is back at the first, gathering the corners
        // in order.
        do {
            face.m_indices.push_back(edge->getSourceVertex());
            edge = edge->getNextEdgeOfFace();
        } while (edge != first);
        const int count = face.m_indices.size();
        if (count < 3) continue;
        // Newell's normal holds up for polygons with nearly collinear corners.
        btVector3 normal(0, 0, 0);
        // For the corners (0, 0, 0), (1, 0, 0), (0, 1, 0) only the second edge adds anything, 1 to
        // z. The sum (0, 0, 1) points at a viewer who sees the corners run counter-clockwise, and
        // its length is twice the area.
        for (int k = 0; k < count; ++k) {
            const btVector3& a = hull.vertices[face.m_indices[k]];
            const btVector3& b = hull.vertices[face.m_indices[(k + 1) % count]];
            normal += btVector3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                                (a.x() - b.x()) * (a.y() + b.y()));
        }
        // A face without area has no direction, and normalizing it would divide by zero.
        if (normal.length2() <= 0) continue;
        normal.normalize();
        const btVector3& corner = hull.vertices[face.m_indices[0]];
        // An inward normal means that the winding is not the expected one, so the whole hull is
        // given up rather than one face flipped.
        if (normal.dot(corner - centre) < 0) return nullptr;
        face.m_plane[0] = normal.x();
        face.m_plane[1] = normal.y();
        face.m_plane[2] = normal.z();
        // Chosen so that normal · p + offset is zero on the face: a face at x = 2 looking along +x
        // stores -2.
        face.m_plane[3] = -normal.dot(corner);
        faces->m_faces.push_back(face);
    }
    // A closed solid has at least four faces; flat point sets and hulls that lost too many faces
    // above fall short.
    if (faces->m_faces.size() < 4) return nullptr;
    // Works out the unique edges, centre, extents and radius that RescaleFaces later reads.
    faces->initialize();
    return faces;
}

/// Gives `faces` the shape of `unit` stretched by `scale`: planes follow the inverse scale.
void RescaleFaces(const btConvexPolyhedron& unit, btConvexPolyhedron& faces, const btVector3& scale) {
    // `faces` must be a copy of `unit`, with the same counts and corner order. Reading from `unit`
    // each time keeps repeated scaling from adding up.
    for (int i = 0; i < unit.m_vertices.size(); ++i) faces.m_vertices[i] = unit.m_vertices[i] * scale;
    for (int i = 0; i < unit.m_uniqueEdges.size(); ++i) {
        faces.m_uniqueEdges[i] = (unit.m_uniqueEdges[i] * scale).normalized();
    }
    faces.m_localCenter = unit.m_localCenter * scale;
    faces.m_extents = unit.m_extents * scale;
    faces.mC = unit.mC * scale;
    faces.mE = unit.mE * scale;
    // Starts huge so that the loop can lower it to the distance from the centre to the nearest
    // face.
    faces.m_radius = BT_LARGE_FLOAT;
    for (int i = 0; i < unit.m_faces.size(); ++i) {
        const btScalar* plane = unit.m_faces[i].m_plane;
        // Dividing keeps the normal upright on the stretched face. With scale (2, 1, 1), a normal
        // along (1, 1, 0) turns to (0.5, 1, 0), and the edge (1, -1, 0) to (2, -1, 0): their
        // product is still 0. The scale must have no zero component, which ClampScale sees to.
        const btVector3 normal = (btVector3(plane[0], plane[1], plane[2]) / scale).normalized();
        btFace& face = faces.m_faces[i];
        face.m_plane[0] = normal.x();
        face.m_plane[1] = normal.y();
        face.m_plane[2] = normal.z();
        // The old offset no longer fits, so it is taken anew from a corner that has already been
        // moved.
        face.m_plane[3] = -normal.dot(faces.m_vertices[face.m_indices[0]]);
        faces.m_radius = std::min(faces.m_radius, std::abs(normal.dot(faces.m_localCenter) + face.m_plane[3]));
    }
}

/// Hulls' faces by their points, shared by the toys of one model.
std::unordered_map<std::string, std::unique_ptr<btConvexPolyhedron>>& BuiltFaces() {
    // One map for the whole process, shared by all worlds and kept until ForgetBuiltFaces empties
    // it.
    static std::unordered_map<std::string, std::unique_ptr<btConvexPolyhedron>> built;
    return built;
}

/// The faces of a hull, built once for each set of points: the toys of one model share their hulls' points.
std::unique_ptr<btConvexPolyhedron> FacesOf(const std::vector<glm::vec3>& points) {
    auto& built = BuiltFaces();
    // The key is the raw bytes of the points. The same points in another order, or one differing
    // in a single bit, count as a new hull.
    std::string key(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(glm::vec3));
    auto found = built.find(key);
    // A null result is stored as well, so a hull that yields no faces is not tried again.
    if (found == built.end()) found = built.emplace(std::move(key), BuildFaces(points)).first;
    // A copy for each collider, so that clearing the map does not take faces from colliders still
    // in use.
    return found->second ? std::make_unique<btConvexPolyhedron>(*found->second) : nullptr;
}

void AddFaces(ColliderRecord& collider, btCollisionShape* shape, const std::vector<glm::vec3>& points) {
    std::unique_ptr<btConvexPolyhedron> faces;
    // Boxes are polyhedral in Bullet too, so the exact type is tested to leave them out.
    if (shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) faces = FacesOf(points);
    // The shape has no faces yet, so this copies rather than assigns.
    if (faces) static_cast<btPolyhedralConvexShape*>(shape)->setPolyhedralFeatures(*faces);
    // Pushed even when null, to keep unitFaces in step with parts.
    collider.unitFaces.push_back(std::move(faces));
}

// Fills parts, partSizes, partPoses and unitFaces side by side: index i means the same part in all
// four. Everything is unscaled until ApplyScale runs.
void BuildParts(ColliderRecord& collider) {
    const ColliderShape& shape = collider.shape;
    auto add = [&collider](BuiltPart part, const btTransform& pose, const std::vector<glm::vec3>& points) {
        // Comes first because the next line moves the shape out of `part`.
        AddFaces(collider, part.shape.get(), points);
        collider.parts.push_back(std::move(part.shape));
        collider.partSizes.push_back(part.size);
        collider.partPoses.push_back(pose);
    };
    switch (shape.kind) {
        case ShapeKind::Compound:
            for (const ShapePart& part : shape.parts) {
                add(BuildConvex(part.kind, part.halfExtents, part.radius, part.height, part.points),
                    ToBullet(part.pose), part.points);
            }
            return;
        case ShapeKind::TriangleMesh: {
            for (glm::vec3 p : shape.points) collider.meshVertices.insert(collider.meshVertices.end(), {p.x, p.y, p.z});
            for (std::uint32_t index : shape.indices) collider.meshIndices.push_back(static_cast<int>(index));
            // Bullet keeps only pointers into these two vectors, so they are filled beforehand and
            // must not grow or go away while the mesh shape lives. Three indices make a triangle:
            // 12 of them give 4.
            collider.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(collider.meshIndices.size() / 3), collider.meshIndices.data(),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(shape.points.size()), collider.meshVertices.data(),
                static_cast<int>(3 * sizeof(float)));
            // Builds the tree over the triangles at once, from the arrays above.
            collider.meshShape = std::make_unique<btBvhTriangleMeshShape>(collider.meshArrays.get(), true);
            // The scaled wrapper rescales without rebuilding the tree.
            add({std::make_unique<btScaledBvhTriangleMeshShape>(collider.meshShape.get(), btVector3(1, 1, 1)), 0.0f},
                btTransform::getIdentity(), {});
            return;
        }
        default:
            add(BuildConvex(shape.kind, shape.halfExtents, shape.radius, shape.height, shape.points),
                btTransform::getIdentity(), shape.points);
    }
}

// Drops the sign and lifts tiny values, so (-2, 0, 1) becomes (2, 0.001, 1) and a negative scale
// does not mirror the shape.
btVector3 ClampScale(glm::vec3 scale) {
    CheckFinite(scale, "the collider scale");
    return {std::max(std::abs(scale.x), kMinScale), std::max(std::abs(scale.y), kMinScale),
            std::max(std::abs(scale.z), kMinScale)};
}

}  // namespace

// Costs no more than building the faces again when the same points next turn up.
void ForgetBuiltFaces() {
    BuiltFaces().clear();
}

// Scales the offset but not the rotation: a part at (1, 0, 0) under scale (2, 1, 1) sits at (2, 0,
// 0), and a turned part is stretched along its own axes.
btTransform PhysicsWorld::State::PartPose(const ColliderRecord& collider, std::size_t part) const {
    btTransform pose = collider.partPoses[part];
    pose.setOrigin(pose.getOrigin() * collider.scale);
    return pose;
}

// The stored pose is relative to the body while there is one, and a world pose otherwise.
btTransform PhysicsWorld::State::ColliderWorld(const ColliderRecord& collider) const {
    const BodyRecord* body = bodies.Find(collider.body);
    return body ? body->rigid->getWorldTransform() * collider.pose : collider.pose;
}

// Bullet's local scaling replaces the former one, so this may run repeatedly. Compounds that hold
// the parts still have to refresh their bounds and offsets afterwards.
void PhysicsWorld::State::ApplyScale(ColliderRecord& collider) {
    const btVector3& scale = collider.scale;
    for (std::size_t i = 0; i < collider.parts.size(); ++i) {
        btCollisionShape* part = collider.parts[i].get();
        switch (part->getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE: {
                // A sphere stays round and takes the largest axis: radius 0.5 under scale (1, 2,
                // 1) becomes 1.
                const float widest = scale[scale.maxAxis()];
                part->setLocalScaling(btVector3(widest, widest, widest));
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                // The cross-section stays round, while y stretches only the length: radius 0.5 and
                // height 1 under scale (2, 3, 1) become 1 and 3.
                const float round = std::max(scale.x(), scale.z());
                part->setLocalScaling(btVector3(round, scale.y(), round));
                break;
            }
            case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE:
                part->setLocalScaling(scale);
                break;
            default: {
                // The margin first, so that a box's inner size is worked out from the margin it will have.
                const float smallest = collider.partSizes[i] * scale[scale.minAxis()];
                // The smallest size times the smallest scale may fall below the real thickness but
                // not above it. Half extents (1, 0.1, 1) under scale (1, 3, 1) count as 0.1, which
                // gives a margin of 0.01.
                part->setMargin(std::min(kDefaultMargin, smallest * kMarginShare));
                part->setLocalScaling(scale);
                // Bullet's scaling does not reach the faces. AddFaces sets the unit faces and the
                // shape's own together, so the shape has faces whenever `unit` is not null.
                if (const btConvexPolyhedron* unit = collider.unitFaces[i].get()) {
                    const btConvexPolyhedron* faces =
                        static_cast<btPolyhedralConvexShape*>(part)->getConvexPolyhedron();
                    RescaleFaces(*unit, *const_cast<btConvexPolyhedron*>(faces), scale);
                }
            }
        }
    }
}

// Moves an attached solid collider's parts in place, without a full Refresh. Its children stand in
// a row: with firstChild 3 and two parts they are 3 and 4.
void PhysicsWorld::State::UpdateChildren(ColliderRecord& collider) {
    BodyRecord& body = Body(collider.body);
    for (std::size_t i = 0; i < collider.parts.size(); ++i) {
        body.compound->updateChildTransform(collider.firstChild + static_cast<int>(i),
                                            collider.pose * PartPose(collider, i), false);
    }
    // The loop put off the bounds. They must be right before the world's box is updated from them,
    // and the inertia depends on the new layout as well.
    body.compound->recalculateLocalAabb();
    UpdateMass(body);
    world.updateSingleAabb(body.rigid.get());
    if (body.kind == BodyKind::Dynamic) body.rigid->activate(true);
}

void PhysicsWorld::State::PlaceOwnObject(ColliderRecord& collider) {
    btTransform transform = ColliderWorld(collider);
    // A lone part is itself the object's shape, so its offset goes into the transform; a compound
    // already holds the offsets of its children.
    if (!collider.ownCompound) transform = transform * PartPose(collider, 0);
    collider.object->setWorldTransform(transform);
    collider.object->setInterpolationWorldTransform(transform);
    world.updateSingleAabb(collider.object.get());
}

void PhysicsWorld::State::PlaceTriggers(const BodyRecord& body) {
    for (ColliderId id : body.colliders) {
        ColliderRecord& collider = Collider(id);
        // On a body only triggers have an object; solid parts move along inside the body's
        // compound.
        if (collider.object) PlaceOwnObject(collider);
    }
}

// Brings the collider's own object in line with its trigger flag and body, so it has to run after
// either changes. It does not touch the body's compound; that is left to Refresh.
void PhysicsWorld::State::Reassemble(ColliderId id) {
    ColliderRecord& collider = Collider(id);
    const bool own = collider.trigger || !bodies.Find(collider.body);
    if (!own) {
        // The world holds a bare pointer, so the object leaves it before being destroyed.
        if (collider.object) world.removeCollisionObject(collider.object.get());
        collider.object.reset();
        collider.ownCompound.reset();
        return;
    }
    if (collider.object) {
        // Taken out while its shape and flags change, and added again below.
        world.removeCollisionObject(collider.object.get());
    } else {
        collider.object = std::make_unique<btCollisionObject>();
        collider.object->setUserIndex(static_cast<int>(id.index));
        collider.object->setUserIndex2(static_cast<int>(ObjectOwner::Collider));
        collider.object->setFriction(0.6f);
    }
    collider.ownCompound.reset();
    if (collider.parts.size() > 1) {
        collider.ownCompound = std::make_unique<btCompoundShape>();
        for (std::size_t i = 0; i < collider.parts.size(); ++i) {
            collider.ownCompound->addChildShape(PartPose(collider, i), collider.parts[i].get());
        }
        collider.object->setCollisionShape(collider.ownCompound.get());
    } else {
        collider.object->setCollisionShape(collider.parts.front().get());
    }
    // Its own object never moves by physics: it stands still or follows its body.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // A trigger still yields contact points, but nothing is pushed by them.
    if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    collider.object->setCollisionFlags(flags);
    // A trigger stays awake so that it notices sleeping bodies; a still solid sleeps so that sleepers ignore it.
    collider.object->forceActivationState(collider.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(collider.object.get(), 1, -1);
    // Has to follow the adding, because updating the bounds needs the broadphase entry made there.
    PlaceOwnObject(collider);
    if (!collider.trigger) WakeAround(collider.object.get());
}

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    // The description is checked first, so a refused one leaves the world as it was.
    desc.shape.Validate();
    CheckLayer(desc.layer);
    CheckFinite(desc.pose, "the collider pose");
    auto record = std::make_unique<ColliderRecord>();
    record->shape = desc.shape;
    record->pose = ToBullet(desc.pose);
    record->scale = ClampScale(desc.scale);
    record->trigger = desc.trigger;
    record->layer = desc.layer;
    BuildParts(*record);
    state_->ApplyScale(*record);
    // Reassemble finds the record by its id and writes the slot into the object, so the record is
    // stored first.
    const ColliderId id = state_->colliders.Add(std::move(record));
    state_->Reassemble(id);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    State& s = *state_;
    ColliderRecord* collider = s.colliders.Find(id);
    if (!collider) return;
    if (BodyRecord* body = s.bodies.Find(collider->body)) {
        std::erase(body->colliders, id);
        collider->body = {};
        // The body lets go of the parts before they go.
        s.Refresh(*body);
    }
    if (collider->object) {
        // Wakes the neighbours while the object is still there to be found; what rested on it
        // would otherwise hang in the air asleep.
        if (!collider->trigger) s.WakeAround(collider->object.get());
        s.world.removeCollisionObject(collider->object.get());
    }
    s.colliders.Remove(id);
}

bool PhysicsWorld::IsAlive(ColliderId collider) const {
    return state_->colliders.Find(collider) != nullptr;
}

// The stored pose is not converted: a collider made at x = 5 and attached to an unrotated body at
// x = 10 ends up at x = 15. The refusal of meshes comes before any change, so a failed call leaves
// the old body attached.
void PhysicsWorld::AttachCollider(ColliderId id, BodyId bodyId) {
    State& s = *state_;
    ColliderRecord& collider = s.Collider(id);
    BodyRecord& body = s.Body(bodyId);
    if (collider.body == bodyId) return;
    if (collider.shape.kind == ShapeKind::TriangleMesh) {
        throw std::invalid_argument("physics: a triangle mesh collider cannot be attached to a body");
    }
    if (BodyRecord* old = s.bodies.Find(collider.body)) {
        // The pose stays relative, now to the new body.
        std::erase(old->colliders, id);
        collider.body = {};
        s.Refresh(*old);
    }
    // Reassemble is about to drop the own object, so its neighbours are woken beforehand.
    if (collider.object && !collider.trigger) s.WakeAround(collider.object.get());
    collider.body = bodyId;
    body.colliders.push_back(id);
    // The own object goes first, then Refresh takes the parts into the body, so that a solid is
    // not in the world twice.
    s.Reassemble(id);
    s.Refresh(body);
}

void PhysicsWorld::DetachCollider(ColliderId id) {
    State& s = *state_;
    ColliderRecord& collider = s.Collider(id);
    BodyRecord* body = s.bodies.Find(collider.body);
    if (!body) return;
    // Read while the body is still linked, so that the collider stays where it is in the world.
    collider.pose = s.ColliderWorld(collider);
    std::erase(body->colliders, id);
    collider.body = {};
    // The body gives up the parts before Reassemble puts them into an object of their own.
    s.Refresh(*body);
    s.Reassemble(id);
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    const BodyId body = state_->Collider(id).body;
    // A body that is gone counts as none, so callers do not receive a dead id.
    return state_->bodies.Find(body) ? body : BodyId{};
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    CheckFinite(pose, "the collider pose");
    State& s = *state_;
    ColliderRecord& collider = s.Collider(id);
    const btTransform transform = ToBullet(pose);
    // Callers copy poses every frame; one that did not change must not keep waking the pile.
    if (transform == collider.pose) return;
    collider.pose = transform;
    // No own object means a solid part of a body, and the body's children are moved instead.
    if (!collider.object) {
        s.UpdateChildren(collider);
        return;
    }
    const bool wakes = !collider.trigger;
    // A moved wall wakes what it leaves and what it meets.
    if (wakes) s.WakeAround(collider.object.get());
    s.PlaceOwnObject(collider);
    if (wakes) s.WakeAround(collider.object.get());
}

Pose PhysicsWorld::ColliderPose(ColliderId id) const {
    return ToPose(state_->Collider(id).pose);
}

Pose PhysicsWorld::ColliderWorldPose(ColliderId id) const {
    return ToPose(state_->ColliderWorld(state_->Collider(id)));
}

void PhysicsWorld::SetColliderScale(ColliderId id, glm::vec3 scale) {
    State& s = *state_;
    ColliderRecord& collider = s.Collider(id);
    const btVector3 clamped = ClampScale(scale);
    // Compared after clamping, so 0 and 0.0005 count as the same scale and do no work.
    if (clamped == collider.scale) return;
    collider.scale = clamped;
    s.ApplyScale(collider);
    if (!collider.object) {
        s.UpdateChildren(collider);
        return;
    }
    // ApplyScale changed the parts but not their offsets in the compound. A lone part gets its
    // offset from PlaceOwnObject.
    if (collider.ownCompound) {
        for (std::size_t i = 0; i < collider.parts.size(); ++i) {
            collider.ownCompound->updateChildTransform(static_cast<int>(i), s.PartPose(collider, i), false);
        }
        collider.ownCompound->recalculateLocalAabb();
    }
    const bool wakes = !collider.trigger;
    if (wakes) s.WakeAround(collider.object.get());
    s.PlaceOwnObject(collider);
    if (wakes) s.WakeAround(collider.object.get());
}

void PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
    State& s = *state_;
    ColliderRecord& collider = s.Collider(id);
    if (collider.trigger == trigger) return;
    collider.trigger = trigger;
    // A solid on a body that turns into a trigger gains its own object here, and Refresh then
    // updates the body; the other way round it loses the object before the body takes its parts.
    s.Reassemble(id);
    if (BodyRecord* body = s.bodies.Find(collider.body)) s.Refresh(*body);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    return state_->Collider(id).trigger;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    CheckLayer(layer);
    ColliderRecord& collider = state_->Collider(id);
    if (collider.layer == layer) return;
    collider.layer = layer;
    // A solid on a body has no object to add again, so only its stored layer changes.
    if (collider.object) state_->ReAdd(collider.object.get());
}

}  // namespace engine
