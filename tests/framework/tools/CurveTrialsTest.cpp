/*
 * Checks the sampled curves by their number of points and by points that can be worked out by
 * hand, including inputs for which a sampling loop would not end. The last test runs the component
 * that turns such points into marker nodes.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "framework/tools/CurveTrials.h"

namespace Qv::RDCenter {
namespace {

TEST(CurveTrialsTest, SampleCounts) {
    EXPECT_EQ(PosCurve::Cubic({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}).size(), 11u) << "t = 0 to 0.9, then the end";
    // The end is the second argument and the control points follow it, so the last sample equals
    // the second vector.
    EXPECT_EQ(PosCurve::Cubic({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}).back(), glm::vec3(1, 0, 0));
    const auto quadratic = LinePosSInfo::GetACurvePos({0, 0, 0}, {2, 0, 0}, {1, 2, 0}, 0.1f);
    EXPECT_EQ(quadratic.size(), 10u) << "the eleventh step passes 1 in single precision";
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 =
    // 1.
    EXPECT_EQ(quadratic[5], glm::vec3(1, 1, 0));
    EXPECT_TRUE(LinePosSInfo::GetACurvePos({}, {}, {}, 0).empty()) << "a step of 0 would never end";
}

TEST(CurveTrialsTest, LineCurveDrawsNothingWhereItWouldNeverEndOrDivideByZero) {
    // Both anchors lie on y = 2x, so each sample between them must too.
    const std::vector<glm::vec3> anchors{{0, 0, 0}, {1, 2, 0}};
    const auto points = LineRenderCurve::Sample({0, 0, 0}, {1, 0, 0}, anchors);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_FLOAT_EQ(points[5].y, 2 * points[5].x);
    EXPECT_TRUE(LineRenderCurve::Sample({1, 0, 0}, {0, 0, 0}, anchors).empty()) << "end left of the start";
    EXPECT_TRUE(LineRenderCurve::Sample({0, 0, 0}, {0, 5, 0}, anchors).empty()) << "no x distance at all";
    EXPECT_TRUE(LineRenderCurve::Sample({0, 0, 0}, {1, 0, 0}, {{1, 0, 0}, {1, 3, 0}}).empty()) << "a vertical pair";
}

TEST(CurveTrialsTest, MarkersFollowThePoints) {
    engine::World world;
    auto holder = engine::Node::Create("curve");
    auto& info = holder->Add<LinePosSInfo>();
    info.endP = engine::Node::Create("end");
    info.endP->SetPosition({1, 0, 0});
    info.endP2 = info.endP;
    info.buildPos = true;
    world.RunFrames(1);
    ASSERT_EQ(info.posTransf.size(), 20u);
    EXPECT_EQ(info.posTransf[3]->Name(), "i 3");
    EXPECT_EQ(info.posTransf[3]->Parent(), holder.Get());
    info.posRatio = 0.5f;
    // The build has to be requested again for the new ratio to count. A coarser step gives fewer
    // points, and the list shrinks from 20 markers to 6.
    info.buildPos = true;
    world.RunFrames(1);
    EXPECT_EQ(info.posTransf.size(), 6u) << "markers beyond the points are destroyed";
}

}  // namespace
}  // namespace Qv::RDCenter
