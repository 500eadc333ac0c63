/*
 * Checks that projecting a world point to the screen and casting a ray back through that pixel
 * agree, and fixes the axis conventions. The round trip runs for a perspective, an orthographic
 * and an inset-viewport camera that share one pose.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraMath.h"

namespace engine {
namespace {

// Width and height differ, so mixing them up shows in the results.
constexpr glm::vec2 kTarget{200, 100};

struct CameraCase {
    const char* name;
    Camera camera;
};

std::vector<CameraCase> Cameras() {
    Camera perspective;
    perspective.position = {1, 4, -6};
    // Reads the position, which therefore has to be set first.
    perspective.rotation = LookRotation(perspective.position, {0, 0, 0});
    Camera orthographic = perspective;
    orthographic.orthographic = true;
    Camera inset = perspective;
    // Fractions of the target: the middle is at (0.75 * 200, 0.5 * 100), pixel (150, 50).
    inset.viewport = {0.5f, 0.25f, 0.5f, 0.5f};
    return {{"perspective", perspective}, {"orthographic", orthographic}, {"inset viewport", inset}};
}

TEST(CameraMath, ScreenPointsAndRaysAgree) {
    for (const CameraCase& c : Cameras()) {
        // The point looked at lies in the middle of the viewport.
        glm::vec3 centre = WorldToScreen(c.camera, kTarget, {0, 0, 0});
        ScreenRect view = ViewportPixels(c.camera, kTarget);
        EXPECT_NEAR(centre.x, view.x + view.width / 2, 1e-3f) << c.name;
        EXPECT_NEAR(centre.y, view.y + view.height / 2, 1e-3f) << c.name;
        for (glm::vec3 world : {glm::vec3(0.5f, 1, 0), glm::vec3(-1, 0.2f, 2), glm::vec3(0.3f, -0.5f, -1)}) {
            glm::vec3 screen = WorldToScreen(c.camera, kTarget, world);
            ASSERT_GT(screen.z, 0) << c.name;
            ASSERT_LT(screen.z, 1) << c.name;
            Ray ray = ScreenToWorldRay(c.camera, kTarget, glm::vec2(screen));
            glm::vec3 toPoint = world - ray.origin;
            // Takes away the part of `toPoint` that runs along the ray, leaving the offset at
            // right angles to it. This needs a direction of unit length.
            glm::vec3 off = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
            EXPECT_LT(glm::length(off), 1e-3f) << c.name << ": the ray misses the point it came from";
        }
    }
}

TEST(CameraMath, WorldIsLeftHandedWithYUpAndPixelsFromTheTopLeft) {
    Camera camera;  // At z = -10, looking along +z.
    glm::vec3 right = WorldToScreen(camera, kTarget, {1, 0, 0});
    glm::vec3 up = WorldToScreen(camera, kTarget, {0, 1, 0});
    EXPECT_GT(right.x, kTarget.x / 2);
    // Pixel y grows downwards, so a point above the centre gets a smaller y.
    EXPECT_LT(up.y, kTarget.y / 2);
    EXPECT_LT(WorldToScreen(camera, kTarget, {0, 0, -20}).z, 0) << "behind the camera";
    Ray ray = ScreenToWorldRay(camera, kTarget, kTarget / 2.0f);
    EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
}

}  // namespace
}  // namespace engine
