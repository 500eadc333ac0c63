#include "engine/device/Host.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// Takes the frame's input first, before everything else in the frame.
class InputSystem : public FrameSystem {
public:
    void Input() override { engine::Input::Get().BeginFrame(); }
};

/// After this many logic frames in a row without a draw, one is drawn anyway, so the picture never freezes.
constexpr int kMaxSkippedDraws = 5;

}  // namespace

struct Host::State {
    bool headless = false;
    GpuContext context;
    Renderer renderer;
    World world;
    RenderSystem renderSystem;
    InputSystem input;
    PhysicsSystem physics;
    std::vector<std::unique_ptr<FrameSystem>> systems;
    bool paused = false;

    explicit State(const HostOptions& options)
        : headless(options.headless),
          context(options.headless ? SurfaceKind::Headless : SurfaceKind::Window, options.size, options.title),
          renderer(context),
          renderSystem(renderer) {
        world.AddSystem(input);
        world.AddSystem(physics);
    }
};

Host::Host(const HostOptions& options) : state_(std::make_unique<State>(options)) {
    LogInfo("drawing with {}", state_->context.Description());
    engine::Input::Get().Reset();
}

Host::~Host() = default;

World& Host::GetWorld() {
    return state_->world;
}

Renderer& Host::GetRenderer() {
    return state_->renderer;
}

RenderSystem& Host::GetRenderSystem() {
    return state_->renderSystem;
}

glm::ivec2 Host::ScreenSize() const {
    return state_->context.LogicalSize();
}

void Host::AddSystem(std::unique_ptr<FrameSystem> system) {
    state_->world.AddSystem(*system);
    state_->systems.push_back(std::move(system));
}

void Host::Step(bool draw) {
    // Drawing is the last system, so that it sees what every other one did in the frame.
    state_->world.RemoveSystem(state_->renderSystem);
    state_->world.AddSystem(state_->renderSystem);
    state_->world.RunFrame(draw);
    if (draw) state_->context.Present();
    // Without a display, a frame that is not drawn is not one that fell behind.
    if (!draw && state_->headless) state_->world.CountShownFrame();
}

void Host::Screenshot(const std::string& path) {
    state_->renderSystem.DrawNow();
    WritePng(state_->renderer.ReadPixels(), path);
}

void Host::PumpWindowEvents(bool& quit) {
    const glm::vec2 logical = state_->context.LogicalSize();
    const glm::vec2 drawable = state_->context.DrawableSize();
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int windowWidth = 0;
    int windowHeight = 0;
    if (window) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // The picture is scaled to the window, so a window point maps back to the logical screen.
    const glm::vec2 scale = windowWidth > 0 ? logical / glm::vec2(windowWidth, windowHeight) : glm::vec2(1);
    (void)drawable;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                engine::Input::Get().QueuePointer(
                    event.type == SDL_MOUSEBUTTONDOWN ? Input::PointerEvent::Down : Input::PointerEvent::Up,
                    glm::vec2(event.button.x, event.button.y) * scale);
                break;
            case SDL_MOUSEMOTION:
                engine::Input::Get().QueuePointer(Input::PointerEvent::Move,
                                                  glm::vec2(event.motion.x, event.motion.y) * scale);
                break;
            case SDL_TEXTINPUT:
                engine::Input::Get().QueueText(event.text.text);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_BACKSPACE) engine::Input::Get().QueueKey(Input::Key::Backspace);
                if (event.key.keysym.sym == SDLK_RETURN) engine::Input::Get().QueueKey(Input::Key::Enter);
                if (event.key.keysym.sym == SDLK_ESCAPE) engine::Input::Get().QueueKey(Input::Key::Escape);
                // A key stands in for shaking the phone.
                if (event.key.keysym.sym == SDLK_s) engine::Input::Get().QueueKey(Input::Key::Shake);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !state_->paused) {
                    state_->paused = true;
                    state_->world.Pause(true);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && state_->paused) {
                    state_->paused = false;
                    state_->world.Pause(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    state_->world.Focus(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    state_->world.Focus(false);
                }
                break;
            default:
                break;
        }
    }
}

int Host::RunWindow() {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto next = Clock::now();
    int skipped = 0;
    bool quit = false;
    SDL_StartTextInput();
    while (!quit) {
        PumpWindowEvents(quit);
        if (quit) break;
        if (state_->paused) {
            std::this_thread::sleep_for(frame);
            next = Clock::now();
            continue;
        }
        // Logic keeps its true speed: when the last draw made us late, this frame is not drawn.
        const bool late = Clock::now() > next + frame;
        const bool draw = !late || skipped >= kMaxSkippedDraws;
        Step(draw);
        skipped = draw ? 0 : skipped + 1;
        next += frame;
        if (Clock::now() < next) std::this_thread::sleep_until(next);
        if (Clock::now() > next + 10 * frame) next = Clock::now();
    }
    state_->world.Quit();
    if (beforeExit) beforeExit();
    return 0;
}

}  // namespace engine
