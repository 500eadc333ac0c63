#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/GpuContext.h"

namespace engine {
namespace {

std::string ErrorOf(SurfaceKind kind) {
    try {
        GpuContext context(kind, {64, 64});
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(GpuContext, HeadlessOpensAtItsSizeAndASecondContextIsRefused) {
    GpuContext context(SurfaceKind::Headless, {96, 64});
    EXPECT_EQ(context.LogicalSize(), glm::ivec2(96, 64));
    EXPECT_EQ(context.DrawableSize(), glm::ivec2(96, 64));
    EXPECT_NE(context.Description().find("OpenGL ES"), std::string::npos) << context.Description();
    EXPECT_NE(ErrorOf(SurfaceKind::Headless).find("second"), std::string::npos);
}

TEST(GpuContext, WindowWithoutADisplayFailsWithOneClearLine) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER")) {
        GTEST_SKIP() << "a display is available";
    }
    std::string error = ErrorOf(SurfaceKind::Window);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
