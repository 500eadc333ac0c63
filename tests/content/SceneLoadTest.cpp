/*
 * Drives scene loads, template instances and their release through AAS and AssetLoaderUtil on a
 * small world. The fixture writes two scene files, installs a template library into the world's
 * scene manager and then starts AAS. Loads hand back a handle at once but finish only while frames
 * run, so the tests step the world between a request and its checks. A handle's loader data shows
 * whether the load is still held, and much of the code checks that it disappears with its scene or
 * instance. Some AAS and AssetLoaderUtil settings are static, so tests that change them put them
 * back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ContentFixture.h"
#include "content/assets/AAS.h"
#include "content/assets/AssetLoaderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

using Qv::RDCenter::AASystem::AAS;
using Qv::RDCenter::AASystem::InstantiationParameters;
using Qv::RDCenter::AASystem::SceneInstance;
using Qv::RDCenter::AASystem::SceneObject;

namespace content::testing {
namespace {

class SceneLoads : public ContentFixture {
protected:
    // The scene files are written first, then the library over that folder is installed into the
    // world, and AAS starts last, when scenes can already be loaded through the scene manager.
    void SetUp() override {
        ContentFixture::SetUp();
        Write("scenes/Menu.json", R"({"roots": [{"name": "menuRoot"}]})");
        Write("scenes/CastleIn.json", R"({"roots": [{"name": "levelRoot"}]})");
        library = std::make_unique<engine::TemplateLibrary>(folder);
        library->Install(world.Scenes());
        AAS::InitEnterPlay();
    }
    /// Runs frames until `done` holds; false after a few seconds.
    bool RunUntil(const std::function<bool()>& done) {
        // Each poll runs one frame before it asks, because the loads waited for here need the
        // world to advance.
        return DrainUntilDone([&] {
            world.RunFrame(false);
            return done();
        });
    }

    // Members are destroyed in reverse order, so the library declared after the world goes before
    // it.
    engine::World world;
    std::unique_ptr<engine::TemplateLibrary> library;
};

constexpr const char* kToy = "Assets/ABAsset/templates/toy.json";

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
    // No file was written for "Nowhere". The promise is already rejected when Catch is attached,
    // and the handler still runs inside this statement, without a frame in between.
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

TEST_F(SceneLoads, TheBuiltInBranchLoadsASceneByItsName) {
    // The switch is static and is turned back before the checks, so the tests that follow use the
    // address branch again.
    AssetLoaderUtil::UseResourceLoad = true;
    std::vector<std::string> heard;
    const auto record = [&](bool ok, const std::string& name) { heard.push_back(name + (ok ? " loaded" : " not")); };
    AssetLoaderUtil::LoadSceneAsync("Menu", record, false);
    AssetLoaderUtil::LoadSceneAsync("Nowhere", record, false);
    world.RunFrames(3);
    AssetLoaderUtil::UseResourceLoad = false;
    EXPECT_EQ(world.Scenes().Active().Name(), "Menu");
    // "Nowhere" was asked for second but is heard first: its failure needs no loading, while the
    // menu is reported only once it has loaded.
    EXPECT_EQ(heard, (std::vector<std::string>{"Nowhere not", "Menu loaded"}))
        << "the name is not turned into an address, and a scene that is not there is no success";
}

TEST_F(SceneLoads, TheLoadOfAnUnloadedSceneIsReleased) {
    const int menu = AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("Menu"), {}, true);
    world.RunFrames(3);
    ASSERT_NE(AAS::GetLoaderDataBase(menu), nullptr);
    // Both loads are single ones, so the castle takes the menu's place, and the handle of the menu
    // must lose its data without an explicit release.
    const int level = AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, true);
    world.RunFrames(3);
    EXPECT_EQ(AAS::GetLoaderDataBase(menu), nullptr) << "the single load unloaded the menu";
    ASSERT_NE(AAS::GetLoaderDataBase(level), nullptr);
    EXPECT_TRUE(AAS::GetLoaderDataBase(level)->IsLoadSuccess());
}

TEST_F(SceneLoads, ASceneLoadedWithoutActivationWaitsForItsActivation) {
    AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("Menu"), {}, true);
    world.RunFrames(3);
    // The last argument holds back activation. The load still completes and counts as a success,
    // but the menu stays the active scene until ActivateOnLoadScene is called.
    const int now = AAS::LoadAdditiveSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, false);
    world.RunFrames(3);
    ASSERT_TRUE(AAS::GetLoaderDataBase(now)->IsLoadSuccess());
    EXPECT_EQ(world.Scenes().Active().Name(), "Menu");
    AAS::ActivateOnLoadScene(now);
    EXPECT_EQ(world.Scenes().Active().Name(), "CastleIn") << "a loaded scene is activated at once";

    AAS::ActivateOnLoadScene(now + 100);  // Not a scene load: nothing, and no fault.
    const int later = AAS::LoadAdditiveSceneAsync(AssetLoaderUtil::SceneAddress("Menu"), {}, false);
    // No frame has run since the request, so this call comes while the load is still open and has
    // to be remembered until it completes.
    AAS::ActivateOnLoadScene(later);
    EXPECT_EQ(world.Scenes().Active().Name(), "CastleIn");
    world.RunFrames(3);
    EXPECT_EQ(world.Scenes().Active().Name(), "Menu") << "asked before it loaded, the scene is activated on completion";
}

TEST_F(SceneLoads, SceneLoadsGoAheadOfPlainLoadsByTheirPriority) {
    std::vector<std::string> built;
    world.Scenes().loaded.Add([&](const std::string& name, engine::LoadMode) { built.push_back(name); });
    // The menu is asked for first and yet built last, because the plain load has a lower priority
    // than the one AAS gives its scene loads.
    world.Scenes().Load("Menu", engine::LoadMode::Additive);
    EXPECT_NE(AAS::LoadAdditiveSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, true), AAS::InvalidHandle);
    world.RunFrames(3);
    EXPECT_EQ(built, (std::vector<std::string>{"CastleIn", "Menu"}));

    built.clear();
    const int kept = AAS::loadScenePriority;
    AAS::loadScenePriority = -1;
    world.Scenes().Load("Menu", engine::LoadMode::Additive);
    AAS::LoadAdditiveSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, true);
    // The value is restored before any frame runs and the castle still comes second, so the
    // priority is taken when the load is requested, not when the scene is built.
    AAS::loadScenePriority = kept;
    world.RunFrames(3);
    EXPECT_EQ(built, (std::vector<std::string>{"Menu", "CastleIn"}));
}

TEST_F(SceneLoads, ATemplateIsBuiltUnderAHandleAndReleasedWithItsInstance) {
    Write("templates/toy.json", R"({"name": "toy", "position": [1, 0, 0]})");
    engine::Handle<engine::Node> shelf = engine::Node::Create("shelf");
    shelf->SetPosition({5, 0, 0});
    SceneObject made;
    int reported = 0;
    // The flag in the parameters chooses the space of the template's pose. With false it is
    // relative to the parent: the shelf at x 5 and the template at x 1 give 6. With true, further
    // down, the pose is kept in the world and x stays 1, although the shelf is the parent in both
    // cases.
    const int handle = AAS::InstantiateAsync(kToy, {shelf, false}, [&](int h, std::shared_ptr<const SceneObject> tree) {
        reported = h;
        // The tree can be null when a load fails, so it is tested before it is copied.
        if (tree) made = *tree;
    });
    ASSERT_NE(handle, 0);
    EXPECT_EQ(reported, 0) << "never inside the call";
    ASSERT_TRUE(RunUntil([&] { return reported != 0; }));
    EXPECT_EQ(reported, handle);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Parent(), shelf.Get());
    EXPECT_EQ(made->Position(), glm::vec3(6, 0, 0));

    SceneObject inWorld;
    const int kept = AAS::InstantiateSync(kToy, {shelf, true}, inWorld);
    ASSERT_TRUE(inWorld) << "a synchronous instantiation is built at once";
    EXPECT_EQ(inWorld->Parent(), shelf.Get());
    EXPECT_EQ(inWorld->Position(), glm::vec3(1, 0, 0)) << "the template's pose taken in the world";

    // The shelf was made with Node::Create and no instantiation stands behind it, so there is
    // nothing to release and the answer is false.
    EXPECT_FALSE(AAS::ReleaseInstance(SceneObject(shelf))) << "not built here";
    EXPECT_TRUE(AAS::ReleaseInstanceAndClear(made));
    EXPECT_FALSE(made);
    EXPECT_EQ(AAS::GetLoaderDataBase(handle), nullptr);
    // The node leaves its parent only when a frame runs. Of the two instances under the shelf, the
    // one kept remains.
    world.RunFrame(false);
    EXPECT_EQ(shelf->ChildCount(), 1u) << "the released tree is destroyed, the other stays";
    EXPECT_NE(AAS::GetLoaderDataBase(kept), nullptr);

    for (const char* address : {"", "Assets/ABAsset/tables/toy.json", "Assets/ABAsset/templates/../toy.json"}) {
        EXPECT_EQ(AAS::InstantiateAsync(address), 0) << address;
    }
    // An address of the right form whose file does not exist behaves differently from the refused
    // ones above: it gets a real handle, reports the failure through the callback, and keeps its
    // loader data so that the result can still be asked for.
    int failed = 0;
    const int missing = AAS::InstantiateAsync("Assets/ABAsset/templates/none.json", [&](int h, auto) { failed = h; });
    ASSERT_TRUE(RunUntil([&] { return failed != 0; }));
    EXPECT_FALSE(AAS::GetLoaderDataBase(missing)->IsLoadSuccess());
}

TEST_F(SceneLoads, InstancesAndUnloadsGoWithTheirScene) {
    Write("templates/toy.json", R"({"name": "toy"})");
    const int menu = AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("Menu"), {}, true);
    world.RunFrames(3);
    SceneObject inMenu;
    SceneObject destroyed;
    const int toy = AAS::InstantiateSync(kToy, inMenu);
    const int gone = AAS::InstantiateSync(kToy, destroyed);
    // The node is destroyed directly and not through AAS, so the loader data behind the handle
    // stays until the next scene unload sweeps it up.
    engine::DestroyNow(engine::Handle<engine::Object>(destroyed.Get()));
    const int level = AAS::LoadAdditiveSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, true);
    world.RunFrames(3);
    SceneObject inLevel;
    // The castle was loaded additively with activation, so it is now the active scene and this
    // instance lands in it, while the first toy stays in the menu.
    const int levelToy = AAS::InstantiateSync(kToy, inLevel);
    EXPECT_EQ(inLevel->GetScene()->Name(), "CastleIn");

    // A handle of another kind and an unknown one are both answered with 0, and no unload is
    // started.
    EXPECT_EQ(AAS::UnloadSceneAsync(toy), 0) << "not a scene load";
    EXPECT_EQ(AAS::UnloadSceneAsync(12345), 0);
    std::optional<SceneInstance> unloaded;
    const int unload =
        AAS::UnloadSceneAsync(level, [&](int, std::shared_ptr<const SceneInstance> scene) { unloaded = *scene; });
    ASSERT_NE(unload, 0);
    EXPECT_FALSE(unloaded) << "never inside the call";
    world.RunFrames(2);
    ASSERT_TRUE(unloaded);
    EXPECT_EQ(unloaded->sceneName, "CastleIn");
    EXPECT_TRUE(unloaded->valid);
    EXPECT_EQ(world.Scenes().Find("CastleIn"), nullptr);
    EXPECT_EQ(AAS::GetLoaderDataBase(level), nullptr) << "the load went with its scene";
    EXPECT_EQ(AAS::GetLoaderDataBase(levelToy), nullptr) << "and so did the instance in it";
    EXPECT_EQ(AAS::GetLoaderDataBase(gone), nullptr) << "an instance destroyed already goes at any unload";
    EXPECT_NE(AAS::GetLoaderDataBase(toy), nullptr) << "one in another scene stays";
    EXPECT_NE(AAS::GetLoaderDataBase(menu), nullptr);
    EXPECT_NE(AAS::GetLoaderDataBase(unload), nullptr) << "an unload still at work when its scene went stays";

    // This single load unloads the menu, which takes the menu's load and the toy inside it along.
    AAS::LoadSingleSceneAsync(AssetLoaderUtil::SceneAddress("CastleIn"), {}, true);
    world.RunFrames(3);
    EXPECT_EQ(AAS::GetLoaderDataBase(menu), nullptr);
    EXPECT_EQ(AAS::GetLoaderDataBase(toy), nullptr);
    EXPECT_EQ(AAS::GetLoaderDataBase(unload), nullptr) << "the next unload takes the finished one";
}

}  // namespace
}  // namespace content::testing
