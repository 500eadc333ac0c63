#include "engine/device/Host.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/device/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

/// Takes the frame's input first, before everything else in the frame, and hands it to the interface.
class InputSystem : public FrameSystem {
public:
    explicit InputSystem(UiSystem& ui) : ui_(ui) {}

    void Input() override {
        engine::Input& input = engine::Input::Get();
        input.BeginFrame();
        const glm::vec2 at = input.PointerPosition();
        if (input.PressedThisFrame()) {
            ui_.PointerDown(at);
        } else if (input.ReleasedThisFrame()) {
            ui_.PointerUp(at);
        } else if (input.PointerDown() && at != last_) {
            ui_.PointerMove(at);
        }
        last_ = at;
        if (!input.TypedText().empty()) ui_.TypeText(input.TypedText());
        if (input.KeyPressed(Input::Key::Backspace)) ui_.PressKey(UiKey::Backspace);
        if (input.KeyPressed(Input::Key::Enter)) ui_.PressKey(UiKey::Enter);
    }

private:
    UiSystem& ui_;
    glm::vec2 last_{-1, -1};
};

/// Keeps the music channel moving once a frame.
class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(Audio& audio) : audio_(audio) {}
    void EndOfFrame() override { audio_.Update(); }

private:
    Audio& audio_;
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
    PhysicsSystem physics;
    std::unique_ptr<UiSystem> ui;
    InputSystem input;
    std::unique_ptr<AnimationSystem> animation;
    Audio audio;
    AudioSystem audioSystem;
    std::vector<std::unique_ptr<FrameSystem>> systems;
    SpriteAtlas sprites;
    bool paused = false;
    bool closed = false;

    explicit State(const HostOptions& options)
        : headless(options.headless),
          context(options.headless ? SurfaceKind::Headless : SurfaceKind::Window, options.size, options.title),
          renderer(context),
          renderSystem(renderer),
          ui(std::make_unique<UiSystem>(world)),
          input(*ui),
          audio(ContentPath("sounds")),
          audioSystem(audio) {
        // The order of the frame's systems: input first, then physics, motion, the interface, and drawing last.
        world.RemoveSystem(*ui);
        world.AddSystem(input);
        world.AddSystem(physics);
        animation = std::make_unique<AnimationSystem>(world);
        world.AddSystem(*ui);
        world.AddSystem(audioSystem);
        ui->SetScreenSize(glm::vec2(context.LogicalSize()));
        renderSystem.SetInterface([this](std::vector<InterfaceLayer>& layers) { BuildInterface(layers); });
        TextService::SetUploader(
            [this](const GlyphAtlas::Page& page, std::uint32_t previous) { return UploadGlyphPage(page, previous); });
        if (AssetLoader::Exists(SpriteAtlas::kIndex)) sprites = SpriteAtlas::Load(renderer, ui->Sprites());
    }

    /// Letters are white with the page's coverage as alpha, so that the quads' colours tint them.
    std::uint32_t UploadGlyphPage(const GlyphAtlas::Page& page, std::uint32_t previous) {
        if (previous != 0) renderer.DestroyTexture(TextureId{previous});
        return renderer.UploadCoverage(page.size, page.size, page.pixels).value;
    }

    ~State() {
        TextService::SetUploader({});
        // The interface and motion leave the world before it goes.
        world.RemoveSystem(audioSystem);
        animation.reset();
        ui.reset();
    }

    void BuildInterface(std::vector<InterfaceLayer>& layers);
};

namespace {

Quad ToQuad(const UiQuad& from) {
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad.corners[i] = glm::vec3(from.corners[i].position, 0);
        quad.colours[i] = from.corners[i].colour;
    }
    // The interface's texture space has v up; the renderer's runs down the picture.
    quad.uvRect = {from.corners[0].uv.x, 1 - from.corners[0].uv.y, from.corners[2].uv.x, 1 - from.corners[2].uv.y};
    // Letters keep their page marker: the render system looks the page up once the frame's text is all set.
    quad.texture = TextureId{from.texture};
    quad.grey = from.grey;
    quad.wrap = from.wrap;
    quad.mask = TextureId{from.mask};
    const glm::vec2 maskSize = from.maskUv.max - from.maskUv.min;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 inPage = from.maskUv.min + from.corners[i].uv1 * maskSize;
        quad.uv1[i] = {inPage.x, 1 - inPage.y};
    }
    return quad;
}

QuadBatch ToBatch(const UiBatch& canvas, std::vector<int>& queues) {
    QuadBatch batch;
    // Every command the batch gains takes the queue of the quad it was made for; others take none.
    const auto note = [&](int queue) { queues.resize(batch.Commands().size(), queue); };
    // A mask of several quads opens one stencil mask for each, so its end closes as many.
    std::vector<std::size_t> openMasks;
    for (const UiCommand& command : canvas.commands) {
        switch (command.kind) {
            case UiCommandKind::Quad:
                note(-1);
                if (command.quad.clipped) {
                    const glm::vec4& clip = command.quad.clip;
                    batch.AddClip({clip.x, clip.y, clip.z - clip.x, clip.w - clip.y});
                    batch.Add(ToQuad(command.quad));
                    batch.EndClip();
                } else {
                    batch.Add(ToQuad(command.quad));
                }
                note(command.renderQueue);
                break;
            case UiCommandKind::PushMask:
                for (const UiQuad& shape : command.maskQuads) {
                    batch.AddMask(ToQuad(shape), command.inverted ? MaskMode::Outside : MaskMode::Inside);
                }
                openMasks.push_back(command.maskQuads.size());
                break;
            case UiCommandKind::PopMask:
                if (openMasks.empty()) break;
                for (std::size_t i = 0; i < openMasks.back(); ++i) batch.EndMask();
                openMasks.pop_back();
                break;
        }
    }
    // Masks end with their canvas, so that one left open cannot hide the canvases after it.
    for (std::size_t open : openMasks) {
        for (std::size_t i = 0; i < open; ++i) batch.EndMask();
    }
    note(-1);
    return batch;
}

}  // namespace

void Host::State::BuildInterface(std::vector<InterfaceLayer>& layers) {
    for (const UiBatch& canvas : ui->BuildDrawList().batches) {
        std::vector<int> queues;
        QuadBatch batch = ToBatch(canvas, queues);
        layers.push_back({.sortingOrder = canvas.sortingOrder,
                          .batch = std::move(batch),
                          .canvas = canvas.source,
                          .queues = std::move(queues)});
    }
}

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

UiSystem& Host::GetUi() {
    return *state_->ui;
}

Audio& Host::GetAudio() {
    return state_->audio;
}

void Host::Close() {
    if (state_->closed) return;
    state_->closed = true;
    state_->world.Quit();
    if (beforeExit) beforeExit();
}

glm::ivec2 Host::ScreenSize() const {
    return state_->context.LogicalSize();
}

int Host::DisplayRefreshRate() {
    constexpr int kUnknownRate = 60;
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0) return kUnknownRate;
    return mode.refresh_rate > 0 ? mode.refresh_rate : kUnknownRate;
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
        // Logic keeps its true speed: when the last draw made us late, this frame is not drawn. Frames that the
        // target frame rate leaves out are not drawn either, and are not late ones.
        const bool late = Clock::now() > next + frame;
        const bool draw = state_->world.Pacing().Due() && (!late || skipped >= kMaxSkippedDraws);
        Step(draw);
        skipped = draw || !late ? 0 : skipped + 1;
        next += frame;
        if (Clock::now() < next) std::this_thread::sleep_until(next);
        if (Clock::now() > next + 10 * frame) next = Clock::now();
    }
    Close();
    return 0;
}

}  // namespace engine
