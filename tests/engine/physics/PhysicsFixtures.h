#pragma once

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {

/// A closed box of static wall colliders, as the toys are poured into.
struct ToyBox {
    static constexpr float kHalfWidth = 2.0f;
    static constexpr float kHalfHeight = 3.0f;
    static constexpr float kWallHalfThickness = 0.1f;

    std::vector<ColliderId> walls;

    /// Whether a point lies inside the walls.
    static bool Contains(glm::vec3 p) {
        return std::abs(p.x) < kHalfWidth && std::abs(p.z) < kHalfWidth && p.y > 0.0f && p.y < 2.0f * kHalfHeight;
    }

    explicit ToyBox(PhysicsWorld& world, int layer = 0) {
        const float w = kHalfWidth + kWallHalfThickness;
        const float t = kWallHalfThickness;
        const float h = kHalfHeight;
        struct Wall {
            glm::vec3 centre;
            glm::vec3 half;
        };
        const Wall sides[] = {{{0, -t, 0}, {w, t, w}}, {{0, 2 * h + t, 0}, {w, t, w}}, {{w, h, 0}, {t, h, w}},
                              {{-w, h, 0}, {t, h, w}}, {{0, h, w}, {w, h, t}},         {{0, h, -w}, {w, h, t}}};
        for (const Wall& side : sides) {
            walls.push_back(
                world.CreateCollider({.shape = ColliderShape::Box(side.half), .pose = {side.centre}, .layer = layer}));
        }
    }
};

/// Points of a lumpy ellipsoid, spread evenly, for a toy-like convex hull.
inline std::vector<glm::vec3> LumpPoints(glm::vec3 radii, glm::vec3 centre = glm::vec3(0.0f)) {
    constexpr int kPoints = 24;
    constexpr float kGolden = 2.39996323f;
    std::vector<glm::vec3> points;
    for (int i = 0; i < kPoints; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kPoints;
        const float r = std::sqrt(1.0f - y * y);
        const float a = kGolden * static_cast<float>(i);
        points.push_back(centre + radii * glm::vec3(r * std::cos(a), y, r * std::sin(a)));
    }
    return points;
}

/// The shape of toy number `n`: every third one is two hulls joined, as a toy of several primitives is.
inline ColliderShape ToyShape(int n) {
    const float size = 0.18f + 0.03f * static_cast<float>(n % 5);
    const glm::vec3 radii(size, size * (0.7f + 0.1f * static_cast<float>(n % 4)), size * 0.9f);
    if (n % 3 != 0) return ColliderShape::ConvexHull(LumpPoints(radii));
    ShapePart top{.kind = ShapeKind::ConvexHull, .points = LumpPoints(radii * 0.7f, {0, size * 0.6f, 0})};
    ShapePart bottom{.kind = ShapeKind::ConvexHull, .points = LumpPoints(radii, {0, -size * 0.3f, 0})};
    return ColliderShape::Compound({top, bottom});
}

/// Where toy number `n` of a pour starts: a tight column, so that many overlap.
inline glm::vec3 PourPosition(int n) {
    const float x = static_cast<float>((n * 7) % 9) * 0.35f - 1.4f;
    const float z = static_cast<float>((n * 5) % 8) * 0.35f - 1.2f;
    const float y = 0.4f + static_cast<float>(n / 12) * 0.3f;
    return {x, y, z};
}

/// A dynamic toy body with its one collider.
inline BodyId MakeToy(PhysicsWorld& world, int n, glm::vec3 position, int layer = 0) {
    const BodyId body = world.CreateBody({.pose = {position}, .layer = layer});
    world.AttachCollider(world.CreateCollider({.shape = ToyShape(n)}), body);
    return body;
}

inline std::vector<BodyId> PourToys(PhysicsWorld& world, int count) {
    std::vector<BodyId> toys;
    for (int n = 0; n < count; ++n) toys.push_back(MakeToy(world, n, PourPosition(n)));
    return toys;
}

inline void StepFor(PhysicsWorld& world, float seconds) {
    const int steps = static_cast<int>(std::lround(seconds / world.FixedStep()));
    for (int i = 0; i < steps; ++i) world.Step();
}

}  // namespace engine::testing
