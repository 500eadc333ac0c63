#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Pose.h"

namespace engine {

/// The kinds of collision shape.
enum class ShapeKind { Box, Sphere, Capsule, ConvexHull, Compound, TriangleMesh };

/// A convex piece of a compound shape: a box, sphere, capsule or hull placed inside the collider.
struct ShapePart {
    ShapeKind kind = ShapeKind::Box;
    Pose pose;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    /// Capsule length between the centres of its two caps, along y.
    float height = 1.0f;
    std::vector<glm::vec3> points;
};

/// A collision shape in its own unscaled frame. Build one with the named makers.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 1.0f;
    std::vector<glm::vec3> points;
    std::vector<ShapePart> parts;
    std::vector<std::uint32_t> indices;

    static ColliderShape Box(glm::vec3 halfExtents);
    static ColliderShape Sphere(float radius);
    /// Upright along y: `height` between the cap centres, so the whole is height + 2 radius tall.
    static ColliderShape Capsule(float radius, float height);
    static ColliderShape ConvexHull(std::vector<glm::vec3> points);
    /// Several convex parts moving as one; parts may not be compounds or meshes.
    static ColliderShape Compound(std::vector<ShapePart> parts);
    /// Concave triangles, for colliders that never move by physics (a funnel, a floor). For a triangle
    /// (a, b, c) cross(b - a, c - a) points outwards.
    static ColliderShape TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    /// Throws std::invalid_argument naming what is wrong: sizes not above zero, too few points, indices out of range.
    void Validate() const;
};

/// What a new collider starts with.
struct ColliderDesc {
    ColliderShape shape;
    /// Relative to the body once attached; in the world while the collider stands alone.
    Pose pose;
    /// Multiplies the shape; each component is kept at 0.001 or above.
    glm::vec3 scale{1.0f};
    /// A trigger reports overlaps and pushes nothing.
    bool trigger = false;
    /// The layer while the collider stands alone; attached, it takes its body's layer.
    int layer = 0;
};

}  // namespace engine
