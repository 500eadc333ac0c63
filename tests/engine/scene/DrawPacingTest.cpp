/*
 * Checks which logic frames DrawPacing lets draw for a target rate, first as a pattern of eight
 * frames and then as a count over three seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/DrawPacing.h"

namespace engine {
namespace {

/// Which of the first frames may draw, as a row of x (drawn) and . (left out).
std::string Pattern(DrawPacing& pacing, int frames) {
    std::string row;
    for (int i = 0; i < frames; ++i) row += pacing.Due() ? 'x' : '.';
    return row;
}

TEST(DrawPacingTest, DrawsAreSpreadEvenlyAndExactlyOverASecond) {
    struct Case {
        int target;
        std::string firstFrames;
        int drawsInASecond;
    };
    // Targets of zero, below zero or from 60 up draw on every frame. A target of 45 draws three
    // frames in four, and 1 still draws the first frame.
    const Case cases[] = {
        {0, "xxxxxxxx", 60},  {60, "xxxxxxxx", 60}, {120, "xxxxxxxx", 60}, {-5, "xxxxxxxx", 60},
        {30, "x.x.x.x.", 30}, {20, "x..x..x.", 20}, {45, "xxx.xxx.", 45},  {1, "x.......", 1},
    };
    for (const Case& c : cases) {
        DrawPacing pacing;
        pacing.SetTarget(c.target);
        EXPECT_EQ(Pattern(pacing, 8), c.firstFrames) << c.target;
        pacing.SetTarget(c.target);
        int draws = 0;
        for (int second = 0; second < 3; ++second) {
            for (int i = 0; i < DrawPacing::kLogicFramesPerSecond; ++i) draws += pacing.Due();
        }
        EXPECT_EQ(draws, 3 * c.drawsInASecond) << c.target;
    }
}

}  // namespace
}  // namespace engine
