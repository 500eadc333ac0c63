#pragma once

#include <memory>
#include <string>

#include "app/Launch.h"
#include "app/Platform.h"
#include "engine/core/Handle.h"
#include "engine/device/Device.h"

namespace engine {
class Host;
class Node;
class TemplateLibrary;
}  // namespace engine

class LoadAASAsyncAgent;

namespace Qv::RDCenter::Vista {
class IViewAssetLoader;
}

namespace app {

/// What the game keeps for as long as it runs: the template library, the device facts, the asset system's load
/// agent for views and the window root, which lives across scene loads.
struct StartedGame {
    StartedGame();
    ~StartedGame();

    std::unique_ptr<engine::TemplateLibrary> templates;
    engine::Device device;
    std::unique_ptr<LoadAASAsyncAgent> agent;
    std::unique_ptr<Qv::RDCenter::Vista::IViewAssetLoader> viewLoader;
    engine::Handle<engine::Node> uiRoot;
    std::unique_ptr<Platform> platform;
};

/// The start-up shared by the game and the driver: strings, templates and scenes, the asset system, and the window
/// root with its view loader, screen and safe area; the stand-in platform SDK; then the named scene, or the entry scene
/// when none is named. `scenes` is an extra folder of scenes, or empty.
std::unique_ptr<StartedGame> StartGame(engine::Host& host, const LaunchOptions& options, const std::string& scenes);

}  // namespace app
