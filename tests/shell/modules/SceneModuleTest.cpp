/*
 * Checks what the player sees when a level scene cannot be loaded. The fixture serves baked
 * content through the real scene and window systems but hides the level scenes, so a jump to one
 * fails. The test then runs simulated time, reads the warning window's data and calls its confirm
 * action to go through the same failure a second time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/ContentFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "shell/modules/SceneModule.h"
#include "storage/StoreFixture.h"
#include "support/BakedContentFolder.h"
#include "ui/kit/WarningPanel.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Tandu::Game {
namespace {

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::TemplateViewAssetLoader;
using Qv::RDCenter::Vista::UIRoot;

/// The scene module over the real window root and system panels, in a content folder without the level scenes.
class SceneModuleTest : public Kvt::testing::StoreFixture {
protected:
    // Order matters here: the folder is set before the library is built from it, and the root
    // window is instantiated before UIRoot::Instance() is used.
    SceneModuleTest() {
        const std::filesystem::path folder = engine::testing::BakedContentFolder();
        previousFolder_ = engine::ContentFolder();
        engine::SetContentFolder(folder);
        content_ = std::make_unique<engine::TemplateLibrary>(folder);
        content_->Install(world.Scenes());
        // The game's content now holds the level scenes: the test's content goes without them.
        world.Scenes().SetSource(
            [this](const std::string& name, engine::Scene& scene) { content_->FillScene(name, scene); },
            [this](const std::string& name) { return name.rfind("CastleIn", 0) != 0 && content_->HasScene(name); });
        TemplateViewAssetLoader::SetDefaultLibrary(content_.get());
        ui.SetScreenSize({750, 1334});
        loader_ = std::make_unique<TemplateViewAssetLoader>(*content_);
        content_->Instantiate("ui/UIRoot");
        UIRoot::Instance()->setLoadAssetAsyncAgent(loader_.get());
        scenes.Inited();
    }
    // The body runs before the members are destroyed, so the default library is cleared while
    // content_ still exists.
    ~SceneModuleTest() override {
        TemplateViewAssetLoader::SetDefaultLibrary(nullptr);
        engine::SetContentFolder(previousFolder_);
    }
    static bool Open(std::string_view key) { return QvVista::GetPanelUIWindow(std::string(key)) != nullptr; }

    engine::World world;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TemplateLibrary> content_;
    std::unique_ptr<TemplateViewAssetLoader> loader_;
    std::filesystem::path previousFolder_;
    SceneModule scenes;
};

TEST_F(SceneModuleTest, ALevelSceneThatCannotLoadTakesTheLoadingPanelAwayAndOffersTheLevelAgain) {
    scenes.Jump2Castle_daE();
    world.RunSeconds(1);
    EXPECT_FALSE(Open(SceneModule::kLoadingPanel)) << "no overlay stays up";
    auto* window = QvVista::GetPanelUIWindow(std::string(SceneModule::kWarningPanel));
    ASSERT_NE(window, nullptr) << "the player is told, with a way on";
    const auto* record = window->GetUserData("WarningData", false);
    ASSERT_NE(record, nullptr);
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* data = std::any_cast<warningData>(&record->userObject);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->DescKey, "Common_Error_1");
    EXPECT_EQ(data->ConfirmKey, "Common_Retry");
    ASSERT_TRUE(data->confirmAction);
    // Copied before the window is closed, because data points into the window's own record, which
    // may not outlive it.
    const auto retry = data->confirmAction;
    QvVista::ClosePanelUIWindow(std::string(SceneModule::kWarningPanel));
    retry();
    world.RunSeconds(1);
    EXPECT_FALSE(Open(SceneModule::kLoadingPanel));
    EXPECT_TRUE(Open(SceneModule::kWarningPanel)) << "a retry that fails again says so again";
    // Neither attempt leaves a current scene name behind.
    EXPECT_TRUE(scenes.curSceneName.empty());
}

}  // namespace
}  // namespace Tandu::Game
