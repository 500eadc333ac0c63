#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class World;
class Renderer;
class RenderSystem;
class FrameSystem;
class UiSystem;
class Audio;

/// Where the game runs: a real window, or a headless surface under the driver's virtual clock.
struct HostOptions {
    bool headless = false;
    /// The logical screen size: the game sees this size however the window is resized later.
    glm::ivec2 size{720, 1280};
    std::string title = "Tandu";
};

/// Opens the surface, owns the world and its systems, and runs frames: 60 logic frames a second whatever the display
/// does, skipping draws when drawing falls behind. Opening fails with a std::runtime_error of one line.
class Host {
public:
    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    World& GetWorld();
    Renderer& GetRenderer();
    RenderSystem& GetRenderSystem();
    UiSystem& GetUi();
    Audio& GetAudio();
    glm::ivec2 ScreenSize() const;
    /// The refresh rate of the display the game shows on, in whole frames a second; 60 when it is not known.
    static int DisplayRefreshRate();
    /// Adds a system that runs in every frame after the engine's own.
    void AddSystem(std::unique_ptr<FrameSystem> system);

    /// One logic frame; drawing is optional.
    void Step(bool draw);
    /// Draws the current state and writes it as a PNG.
    void Screenshot(const std::string& path);
    /// Runs the window until it is closed: minimising pauses, closing delivers pause and quit. Answers the exit code.
    int RunWindow();
    /// Delivers pause and quit to the game, then calls `beforeExit`, as a closed window does.
    void Close();
    /// Called after the quit hooks: the place to flush the stores.
    std::function<void()> beforeExit;

private:
    void PumpWindowEvents(bool& quit);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
