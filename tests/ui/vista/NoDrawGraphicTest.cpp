/*
 * Checks that an invisible graphic yields no quads to draw and still answers hit tests: of a 100 x
 * 50 box, x 10 hits and x 150 misses.
 */
#include <gtest/gtest.h>

#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiRect.h"
#include "ui/vista/NoDrawGraphic.h"

namespace Qv::RDCenter::Vista {
namespace {

TEST(NoDrawGraphicTest, EmitsNoQuadsButTakesHits) {
    NoDrawGraphic area;
    engine::SpriteRegistry sprites;
    engine::UiEmitContext context{sprites};
    const engine::UiBox box{{0, 0}, {100, 50}};
    EXPECT_TRUE(area.BuildQuads(box, context).empty());
    EXPECT_TRUE(area.raycastTarget);
    EXPECT_TRUE(area.Contains(box, {10, 10}));
    EXPECT_FALSE(area.Contains(box, {150, 10}));
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
