#include "app/StartGame.h"

#include "app/RecordLinks.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "content/assets/AAS.h"
#include "content/assets/LoadAASAsyncAgent.h"
#include "content/config/ConfigManager.h"
#include "engine/assets/StringTable.h"
#include "engine/device/Host.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/debug/DeveloperMode.h"
#include "framework/events/SimpleEventManager.h"
#include "level/ui/PlayerGuideManager.h"
#include "meta/menu/MenuRoads.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/LevelModule.h"
#include "shell/net/NetHooks.h"
#include "shell/net/NetSettings.h"
#include "ui/kit/SimpleTip.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/ViewAssetLoader.h"
#include "ui/widgets/EffectPlayers.h"
#include "ui/widgets/NumImgTipCom.h"

namespace app {
namespace {

/// The window root's template: every panel of the game opens under it.
constexpr const char* kUIRootTemplate = "ui/UIRoot";
/// The scene the game starts in unless another is named.
constexpr const char* kEntryScene = "EntryPoint";

/// The build settings name the servers the build was made for; the clients' settings name those this run talks to.
/// Both agree from here on, and the clients take the build's ids and time zone.
void ApplyBuildSettings() {
    using Tandu::Game::GameInfoDef;
    NetSettings& settings = NetSettings::Current();
    const std::shared_ptr<GameInfoDef> built = GameInfoDef::Instance();
    auto info = std::make_shared<GameInfoDef>(built ? *built : GameInfoDef{});
    if (!settings.serverHost.empty()) info->ServerHost = settings.serverHost;
    if (!settings.serverHostPay.empty()) info->ServerHostPay = settings.serverHostPay;
    if (!settings.serverHostLobby.empty()) info->ServerHostLobby = settings.serverHostLobby;
    settings.serverHost = info->ServerHost;
    settings.serverHostPay = info->ServerHostPay;
    settings.serverHostLobby = info->ServerHostLobby;
    settings.gameId = info->GameId;
    settings.serverId = info->ServerId;
    settings.channelId = info->ChannelID;
    settings.timeZone = info->TimeZone;
    // The shop and offer rows the configuration derives are those of the build's channel.
    ConfigManager::Instance().buildChannel = [channel = info->ChannelID] { return channel; };
    GameInfoDef::Override(std::move(info));
}

/// Test fixtures, scenes with an entry of their own and the card looks (which start a shell over sample records) start
/// by themselves; every other scene is entered at the end of the game's start-up, so that it finds a signed-in player
/// and loaded tables.
bool StartsOnItsOwn(const LaunchOptions& options, const std::string& scenes) {
    const std::string file = options.scene + ".json";
    if (!scenes.empty() && std::filesystem::exists(std::filesystem::path(scenes) / file)) return true;
    std::ifstream in(options.content / "scenes" / file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    for (const char* own : {"\"EntryPoint\"", "\"EntryPoint1\"", "\"CardsLookDev\""}) {
        if (json.find(own) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

StartedGame::StartedGame() = default;

StartedGame::~StartedGame() {
    platform.reset();
    // The root must not reach for a loader or device that is gone.
    if (auto* root = uiRoot ? uiRoot->Find<Qv::RDCenter::Vista::UIRoot>() : nullptr) {
        root->setLoadAssetAsyncAgent(nullptr);
    }
    Qv::RDCenter::Vista::UIRoot::SetDevice(nullptr);
    Qv::RDCenter::Vista::TemplateViewAssetLoader::SetDefaultLibrary(nullptr);
}

std::unique_ptr<StartedGame> StartGame(engine::Host& host, const LaunchOptions& options, const std::string& scenes) {
    using namespace Qv::RDCenter::Vista;
    auto game = std::make_unique<StartedGame>();
    engine::World& world = host.GetWorld();
    Qv::RDCenter::DeveloperMode::enabled = options.developer;
    MenuRoads::Get().developer = options.developer;
    engine::StringTable::Get().Load(options.content / "strings");
    if (!options.language.empty()) engine::StringTable::Get().SetLanguage(options.language);
    game->templates = std::make_unique<engine::TemplateLibrary>(options.content);
    if (!scenes.empty()) game->templates->AddSceneFolder(scenes);
    game->templates->Install(world.Scenes());
    Qv::RDCenter::AASystem::AAS::InitEnterPlay();
    Qv::RDCenter::AASystem::AAS::SetSettingFolders(options.content, options.data);
    ApplyBuildSettings();

    const glm::ivec2 screen = host.ScreenSize();
    game->device.SetScreenSize(screen.x, screen.y);
    UIRoot::SetDevice(&game->device);
    TemplateViewAssetLoader::SetDefaultLibrary(game->templates.get());
    game->agent = std::make_unique<LoadAASAsyncAgent>();
    game->viewLoader = std::make_unique<AgentViewAssetLoader>(*game->agent, *game->templates);

    game->uiRoot = game->templates->Instantiate(kUIRootTemplate);
    game->uiRoot->KeepAcrossScenes();
    if (auto* root = game->uiRoot->Find<UIRoot>()) root->setLoadAssetAsyncAgent(game->viewLoader.get());

    Tandu::Game::PlayerGuideManager::InstallRoads();
    // The services' toasts ("Not enough coins!") show on every screen: the older castle screen plays its own tip,
    // the others the window system's toast.
    NetHooks::Current().showToast = [](const std::string& text, float seconds) {
        if (!engine::World::Current().FindAll<UIEffectMgr>().empty()) {
            Qv::RDCenter::SimpleEventManager::Inst().DispatchMsg(Qv::RDCenter::MessageType::GAME_SHOWTIP, text);
            return;
        }
        SimpleTip::ShowTip(text, seconds);
    };
    // The level digit row shows the main line's current level.
    NumImgTipCom1::currentLevel() = [] {
        const auto* levels = Tandu::Game::Game::Instance().GetModule<Tandu::Game::LevelModule>();
        return levels ? levels->GetLevelData().CurLevel : 0;
    };
    game->platform = StartPlatform(*game->templates, options.data / "sdk", options.server, options.sdkFailures);

    std::string first = options.scene.empty() ? std::string(kEntryScene) : options.scene;
    if (!options.scene.empty() && !StartsOnItsOwn(options, scenes)) {
        Tandu::Game::ShellServices::Get().startScene = options.scene;
        first = kEntryScene;
    }
    // As a closed window does: the host's loop takes the quit from the window's events.
    Tandu::Game::ShellServices::Get().quitApplication = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    LinkLocalRecords();
    LinkLevelReads();
    world.Scenes().Load(first, engine::LoadMode::Single);
    return game;
}

}  // namespace app
