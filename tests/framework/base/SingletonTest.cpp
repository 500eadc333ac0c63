/*
 * Checks managers that live on scene nodes, and a plain service kept without a scene. Each manager
 * test gets a new world and covers one way an instance comes about: made under a Boot node, found
 * already placed, brought along by a loaded scene or made again after destruction. The hook
 * counters are static and outlive the world, so the manager tests set them to zero before relying
 * on them.
 */
#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/base/Singleton.h"
#include "framework/base/StageSingleton.h"

namespace Qv::RDCenter {
namespace {

/// Counts its creation hooks, and reaches its own instance from inside `Init`.
class CountingManager : public StageSingleton<CountingManager> {
public:
    static inline int inits = 0;
    CountingManager* seenInInit = nullptr;

protected:
    void Init() override {
        ++inits;
        // On first creation this call is nested in an outer Instance call that has not returned,
        // so the manager must already be bound. In a later copy it gives the bound manager instead
        // of the copy.
        seenInInit = &Instance();
    }
};

class DisposingManager : public StageSingleton<DisposingManager> {
public:
    static inline int disposes = 0;
    void Dispose() override { ++disposes; }
};

class StageSingletonTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ResetFaults();
        CountingManager::inits = 0;
    }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }

    engine::World world;
};

TEST_F(StageSingletonTest, MakesOneManagerUnderBootThatSurvivesSceneLoads) {
    CountingManager& first = CountingManager::Instance();
    EXPECT_EQ(&CountingManager::Inst(), &first);
    EXPECT_EQ(CountingManager::inits, 1);
    EXPECT_EQ(first.seenInInit, &first) << "the binding is set before Init runs";
    EXPECT_EQ(first.GetNode().Name(), "CountingManager");
    ASSERT_NE(first.GetNode().Parent(), nullptr);
    EXPECT_EQ(first.GetNode().Parent()->Name(), "Boot");
    EXPECT_EQ(first.GetNode().Root().GetScene(), &world.PersistentScene());

    // A second manager under the same boot object reuses it.
    DisposingManager& other = DisposingManager::Instance();
    EXPECT_EQ(other.GetNode().Parent(), first.GetNode().Parent());
}

TEST_F(StageSingletonTest, BindsAnActiveManagerAlreadyInTheScene) {
    engine::Handle<engine::Node> placed = engine::Node::Create("placed");
    // The behaviour is added before anyone asks for an instance, so the first access has to find
    // it instead of making one.
    CountingManager& inScene = placed->Add<CountingManager>();
    EXPECT_EQ(&CountingManager::Instance(), &inScene);
    EXPECT_EQ(placed->Parent(), nullptr) << "a found manager is not moved under Boot";
    EXPECT_EQ(world.FindRoot("Boot"), nullptr);
    // The manager still survives scene changes: its own node becomes a persistent root, with no
    // Boot object made.
    EXPECT_EQ(placed->GetScene(), &world.PersistentScene());
}

TEST_F(StageSingletonTest, InactiveManagerAndInactiveBootAreNotFound) {
    engine::Handle<engine::Node> sleeping = engine::Node::Create("sleeping");
    sleeping->SetActive(false);
    // The search skips inactive nodes for the manager and for Boot alike, so this test ends with
    // two managers and two nodes named Boot.
    CountingManager& hidden = sleeping->Add<CountingManager>();
    engine::Handle<engine::Node> oldBoot = engine::Node::Create("Boot");
    oldBoot->SetActive(false);

    CountingManager& made = CountingManager::Instance();
    EXPECT_NE(&made, &hidden);
    ASSERT_NE(made.GetNode().Parent(), nullptr);
    EXPECT_NE(made.GetNode().Parent(), oldBoot.Get()) << "an inactive Boot is not reused";
    EXPECT_EQ(made.GetNode().Parent()->Name(), "Boot");
}

TEST_F(StageSingletonTest, CopyInALoadedSceneIsInitialisedAndKeptButNeverBound) {
    CountingManager& first = CountingManager::Instance();
    // This plain node is the control: its loss shows that the old scene really went, while the
    // manager under Boot stayed.
    engine::Handle<engine::Node> stay = engine::Node::Create("ordinary");
    world.Scenes().SetSource(
        [](const std::string&, engine::Scene& scene) {
            auto root = engine::Node::MakeLoose("sceneCopy");
            root->Add<CountingManager>();
            scene.AddRoot(std::move(root));
        },
        [](const std::string&) { return true; });
    bool loaded = false;
    world.Scenes().Load("level", engine::LoadMode::Single, [&loaded](bool ok, const std::string&) { loaded = ok; });
    // The load finishes over later frames, so frames must run before its result is read.
    world.RunFrames(3);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(stay) << "the old scene is gone";
    // Init runs for copies too: 1 for the bound manager, 2 after this load and 3 after the reload
    // below, while Instance keeps giving the first.
    EXPECT_EQ(CountingManager::inits, 2);
    EXPECT_EQ(&CountingManager::Instance(), &first);

    world.Scenes().Load("level", engine::LoadMode::Single);
    world.RunFrames(3);
    // The copy from the first load was kept as well, so several roots may bear this name; the
    // check below holds for whichever is returned.
    engine::Node* copy = world.FindRoot("sceneCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetScene(), &world.PersistentScene()) << "the copy outlives the scene it came with";
    EXPECT_EQ(CountingManager::inits, 3) << "the reloaded scene brings one more copy";
    EXPECT_EQ(&CountingManager::Instance(), &first);
}

TEST_F(StageSingletonTest, DestroyedManagerIsMadeAfreshAndDestroySelfDisposes) {
    CountingManager& first = CountingManager::Instance();
    engine::Handle<CountingManager> firstHandle(&first);
    engine::DestroyNow(first.NodeHandle());
    CountingManager& second = CountingManager::Instance();
    EXPECT_FALSE(firstHandle);
    // Handles are compared, not addresses, because a new object may be placed where the destroyed
    // one was.
    EXPECT_NE(engine::Handle<CountingManager>(&second), firstHandle);

    // SetUp resets only the other manager's counter, so this one is cleared here.
    DisposingManager::disposes = 0;
    DisposingManager& doomed = DisposingManager::Instance();
    engine::Handle<engine::Node> doomedNode = doomed.NodeHandle();
    doomed.DestroySelf();
    EXPECT_EQ(DisposingManager::disposes, 1);
    EXPECT_FALSE(doomedNode) << "the object is destroyed at once";
    EXPECT_TRUE(DisposingManager::Instance().IsAlive());
}

/// Counts constructions and initialisations.
class CountingService : public Singleton<CountingService> {
public:
    static inline int constructed = 0;
    static inline int inits = 0;
    CountingService() { ++constructed; }
    void Init() override { ++inits; }
    void Dispose() override {}
};

TEST(SingletonTest, BuildsOnFirstAccessAndInitialisesOncePerInstance) {
    CountingService& first = CountingService::instance();
    EXPECT_EQ(&CountingService::Inst(), &first);
    // Two accesses through two accessors give one construction. Nothing resets these counters, so
    // the exact values rely on no other test using this service.
    EXPECT_EQ(CountingService::constructed, 1);
    EXPECT_EQ(CountingService::inits, 1);

    CountingService::Release();
    CountingService& fresh = CountingService::instance();
    EXPECT_NE(&fresh, &first);
    EXPECT_EQ(CountingService::inits, 2);
}

}  // namespace
}  // namespace Qv::RDCenter
