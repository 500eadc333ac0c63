#include "engine/render/GpuContext.h"

#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 0;
// Everything is drawn into targets of our own and the window only takes a copy of the finished picture, so the
// window's own surface needs neither depth nor stencil.
constexpr int kWindowDepthBits = 0;
constexpr int kWindowStencilBits = 0;
// Nothing is ever shown from a headless surface: it exists only to hold the context, so one pixel does.
constexpr int kHeadlessSurfaceSide = 1;

// SDL keeps one GL state per process; two contexts would fight over it.
bool contextOpen = false;

}  // namespace

struct GpuContext::State {
    SurfaceKind kind = SurfaceKind::Headless;
    glm::ivec2 logicalSize{0};
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;

    ~State() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

GpuContext::GpuContext(SurfaceKind kind, glm::ivec2 size, const std::string& title) {
    if (contextOpen) throw std::runtime_error("cannot open a second GL context: one is open already");
    if (size.x <= 0 || size.y <= 0) {
        throw std::runtime_error(fmt::format("cannot open a GL surface of {}x{} pixels", size.x, size.y));
    }
    // Without any display to go to, say so before the video drivers try each one and print their own complaints.
    if (kind == SurfaceKind::Window && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        throw std::runtime_error("cannot open a window: no display (DISPLAY is unset)");
    }
    // The hint outlives the context, so a window after a headless surface must take it back.
    if (kind == SurfaceKind::Headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("cannot start video (is there a display? DISPLAY is {}): {}",
                                             SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "unset", SDL_GetError()));
    }
    // Without a display SDL falls back to a driver that shows nothing; a window there would be a lie.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (kind == SurfaceKind::Window && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(fmt::format("cannot open a window: no display (DISPLAY is {})",
                                             SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "unset"));
    }
    auto state = std::make_unique<State>();
    state->kind = kind;
    state->logicalSize = size;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kWindowDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kWindowStencilBits);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (kind == SurfaceKind::Window) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const glm::ivec2 surface = kind == SurfaceKind::Window ? size : glm::ivec2(kHeadlessSurfaceSide);
    state->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, surface.x, surface.y, flags);
    if (!state->window) {
        throw std::runtime_error(fmt::format(
            "cannot open {}: {}", kind == SurfaceKind::Window ? "a window" : "a drawing surface", SDL_GetError()));
    }
    state->gl = SDL_GL_CreateContext(state->window);
    if (!state->gl) throw std::runtime_error(fmt::format("cannot create an OpenGL ES 3 context: {}", SDL_GetError()));
    // Presenting waits for the display only on a real window; tests and the driver never wait.
    SDL_GL_SetSwapInterval(kind == SurfaceKind::Window ? 1 : 0);
    state_ = std::move(state);
    contextOpen = true;
}

GpuContext::~GpuContext() {
    state_.reset();
    contextOpen = false;
}

SurfaceKind GpuContext::Kind() const {
    return state_->kind;
}

glm::ivec2 GpuContext::LogicalSize() const {
    return state_->logicalSize;
}

glm::ivec2 GpuContext::DrawableSize() const {
    if (state_->kind == SurfaceKind::Headless) return state_->logicalSize;
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(state_->window, &size.x, &size.y);
    return size;
}

void GpuContext::Present() {
    if (state_->kind == SurfaceKind::Window) SDL_GL_SwapWindow(state_->window);
}

std::string GpuContext::Description() const {
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return fmt::format("{} on {}", text(GL_VERSION), text(GL_RENDERER));
}

}  // namespace engine
