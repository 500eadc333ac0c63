#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/assets/AAS.h"
#include "content/assets/AssetLoaderUtil.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

using Qv::RDCenter::AASystem::AAS;

namespace content::testing {
namespace {

class SceneLoads : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("scenes/Menu.json", R"({"roots": [{"name": "menuRoot"}]})");
        Write("scenes/CastleIn.json", R"({"roots": [{"name": "levelRoot"}]})");
        library = std::make_unique<engine::TemplateLibrary>(folder);
        library->Install(world.Scenes());
        AAS::InitEnterPlay();
    }
    engine::World world;
    std::unique_ptr<engine::TemplateLibrary> library;
};

TEST_F(SceneLoads, APromiseResolvesOnALoadedSceneAndRejectsOnOneThatIsNot) {
    std::string outcome;
    AssetLoaderUtil::LoadScenePromise("Menu", false)
        .Then([&] { outcome = "loaded"; })
        .Catch([&](const std::string& message) { outcome = message; });
    EXPECT_EQ(outcome, "") << "a started load never completes inside the call";
    world.RunFrames(3);
    EXPECT_EQ(outcome, "loaded");
    EXPECT_EQ(world.Scenes().Active().Name(), "Menu");

    std::string missing;
    AssetLoaderUtil::LoadScenePromise("Nowhere", false).Catch([&](const std::string& message) { missing = message; });
    EXPECT_EQ(missing, "LoadSceneAsync Error") << "a load that cannot start rejects at once";
    EXPECT_EQ(world.Scenes().Active().Name(), "Menu");

    bool succ = false;
    std::string path;
    AssetLoaderUtil::LoadSceneAsync(
        "CastleIn",
        [&](bool ok, const std::string& address) {
            succ = ok;
            path = address;
        },
        false);
    world.RunFrames(3);
    EXPECT_TRUE(succ);
    EXPECT_EQ(path, "Assets/Scenes/CastleIn.json") << "scene callbacks get the address";
}

TEST_F(SceneLoads, TheLoadOfAnUnloadedSceneIsReleased) {
    const int menu = AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("Menu"), {}, true);
    world.RunFrames(3);
    ASSERT_NE(AAS::GetLoaderDataBase(menu), nullptr);
    const int level = AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, true);
    world.RunFrames(3);
    EXPECT_EQ(AAS::GetLoaderDataBase(menu), nullptr) << "the single load unloaded the menu";
    ASSERT_NE(AAS::GetLoaderDataBase(level), nullptr);
    EXPECT_TRUE(AAS::GetLoaderDataBase(level)->IsLoadSuccess());
}

TEST_F(SceneLoads, ASceneLoadedWithoutActivationWaitsForItsActivation) {
    AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("Menu"), {}, true);
    world.RunFrames(3);
    const int now = AAS::LoadAdditiveSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, false);
    world.RunFrames(3);
    ASSERT_TRUE(AAS::GetLoaderDataBase(now)->IsLoadSuccess());
    EXPECT_EQ(world.Scenes().Active().Name(), "Menu");
    AAS::ActivateOnLoadScene(now);
    EXPECT_EQ(world.Scenes().Active().Name(), "CastleIn") << "a loaded scene is activated at once";

    AAS::ActivateOnLoadScene(now + 100);  // Not a scene load: nothing, and no fault.
    const int later = AAS::LoadAdditiveSceneAsync(AssetLoaderUtil::SceneAddress("Menu"), {}, false);
    AAS::ActivateOnLoadScene(later);
    EXPECT_EQ(world.Scenes().Active().Name(), "CastleIn");
    world.RunFrames(3);
    EXPECT_EQ(world.Scenes().Active().Name(), "Menu") << "asked before it loaded, the scene is activated on completion";
}

}  // namespace
}  // namespace content::testing
