/*
 * Builds collider shapes and checks them. Each maker sets the kind and the fields that kind uses,
 * leaves the rest at their defaults and checks nothing, so a bad size or index comes to light only
 * when Validate runs. Validate chooses its checks by kind: it handles compounds and triangle
 * meshes itself and passes the convex kinds to the same helper that checks the parts of a
 * compound. The first fault found ends the check with std::invalid_argument.
 */
#include "engine/physics/ColliderDesc.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void RequirePositive(float value, const char* what) {
    // NaN compares false with everything, so the negated test rejects it; infinity is above zero
    // and needs the second test.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string("collider ") + what + " must be a finite number above zero");
    }
}

void RequirePoints(const std::vector<glm::vec3>& points, const char* what) {
    if (points.empty()) throw std::invalid_argument(std::string("collider ") + what + " has no points");
    for (glm::vec3 p : points) {
        if (!Finite(p))
            throw std::invalid_argument(std::string("collider ") + what + " has a point that is not finite");
    }
}

// Looks only at the fields that `kind` uses, so a sphere with a zero half extent passes. Throwing
// for compounds keeps a compound one level deep.
void ValidateConvex(ShapeKind kind, glm::vec3 halfExtents, float radius, float height,
                    const std::vector<glm::vec3>& points) {
    switch (kind) {
        case ShapeKind::Box:
            RequirePositive(halfExtents.x, "box half extent x");
            RequirePositive(halfExtents.y, "box half extent y");
            RequirePositive(halfExtents.z, "box half extent z");
            return;
        case ShapeKind::Sphere:
            RequirePositive(radius, "sphere radius");
            return;
        case ShapeKind::Capsule:
            RequirePositive(radius, "capsule radius");
            // Zero is allowed here, unlike for the other sizes: the cap centres then coincide and
            // the capsule is a sphere. With radius 0.5 and height 0 it stands 1 tall.
            if (!(height >= 0.0f) || !std::isfinite(height)) {
                throw std::invalid_argument("collider capsule height must be finite and not below zero");
            }
            return;
        case ShapeKind::ConvexHull:
            RequirePoints(points, "convex hull");
            return;
        case ShapeKind::Compound:
        case ShapeKind::TriangleMesh:
            throw std::invalid_argument("a compound part must be a box, sphere, capsule or convex hull");
    }
}

}  // namespace

ColliderShape ColliderShape::Box(glm::vec3 halfExtents) {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.halfExtents = halfExtents;
    return shape;
}

ColliderShape ColliderShape::Sphere(float radius) {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = radius;
    return shape;
}

ColliderShape ColliderShape::Capsule(float radius, float height) {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.radius = radius;
    shape.height = height;
    return shape;
}

ColliderShape ColliderShape::ConvexHull(std::vector<glm::vec3> points) {
    ColliderShape shape;
    shape.kind = ShapeKind::ConvexHull;
    shape.points = std::move(points);
    return shape;
}

ColliderShape ColliderShape::Compound(std::vector<ShapePart> parts) {
    ColliderShape shape;
    shape.kind = ShapeKind::Compound;
    shape.parts = std::move(parts);
    return shape;
}

ColliderShape ColliderShape::TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    ColliderShape shape;
    shape.kind = ShapeKind::TriangleMesh;
    shape.points = std::move(vertices);
    shape.indices = std::move(indices);
    return shape;
}

void ColliderShape::Validate() const {
    switch (kind) {
        case ShapeKind::Compound:
            if (parts.empty()) throw std::invalid_argument("collider compound has no parts");
            for (const ShapePart& part : parts) {
                ValidateConvex(part.kind, part.halfExtents, part.radius, part.height, part.points);
                if (!Finite(part.pose.position)) throw std::invalid_argument("collider compound part is not finite");
            }
            return;
        case ShapeKind::TriangleMesh:
            RequirePoints(points, "triangle mesh");
            // Three indices make a triangle: 6 pass as two triangles, 7 leave one over and throw.
            // An empty list needs its own test because 0 % 3 is 0.
            if (indices.empty() || indices.size() % 3 != 0) {
                throw std::invalid_argument(
                    "collider triangle mesh needs a whole number of triangles, and one at least");
            }
            for (std::uint32_t index : indices) {
                // Indices count from zero, so with 4 vertices 3 is the last valid one and 4
                // throws. Being unsigned, they need no lower bound.
                if (index >= points.size()) {
                    throw std::invalid_argument("collider triangle mesh index " + std::to_string(index) +
                                                " is past its " + std::to_string(points.size()) + " vertices");
                }
            }
            return;
        // Box, sphere, capsule and hull arrive here with the shape's own fields in place of a
        // part's.
        default:
            ValidateConvex(kind, halfExtents, radius, height, points);
    }
}

}  // namespace engine
