/*
 * Checks the frame-rate overlays and the tap counter by feeding them times directly, so most
 * results do not depend on a clock. Taps are given as timestamps and frames as durations. Only the
 * last test runs a world and reads the count from a text component. Frames without duration and
 * refreshes without frames get their own checks, since a rate is a division that must not end in
 * NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/debug/FrameRateOverlays.h"

namespace Qv::RDCenter {
namespace {

TEST(TheCTest, OnlyThreeQuickTapsToggle) {
    struct Case {
        std::vector<double> taps;
        std::vector<bool> toggles;
    };
    // Each row pairs tap times in seconds with the answer expected from ClickAt for every tap. In
    // the first, the third tap comes 0.8 s after the first and toggles; in the second, 0.9 s is
    // too late.
    const Case cases[] = {
        {{10.0, 10.4, 10.8}, {false, false, true}},
        {{10.0, 10.6, 10.9}, {false, false, false}},
        // After any third tap the count starts again, whatever the timing.
        {{10.0, 10.6, 10.9, 11.0, 11.1, 11.2}, {false, false, false, false, false, true}},
        // A tap 3 s after the one before is always a first tap.
        {{10.0, 10.2, 13.2, 13.3, 13.4}, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        TheC theC;
        std::vector<bool> toggles;
        for (double t : c.taps) toggles.push_back(theC.ClickAt(t));
        EXPECT_EQ(toggles, c.toggles) << c.taps.size() << " taps";
        // The counter goes back at the third tap, whether or not that tap toggled, so it does not
        // rest at 3.
        EXPECT_LE(theC.click, 2);
    }
}

TEST(FPSDisplayTest, ColourThresholdsAndDecimals) {
    EXPECT_EQ(FPSDisplay::ColourFor(30), (engine::Colour{0, 1, 0, 1}));
    EXPECT_EQ(FPSDisplay::ColourFor(10.5f), (engine::Colour{1, 0, 0, 1}));
    EXPECT_EQ(FPSDisplay::ColourFor(10).r, 1.0f);
    EXPECT_EQ(FPSDisplay::ColourFor(10).g, 0.9215686f);
    // The number of decimals is held between 0 and 10: asking for 12 gives ten, and -1 gives none,
    // which rounds 59.75 to 60.
    EXPECT_EQ(FPSDisplay::Format(59.75f, 12), "59.7500000000");
    EXPECT_EQ(FPSDisplay::Format(59.75f, -1), "60");

    FPSDisplay display;
    display.frames = 0;
    display.Refresh();
    EXPECT_TRUE(display.sFPS.empty()) << "no frames counted: nothing shown, never NaN";
}

TEST(ShowFpsTest, FramesWithNoTimeAreLeftOut) {
    showFPS meter;
    meter._timeLeft = 1;
    // Thirty frames of zero duration come first. If they were counted, they would distort the
    // average or divide by zero.
    for (int i = 0; i < 30; ++i) meter.Count(0.0f, 0.0f);
    meter.Count(1.0f, 0.0f);
    EXPECT_EQ(meter.fpsFormat, "0.00FPS") << "only the frame that took time counted";
    // Sixty-one frames of 1/60 s last just over one second, enough for a new reading to replace
    // the 0.00.
    for (int i = 0; i < 61; ++i) meter.Count(1.0f / 60, 1.0f);
    EXPECT_EQ(meter.fpsFormat, "60.00FPS");
    EXPECT_EQ(meter.fpsFormat.find("nan"), std::string::npos);
}

TEST(FpsCounterTest, CountsFramesPerPhysicsSecond) {
    engine::World world;
    auto node = engine::Node::Create("fps");
    auto& text = node->Add<engine::Text>();
    node->Add<FPS>();
    world.RunSeconds(2.1);
    EXPECT_EQ(text.text.rfind("FPS:", 0), 0u);
    // Skips the four characters of "FPS:". The tolerance of 2 allows for frames falling on either
    // side of a second's edge.
    const int counted = std::stoi(text.text.substr(4));
    EXPECT_NEAR(counted, 60, 2);
}

}  // namespace
}  // namespace Qv::RDCenter
