/*
 * Loads the level scene on screens of several shapes and checks where the fitted box ends up. Most
 * checks are made in pixels: a point of a wall, the floor or the spawn range is projected through
 * the scene's camera and compared with the screen's edges or with the HUD's two box anchors. FitOn
 * drives each run, and a test may call it repeatedly in one world, because a Single load replaces
 * the scene before it. The last test leaves the camera out and checks the random spawn positions
 * and the in-box tests against the box's own ranges.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelCoreFixture.h"
#include "engine/device/Device.h"
#include "engine/render/CameraMath.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/SceneManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "ui/vista/UIRoot.h"

namespace level::testing {
namespace {

using Tandu::Game::PuppeBoxScreenFit;

class BoxFit : public LevelWorld {
protected:
    /// Loads the level scene on a screen of that size and waits for the fit.
    PuppeBoxScreenFit& FitOn(glm::vec2 screen) {
        // The size is set before the load, so the fit that runs in the new scene already works
        // with this screen.
        ui->SetScreenSize(screen);
        library->Install(world->Scenes());
        bool loaded = false;
        world->Scenes().Load("CastleIn", engine::LoadMode::Single, [&](bool ok, const std::string&) { loaded = ok; });
        // An ASSERT returns without a value, so a method that returns a reference has to use
        // EXPECT.
        EXPECT_TRUE(RunUntil([&] { return loaded; }));
        PuppeBoxScreenFit& box = *world->FindAll<PuppeBoxScreenFit>().front();
        EXPECT_TRUE(RunUntil([&] { return box.fitDone; }));
        return box;
    }
    // Gives pixels with y growing downward, so in the checks below a greater y means lower on the
    // screen.
    glm::vec2 OnScreen(glm::vec3 point, glm::vec2 screen) const {
        const engine::SceneCamera& camera = *world->FindAllComponents<engine::SceneCamera>().front();
        return glm::vec2(engine::WorldToScreen(camera.View(), screen, point));
    }
};

TEST_F(BoxFit, TheBoxFillsTheFreeScreenAtAnyWindowShape) {
    for (const glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1080, 2400), glm::vec2(1080, 1620),
                                   glm::vec2(1536, 2048), glm::vec2(640, 1136)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        PuppeBoxScreenFit& box = FitOn(screen);
        // How much wider the screen is than 720x1280, relative to its height. 1080x2400 gives 1.5
        // / 1.875 = 0.8, a narrower box; 1536x2048 gives 2.133 / 1.6 = 1.333, a wider one.
        const float ratio = (screen.x / 720) / (screen.y / 1280);
        EXPECT_NEAR(box.curWidthHalf, box.defaultWidthHalf * ratio, 1e-4);
        EXPECT_LT(box.xMin, box.xMax);
        EXPECT_LT(box.zMin, box.zMax);
        EXPECT_NEAR(box.areaXZMin, std::min(box.xMax - box.xMin, box.zMax - box.zMin), 1e-5);

        // Seen through the level camera: the side walls stand inside the screen, with the screen's right at -x,
        // and the spawn range lies between the HUD's two box anchors, the top of the screen at -z.
        const float fy = box.FloorTop();
        for (const auto& wall : {box.boxLeft, box.boxRight}) {
            // The scale is the wall's full size, so half of it leads from the centre to the outer
            // face: towards -x for boxLeft, towards +x for boxRight.
            const glm::vec3 outer =
                wall->Position() + glm::vec3(wall == box.boxLeft ? -1 : 1, 0, 0) * (wall->LossyScale().x / 2);
            const glm::vec2 at = OnScreen({outer.x, wall->Position().y + wall->LossyScale().y / 2, 0}, screen);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, screen.x);
        }
        // As -x is the screen's right, boxLeft must appear to the right of boxRight.
        EXPECT_GT(OnScreen(box.boxLeft->Position(), screen).x, OnScreen(box.boxRight->Position(), screen).x);
        const glm::vec2 top = OnScreen({0, fy, box.zMin}, screen);
        const glm::vec2 bottom = OnScreen({0, fy, box.zMax}, screen);
        const glm::vec2 up = box.AnchorScreen("gBoxUp");
        const glm::vec2 down = box.AnchorScreen("gBoxDown");
        EXPECT_GT(top.y, up.y) << "the spawn range starts below the upper anchor";
        EXPECT_LT(bottom.y, down.y) << "and ends above the lower one";
        // boxDown is the wall at the top of the screen, at -z, so its inner face lies half its
        // depth towards +z.
        EXPECT_NEAR(OnScreen({0, fy, box.boxDown->Position().z + box.boxDown->LossyScale().z / 2}, screen).y, up.y,
                    1.0f)
            << "the upper wall's inner face meets the upper anchor";

        // The floor reaches the screen's edges.
        const glm::vec3 floor = box.boxBottom->Position();
        const glm::vec3 half = box.boxBottom->LossyScale() * 0.5f;
        // The floor's +x edge falls on pixel column 0 and its +z edge on the screen's bottom row,
        // both within a pixel.
        EXPECT_NEAR(OnScreen({floor.x + half.x, floor.y, floor.z}, screen).x, 0, 1.0f);
        EXPECT_NEAR(OnScreen({floor.x, floor.y, floor.z + half.z}, screen).y, screen.y, 1.0f);
    }
}

TEST_F(BoxFit, TheBoxKeepsInsideTheSafeAreaAsTheHudsBarsDo) {
    const glm::vec2 screen(1080, 2400);
    engine::Device device;
    device.SetScreenSize(1080, 2400);
    Qv::RDCenter::Vista::UIRoot::SetDevice(&device);
    // UIRoot holds a plain pointer to the local device. The guard is declared after the device and
    // so is destroyed first, which clears the pointer while the device still exists.
    struct Restore {
        ~Restore() { Qv::RDCenter::Vista::UIRoot::SetDevice(nullptr); }
    } restore;
    ui->SetScreenSize(screen);
    library->Instantiate("ui/UIRoot");
    struct Case {
        engine::PixelRect safe;
        float top;
        float bottom;
        float width;
    };
    // A notch and a home bar; then rounded sides, which narrow the box.
    for (const Case& each : {Case{{0, 130, 1080, 2200}, 130, 70, 1}, Case{{60, 0, 960, 2400}, 0, 0, 960.0f / 1080}}) {
        SCOPED_TRACE(std::to_string(each.safe.x) + "," + std::to_string(each.safe.y));
        device.SetSafeArea(each.safe);
        PuppeBoxScreenFit& box = FitOn(screen);
        const float ratio = (screen.x / 720) / (screen.y / 1280);
        EXPECT_NEAR(box.curWidthHalf, box.defaultWidthHalf * ratio * each.width, 1e-4);
        const float fy = box.FloorTop();
        // AnchorScreen gives the anchor without the inset, so the expected row is the anchor's
        // plus the top inset, and below it is the lower anchor's minus the bottom inset.
        EXPECT_NEAR(OnScreen({0, fy, box.boxDown->Position().z + box.boxDown->LossyScale().z / 2}, screen).y,
                    box.AnchorScreen("gBoxUp").y + each.top, 1.0f)
            << "the upper wall's inner face comes down with the top bar";
        EXPECT_NEAR(OnScreen({0, fy, box.boxUp->Position().z - box.boxUp->LossyScale().z / 2}, screen).y,
                    box.AnchorScreen("gBoxDown").y - each.bottom, 1.0f)
            << "the lower wall's inner face goes up with the tool bar";
        // The floor still reaches under the notch.
        const glm::vec3 floor = box.boxBottom->Position();
        EXPECT_NEAR(OnScreen({floor.x, floor.y, floor.z + box.boxBottom->LossyScale().z / 2}, screen).y, screen.y,
                    1.0f);
    }
}

TEST_F(BoxFit, SpawnPointsAndTestsFollowTheRanges) {
    PuppeBoxScreenFit& box = FitOn({720, 1280});
    // The positions are random, so the checks are repeated over many draws.
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 p = box.GetARandomPosOnY(2);
        EXPECT_EQ(box.IsPosInBox(p + glm::vec3(0, 0.001f, 0)), p.y > box.yMin && p.y < box.yMax ? 1 : -1);
        const glm::vec3 sphere = box.GetASpherePosOnY(0.2f);
        // The spread stays in a circle around the floor's centre whose diameter is the shorter
        // side of the spawn area.
        EXPECT_LE(
            glm::length(glm::vec2(sphere.x - box.boxBottom->Position().x, sphere.z - box.boxBottom->Position().z)),
            box.areaXZMin / 2 + 1e-4);
        EXPECT_NEAR(sphere.y, box.boxBottom->Position().y + std::min(box.yMin + 0.2f, box.yMax), 1e-4);
    }
    // Points that leave the box on two axes show the order of the tests: x gives -3 before z gives
    // -2, and y comes last with -1.
    EXPECT_EQ(box.IsPosInBox({box.xMax + 1, box.yMax + 1, 0}), -3) << "x is tested first";
    EXPECT_EQ(box.IsPosInBox({0, box.yMax + 1, box.zMax + 1}), -2);
    EXPECT_TRUE(box.isposOutofBox({0, box.yMaxcol + 0.1f, 0}));
    EXPECT_FALSE(box.isposOutofBox({0, box.yMincol + 1, 0}));
    // A height below the range is raised to yMin, and in the next check 8 is cut to 6.5.
    EXPECT_NEAR(box.GetARandomPosOnYDownZHalf(-999).y, box.yMin, 1e-5);
    EXPECT_NEAR(box.daeGetARandomPosOnY(8).y, 6.5f, 1e-5) << "the goose box has a fixed ceiling";
}

}  // namespace
}  // namespace level::testing
