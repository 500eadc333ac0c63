/*
 * Checks the numbers that eases and key curves give. The ease kinds are walked by index and must
 * return exactly 0 and 1 at and beyond their ends; those that neither overshoot nor bounce must
 * not fall between samples. Curves are sampled inside, on and outside their keys.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"

namespace engine {
namespace {

constexpr int kSamples = 1000;

bool Overshoots(Ease ease) {
    // Relies on the enum's order: a kind placed between InBack and InOutElastic counts as
    // overshooting and is left out of the rise check.
    return ease >= Ease::InBack && ease <= Ease::InOutElastic;
}

TEST(Eases, HitTheirEndsExactlyAndRiseSteadilyUnlessTheyOvershoot) {
    for (int index = 0; index < kEaseCount; ++index) {
        const Ease ease = static_cast<Ease>(index);
        SCOPED_TRACE(index);
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "progress before the start is held";
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // The kinds from InBounce on fall back between hits, so a steady rise cannot be asked of
        // them.
        if (Overshoots(ease) || ease >= Ease::InBounce) continue;
        float last = 0;
        for (int i = 1; i <= kSamples; ++i) {
            const float value = Evaluate(ease, static_cast<float>(i) / kSamples);
            ASSERT_GE(value, last) << "at sample " << i;
            last = value;
        }
    }
}

TEST(Eases, BackSwingsPastTheEndAndBounceStaysInside) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), Evaluate(Ease::OutBack, 0.7f)) << "a larger overshoot swings wider";
    for (int i = 0; i <= kSamples; ++i) {
        const float value = Evaluate(Ease::OutBounce, static_cast<float>(i) / kSamples);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
}

TEST(Eases, AreNamedForData) {
    EXPECT_EQ(EaseNamed("Linear"), Ease::Linear);
    EXPECT_EQ(EaseNamed("InOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(EaseNamed("OutBack"), Ease::OutBack);
    EXPECT_THROW(EaseNamed("Wobbly"), std::invalid_argument);
}

TEST(Curves, InterpolateByModeAndHoldOutsideTheirKeys) {
    // The mode belongs to the key that opens a segment: linear from 0 to 10, held at 10 until time
    // 2, then smooth from 20 down to 0.
    const Curve curve({{0, 0, KeyMode::Linear}, {1, 10, KeyMode::Step}, {2, 20, KeyMode::Smooth}, {3, 0}});
    EXPECT_EQ(curve.Sample(-1), 0.0f);
    EXPECT_FLOAT_EQ(curve.Sample(0.25f), 2.5f);
    EXPECT_EQ(curve.Sample(1.9f), 10.0f) << "a step key holds until the next";
    EXPECT_EQ(curve.Sample(2), 20.0f);
    EXPECT_GT(curve.Sample(2.5f), 0.0f);
    EXPECT_LT(curve.Sample(2.5f), 20.0f);
    EXPECT_EQ(curve.Sample(9), 0.0f);

    Key steep{0, 0, KeyMode::Smooth, true, 0, 10};
    // A straight line would give 0.1 at time 0.1; the leaving tangent of 10 must lift it above
    // 0.5.
    const Curve tangents({steep, {1, 1}});
    EXPECT_GT(tangents.Sample(0.1f), 0.5f) << "a given tangent shapes the segment";
    EXPECT_THROW(Curve({{1, 0}, {0, 1}}), std::invalid_argument);
    EXPECT_EQ(Curve().Sample(3), 0.0f);
}

}  // namespace
}  // namespace engine
