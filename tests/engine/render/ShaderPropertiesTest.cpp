/*
 * Checks that PropertyToID gives a name the same number on repeated calls and from another thread,
 * tells names apart by case, and agrees with the constant kColor.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/render/ShaderProperties.h"

namespace engine {
namespace {

TEST(ShaderPropertiesTest, EachNameKeepsOneNumberAndTheTintIsKnownInAdvance) {
    EXPECT_EQ(ShaderProperties::PropertyToID("_Color"), ShaderProperties::kColor);
    const int glow = ShaderProperties::PropertyToID("_GlowStrength");
    EXPECT_NE(glow, ShaderProperties::kColor);
    EXPECT_NE(ShaderProperties::PropertyToID("_glowstrength"), glow) << "names differ by case";
    int fromWorker = -1;
    // Joining at once means fromWorker is written before it is read below.
    std::thread([&] { fromWorker = ShaderProperties::PropertyToID("_GlowStrength"); }).join();
    EXPECT_EQ(fromWorker, glow);
    EXPECT_EQ(ShaderProperties::PropertyToID("_Color"), ShaderProperties::kColor);
}

}  // namespace
}  // namespace engine
