#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/Connect.h"
#include "app/Launch.h"
#include "app/StartGame.h"
#include "drive/Driver.h"
#include "drive/LevelDrive.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"
#include "standin/server/StandInServer.h"
#include "storage/LocalStore.h"
#include "support/TempFolder.h"

namespace Tandu::Game {
namespace {

using engine::Handle;

/// The real level scene, headless, played through the driver's hands.
class LevelScene : public testing::Test {
protected:
    void SetUp() override {
        // Faults and input are kept outside the fixture, so what an earlier test left is cleared
        // before this one starts.
        engine::ResetFaults();
        engine::Input::Get().Reset();
        const std::filesystem::path content = std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
        engine::SetContentFolder(content);
        store = std::make_unique<Kvt::LocalStore>(data.Path());
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {720, 1280}});
        // Seeding before the game starts keeps the random choices repeatable from one run to the
        // next.
        host->GetWorld().GetRandom().Seed(11);
        server = app::ConnectServers({}, data.Path(), content);
        game = app::StartGame(*host, {.data = data.Path(), .content = content, .scene = "CastleIn", .seed = 11}, "");
        level = std::make_unique<drive::LevelDrive>(host->GetUi());
        // The driver's callbacks use the host and the level helper through this fixture, so both
        // must exist for as long as the driver is used.
        driver = std::make_unique<drive::Driver>(drive::Game{.world = &host->GetWorld(),
                                                             .step = [this] { host->Step(false); },
                                                             .playable = [this] { return level->Playable(); },
                                                             .screen = {720, 1280}});
        ASSERT_TRUE(driver->Run("until scene CastleIn")["ok"].AsBool());
        ASSERT_TRUE(driver->Run("until playable")["ok"].AsBool());
    }
    void TearDown() override {
        // Users go before what they use: the driver calls into level and host, and level was built
        // on the host's UI. Faults are counted last so that those raised during shutdown are
        // included.
        driver.reset();
        level.reset();
        game.reset();
        host.reset();
        server.reset();
        EXPECT_EQ(engine::FaultCount(), 0);
    }

    void Seconds(double seconds) { driver->Run("wait " + std::to_string(seconds)); }

    /// The toy that a touch reaches at that point.
    static Puppet* ModelAt(glm::vec2 point) {
        // Toys are compared by their centres projected to the screen, within 40 units of the
        // point. The first match is returned, not the nearest, and toys already in the bar are
        // passed over.
        for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
            const glm::vec3 at = PlayerControl::instance->cam->WorldToScreen(model->GetNode().Position());
            if (glm::distance(glm::vec2(at), point) < 40 && !model->inStack) return model;
        }
        return nullptr;
    }

    static int Seated() { return RockStack::instance ? RockStack::instance->SeatedCount() : 0; }

    static int PileOfType(const std::string& type) {
        int count = 0;
        for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
            // The whole condition is a bool and adds 0 or 1, so seated and inactive toys do not
            // count.
            count += model->typeP == type && !model->inStack && model->GetNode().ActiveInTree();
        }
        return count;
    }

    // Declared first and therefore destroyed last, the folder outlives the store that works in it.
    engine::testing::TempFolder data;
    std::unique_ptr<Kvt::LocalStore> store;
    std::unique_ptr<engine::Host> host;
    std::unique_ptr<standin::StandInServer> server;
    std::unique_ptr<app::StartedGame> game;
    std::unique_ptr<drive::LevelDrive> level;
    std::unique_ptr<drive::Driver> driver;
};

TEST_F(LevelScene, ATapSeatsTheToyButAClaimedOrShutOneIsRefused) {
    std::vector<drive::LevelDrive::Reachable> reachable = level->ReachableModels();
    ASSERT_GE(reachable.size(), 2u);
    const glm::vec2 first = reachable[0].point;
    Puppet* model = ModelAt(first);
    ASSERT_NE(model, nullptr);

    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    for (const auto refuse : {+[](Puppet& m) { m.beTargetState = 4; }, +[](Puppet& m) { m.CantPick = true; }}) {
        refuse(*model);
        driver->Touch(first.x, first.y);
        Seconds(0.5);
        EXPECT_EQ(Seated(), 0);
        // Both flags are checked, since a toy accepted by mistake might still be on its way to its
        // seat.
        EXPECT_FALSE(model->iningRockSit || model->inStack);
        model->beTargetState = 0;
        model->CantPick = false;
    }

    driver->Touch(first.x, first.y);
    Seconds(1.5);
    EXPECT_EQ(Seated(), 1);
    EXPECT_TRUE(model->inStack);
    // A seated toy is not picked again where it sits.
    const glm::vec3 inBar = PlayerControl::instance->cam->WorldToScreen(model->GetNode().Position());
    driver->Touch(inBar.x, inBar.y);
    Seconds(1);
    EXPECT_EQ(Seated(), 1);
}

TEST_F(LevelScene, WhileTheLevelIsDecidedOrPausedTapsPickNothing) {
    const glm::vec2 point = level->ReachableModels().at(0).point;
    GameTimer::instance->TurnPause(true);
    driver->Touch(point.x, point.y);
    Seconds(0.5);
    EXPECT_EQ(Seated(), 0);
    // The pause is lifted before the next touch, so that the decided outcome alone is what refuses
    // it.
    GameTimer::instance->TurnPause(false);

    SceneManger::instance->TurnGameWinState(SceneManger::LostOnTime);
    driver->Touch(point.x, point.y);
    Seconds(0.5);
    EXPECT_EQ(Seated(), 0);
    SceneManger::instance->TurnGameWinState(SceneManger::Playing);
    // The same point now seats a toy, which proves that the earlier touches were refused and did
    // not simply miss.
    driver->Touch(point.x, point.y);
    Seconds(1.5);
    EXPECT_EQ(Seated(), 1);
}

TEST_F(LevelScene, TheWandStrikesEveryToyOfTheCommonestTypeAndFreesTheTools) {
    SceneManger& controller = *SceneManger::instance;
    const auto targets = PupeManager::instance->GetMostTpPuppetS();
    ASSERT_FALSE(targets.empty());
    // The name is copied while the toys still exist, because it is needed after the strike has
    // removed them.
    const std::string type = targets.front()->typeP;
    controller.magicBarTooling = true;
    controller.MagicBarAct();
    // The mark must be there as soon as the call returns, before a frame has run.
    for (const auto& target : targets) EXPECT_EQ(target->beTargetState, 5);
    Seconds(4);
    EXPECT_EQ(PileOfType(type), 0);
    EXPECT_FALSE(controller.magicBarTooling);
    // A type missing from the dictionary counts as zero; calling at() for it would throw.
    EXPECT_EQ(PupeManager::instance->goalCountDic.count(type) ? PupeManager::instance->goalCountDic.at(type) : 0, 0);
}

TEST_F(LevelScene, TheBonusRocketClearsOneNonGoalGroupAndTheHourglassAddsFifteenSeconds) {
    SceneManger& controller = *SceneManger::instance;
    const auto group = PupeManager::instance->Get1GroupUnGoal();
    // The level may offer no such group, in which case the rocket part is skipped.
    if (!group.empty()) {
        const std::string type = group.front()->typeP;
        const int before = PileOfType(type);
        controller.PickPuppetRocket(group.front()->GetNode().Position());
        Seconds(4);
        EXPECT_LE(PileOfType(type), before - 3);
    }
    const int left = GameTimer::instance->GetLast();
    controller.PickPuppetTimeUp(glm::vec3(0));
    Seconds(3);
    // The flight takes about a second; the clock goes on counting meanwhile.
    EXPECT_GE(GameTimer::instance->GetLast(), left + 15 - 4);
    EXPECT_LE(GameTimer::instance->GetLast(), left + 15);
}

TEST_F(LevelScene, AFullBarLosesTheLevelAndHoldsTheClock) {
    const drive::LevelDrive bot(host->GetUi());
    drive::Driver hands(drive::Game{.world = &host->GetWorld(), .step = [this] { host->Step(false); }});
    // This driver has its own stepping callback and no playable check. The bot's command fills the
    // bar, and its result is checked before the outcome is read.
    ASSERT_TRUE(bot.Command(hands, {"lose"})->operator[]("ok").AsBool());
    EXPECT_EQ(SceneManger::instance->gameWinState, SceneManger::LostFullBar);
    const int left = GameTimer::instance->GetLast();
    Seconds(5);
    EXPECT_EQ(GameTimer::instance->GetLast(), left);
    // A win that comes after the loss settles the level over the offer.
    SceneManger::instance->GameWin();
    EXPECT_EQ(SceneManger::instance->gameWinState, SceneManger::Won);
}

}  // namespace
}  // namespace Tandu::Game
