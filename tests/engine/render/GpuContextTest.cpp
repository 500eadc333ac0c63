/*
 * Checks that a context opens at the size asked for, how it refuses to open, and that a window
 * resize leaves the logical size alone. The two window tests look at the environment first and
 * skip themselves where it does not suit them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Gives the message of the failure, or an empty string if the context opened, in which case it is
// closed again before the return.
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
    // The first context is still alive here, which is what makes this one the second.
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

TEST(GpuContext, ResizedWindowKeepsTheLogicalSizeAndPresents) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display, such as a virtual frame buffer";
    GpuContext context(SurfaceKind::Window, {64, 48});
    Renderer renderer(context);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 160, 90);
    // Lets SDL take in the resize before the frames are drawn.
    SDL_PumpEvents();
    QuadBatch batch;
    // Covers the left 32 of 64 logical columns, so the pixel at (10, 10) is red if the picture
    // still has its logical size.
    batch.Add(Quad::Rect({0, 0, 32, 48}, {1, 0, 0, 1}));
    for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame();
        renderer.Draw(QuadPass{&batch});
        EXPECT_NO_THROW(renderer.EndFrame());
    }
    EXPECT_EQ(renderer.LogicalSize(), glm::ivec2(64, 48));
    EXPECT_EQ(renderer.ReadPixels().At(10, 10), glm::ivec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace engine
