/*
 * Plays the real level scene and checks the manager's bookkeeping of its toys: the lists goalS and
 * unGoalS, the counts per type, and the number of goals left. The LevelScene fixture loads the
 * tables and then the scene, and each test waits for the manager's loadDone before it touches the
 * pile. Some tests then play on from the first level, through the bar, the fan, the magnet or a
 * win; others empty the lists and set the manager's fields by hand to reach another kind of level.
 * Toys are held through handles, because they can leave the lists while a test runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelCoreFixture.h"
#include "content/config/ConfigManager.h"
#include "engine/scene/SceneManager.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"

namespace level::testing {
namespace {

using Tandu::Game::PupeManager;
using Tandu::Game::PuppeBoxScreenFit;
using Tandu::Game::Puppet;
using Tandu::Game::RockStack;

/// The real level scene, loaded with the game's tables and toys; the level above the core is not there.
class LevelScene : public LevelWorld {
protected:
    // The tables are loaded before the scene, so they are there when its manager builds the level.
    // The manager's own loading may still be running when this returns, so each test waits for
    // loadDone.
    void SetUp() override {
        LevelWorld::SetUp();
        LoadTables();
        library->Install(world->Scenes());
        bool loaded = false;
        world->Scenes().Load("CastleIn", engine::LoadMode::Single, [&](bool ok, const std::string&) { loaded = ok; });
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
        manager = PupeManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        box = world->FindAll<PuppeBoxScreenFit>().front();
    }

    // A type with no toys has no entry in the map; reading it with [] from the returned copy gives
    // 0.
    static std::map<std::string, int> Count(const std::vector<engine::Handle<Puppet>>& list) {
        std::map<std::string, int> counts;
        for (const auto& puppet : list) ++counts[puppet->typeP];
        return counts;
    }

    // Both are plain pointers into the loaded scene and hold good until another scene is loaded.
    PupeManager* manager = nullptr;
    PuppeBoxScreenFit* box = nullptr;
};

TEST_F(LevelScene, TheFirstLevelDropsItsRowIntoTheBoxInThrees) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    const Tandu::Game::Conf::Castle& row = ConfigManager::Instance().castleLoader.GetInfoById(1);
    ConfigManager& config = ConfigManager::Instance();
    const std::string goal = config.GetPrefabNameById((*row.GoalID)[0]);
    EXPECT_EQ(manager->goalNum, (*row.GoalNum)[0]);
    EXPECT_EQ(manager->maxGoalNum, manager->goalNum);
    // Comparing whole maps also proves that goalS holds no toy of another type.
    EXPECT_EQ(Count(manager->goalS), (std::map<std::string, int>{{goal, (*row.GoalNum)[0]}}));
    EXPECT_EQ(manager->goalCountDic.at(goal), (*row.GoalNum)[0]);
    for (std::size_t i = 0; i < row.UngoalID->size(); ++i) {
        const std::string name = config.GetPrefabNameById((*row.UngoalID)[i]);
        EXPECT_EQ(Count(manager->unGoalS)[name], (*row.UngoalNum)[i]);
        // Toys clear in triples, so the total of each type must divide by three.
        EXPECT_EQ(manager->unGoalCountDic.at(name) % 3, 0);
    }
    EXPECT_EQ(manager->puppetInstantiateCount, static_cast<int>(manager->goalS.size() + manager->unGoalS.size()));

    // The toys are real bodies: they fall and settle inside the box.
    RunSeconds(4);
    for (const auto& list : {manager->goalS, manager->unGoalS}) {
        for (const auto& puppet : list) {
            EXPECT_FALSE(box->isposOutofBox(puppet->Position())) << puppet->typeP << " " << puppet->uniCode;
            EXPECT_LT(puppet->Position().y, box->yMin + 3.5f) << "it came to rest in the pile";
        }
    }
    EXPECT_TRUE(manager->puppetFallDone);
}

TEST_F(LevelScene, NeededModelsInASpecialBoxAreCountedButNotMade) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    // Level 8's event: a wood box that needs three hammers and holds three of the second goal type.
    ConfigManager& config = ConfigManager::Instance();
    // The manager has already built level 1, so its row, event, prefab names, lists and counts are
    // replaced by hand before the two placing steps are called directly.
    manager->castleCache = config.castleLoader.GetInfoById(8);
    manager->csEvent = std::make_shared<Tandu::Game::CastleSpecEvent>(manager->castleCache->SpecialEvent);
    ASSERT_EQ(manager->csEvent->EventType(), 1);
    manager->puppetPrefabs.clear();
    for (const auto* ids : {&manager->castleCache->GoalID, &manager->castleCache->UngoalID}) {
        for (int id : **ids) manager->puppetPrefabs.push_back(config.GetPrefabNameById(id));
    }
    // The box itself is not among the ids of the row's two lists, so its prefab name is added
    // separately.
    manager->puppetPrefabs.push_back("wood_box");
    for (auto* list : {&manager->goalS, &manager->unGoalS}) list->clear();
    manager->goalCountDic.clear();
    manager->unGoalCountDic.clear();
    int counter = 0;
    manager->PlaceSpecialBoxes();
    manager->castleGoalAndUngoal(0, counter, 5);
    const std::string boxed = config.GetPrefabNameById(1041);
    // Six are needed and three of them wait inside the box, so the count says 6 while the list
    // holds 6 - 3 = 3.
    EXPECT_EQ(manager->goalCountDic.at(boxed), 6) << "the full number, boxed models included";
    EXPECT_EQ(Count(manager->goalS)[boxed], 3) << "three come out of the box later";
    const auto holder = manager->csEvent->FindBox(1049);
    ASSERT_TRUE(holder && holder->PuppetItem);
    EXPECT_TRUE(holder->PuppetItem->CantPick);
    EXPECT_EQ(holder->PuppetItem->configID, manager->woodBoxId);
    // count() is used because [] would report a missing type and a zero tally alike.
    EXPECT_EQ(Count(manager->unGoalS).count("wood_box"), 0u) << "the box is no model of the pile";
}

TEST_F(LevelScene, GoalsCountDownAsTheyLeaveThePileAndTheLastOneWins) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    const int goals = manager->goalNum;
    Puppet& first = *manager->goalS[0];
    const std::string type = first.typeP;
    // Seating a toy lowers both the total and the count of its type, and sending it back must
    // restore both.
    manager->OnPuppetInStack(first);
    EXPECT_EQ(manager->goalNum, goals - 1);
    EXPECT_EQ(manager->goalCountDic.at(type), goals - 1);
    manager->OnPuppetBackGameBox(first);
    EXPECT_EQ(manager->goalNum, goals);
    EXPECT_EQ(manager->goalCountDic.at(type), goals);

    // Seated in a temporary stack the model counts as in the box again.
    first.inTempStack = true;
    manager->OnPuppetInStack(first);
    EXPECT_EQ(manager->goalNum, goals + 1);
    first.inTempStack = false;
    manager->goalNum = goals;

    EXPECT_EQ(manager->getcastleLeftModel(), "0%");
    // OnPuppetDie takes the toy out of goalS, so the loop walks a copy.
    const std::vector<engine::Handle<Puppet>> all = manager->goalS;
    // Stops one short of the end, to look at the state with a single goal left.
    for (std::size_t i = 0; i + 1 < all.size(); ++i) manager->OnPuppetDie(*all[i]);
    EXPECT_EQ(manager->goalNum, 1);
    EXPECT_EQ(LinesWith("every goal of the level is cleared"), 0);
    // The percentage is cut to a whole number: with nine goals, eight gone give 800 / 9 = 88.
    EXPECT_EQ(manager->getDaeCastleProcess(), (goals - 1) * 100 / goals);
    manager->OnPuppetDie(*all.back());
    EXPECT_EQ(manager->goalNum, 0);
    EXPECT_TRUE(manager->goalS.empty());
    EXPECT_TRUE(manager->IsGoalPuppetEmpty());
    EXPECT_EQ(LinesWith("every goal of the level is cleared"), 1) << "a tool that takes the last goal wins";
}

TEST(GooseList, JudgeIndexFindsTheOpenIntervalOrZero) {
    const std::vector<int> bounds{0, 30, 60, 90};
    struct Case {
        int count;
        int index;
    };
    // 45 lies between 30 and 60, so the index is 1, and 75 gives 2. A value on a bound, such as
    // 60, or past the last one, such as 95, gives 0, and so does 10, which lies in the first
    // interval: a result of 0 does not tell these apart.
    for (const Case& c : {Case{45, 1}, Case{60, 0}, Case{95, 0}, Case{10, 0}, Case{75, 2}, Case{0, 0}}) {
        EXPECT_EQ(PupeManager::judgeIndex(bounds, c.count), c.index) << c.count;
    }
}

TEST_F(LevelScene, TheGoosePileGrowsFromTheEndOfAShortListAndLeavesNothingOut) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    for (auto* list : {&manager->goalS, &manager->unGoalS}) {
        // Clearing a list does not remove its toys from the scene, so they are hidden first.
        for (const auto& puppet : *list) puppet->SetShown(false);
        list->clear();
    }
    manager->goalCountDic.clear();
    manager->puppetInstantiateCount = 0;
    manager->LoadTp = PupeManager::kGoose;
    // The list holds 30 models while the routine below is asked for 60, so the list runs out
    // first. All 30 are the same model, which lets one count cover them.
    manager->castleDaEmodelList.assign(30, 1009);
    manager->usefulModelNumList = {60};
    manager->remainModelNumSpace = {0, 100};
    manager->StartRoutine(manager->generateModel(60));
    // generateModel runs as a routine over several frames, so the test waits for the pile to stop
    // growing.
    ASSERT_TRUE(RunUntil([&] { return !manager->GooseFirstPileGrowing(); }));
    EXPECT_EQ(manager->goalS.size(), 30u) << "every model of a list shorter than the pile is made";
    EXPECT_EQ(manager->castleDaEModelIndex, 30) << "refills go on from the list's end";
    EXPECT_EQ(manager->goalCountDic.at(ConfigManager::Instance().GetPrefabNameById(1009)), 30);
}

// Plays the level with random taps and checks after each frame that no toy is lost or counted
// twice. A toy is either in one of the manager's two lists or has reached boomState 6, and the two
// groups must add up to the number made.
TEST_F(LevelScene, FastRandomPlayKeepsEveryToyAccountedForAndInTheBox) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    RockStack* bar = RockStack::instance.Get();
    ASSERT_NE(bar, nullptr);
    const int total = manager->puppetInstantiateCount;
    engine::Random& random = world->GetRandom();
    // A fixed seed repeats the same sequence of random numbers on each run.
    random.Seed(7);
    int cleared = 0;
    // Keeps a handle to each toy made, since the manager's lists shrink as toys clear.
    std::vector<engine::Handle<Puppet>> all = manager->goalS;
    all.insert(all.end(), manager->unGoalS.begin(), manager->unGoalS.end());
    // At most 1800 frames, 30 seconds of play; the loop ends sooner once both lists are empty.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        // A tap about every sixth of a second on a toy still in the pile, while the bar has room.
        if (random.Range(0, 10) == 0 && bar->puppetStackSHadCrash.size() < 7) {
            std::vector<engine::Handle<Puppet>> free;
            for (const auto& toy : all) {
                if (toy && toy->Shown() && !toy->locationRock && !toy->readyToBoom) free.push_back(toy);
            }
            // Mostly a toy that matches one in the bar, as a player aims for triples.
            std::vector<engine::Handle<Puppet>> matching;
            for (const auto& toy : free) {
                if (bar->HadTpPuppet(toy->typeP)) matching.push_back(toy);
            }
            // With six toys seated, the seventh must match one of them, since another kind would
            // fill the bar; without a match the tap is skipped. With more room, a matching toy is
            // taken about seven times in ten if there is one.
            const bool lastSlot = bar->puppetStackSHadCrash.size() == 6;
            const auto& pool = !matching.empty() && (lastSlot || random.Range(0, 10) < 7) ? matching : free;
            if (!pool.empty() && !(lastSlot && matching.empty()))
                bar->CollectPuppet(pool[static_cast<std::size_t>(random.Range(0, int(pool.size())))]);
        }
        world->RunFrame(false);
        cleared = 0;
        // Counted afresh each frame. A handle whose toy is gone adds nothing, so a toy destroyed
        // before it is counted as cleared would break the sum below.
        for (const auto& toy : all) cleared += toy && toy->boomState == 6;
        const int live = static_cast<int>(manager->goalS.size() + manager->unGoalS.size());
        ASSERT_EQ(live + cleared, total) << "frame " << frame;
        for (const auto& entry : bar->puppetStackArr) {
            if (!entry) continue;
            // The sum over both lists must be exactly 1: a seated toy is neither dropped nor
            // listed twice.
            const bool listed = std::count(manager->goalS.begin(), manager->goalS.end(), entry) +
                                    std::count(manager->unGoalS.begin(), manager->unGoalS.end(), entry) ==
                                1;
            ASSERT_TRUE(listed) << "a model in the bar stays in its list until it clears";
        }
        if (frame % 30 == 0) {
            for (const auto& toy : all) {
                // Twice a second the pile is checked against the walls. Toys that are seated,
                // hidden or clearing are passed over, as they may rightly be outside the box.
                if (!toy || toy->locationRock || !toy->Shown() || toy->boomState > 0) continue;
                ASSERT_FALSE(box->isposOutofBox(toy->Position())) << toy->typeP << " left the box";
            }
        }
        if (manager->goalS.empty() && manager->unGoalS.empty()) break;
    }
    EXPECT_EQ(cleared, total) << "aimed taps clear the whole level";
    EXPECT_EQ(manager->goalNum, 0);
    EXPECT_GE(LinesWith("every goal of the level is cleared"), 1);
}

TEST_F(LevelScene, ARetryBuildsANewManagerInTheNewScene) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    // The handle does not keep the manager alive; it turns false once the old scene is gone, which
    // a plain pointer could not show.
    const engine::Handle<PupeManager> first(manager);
    bool loaded = false;
    world->Scenes().Load("CastleIn", engine::LoadMode::Single, [&](bool ok, const std::string&) { loaded = ok; });
    // The instance is tested before it is read, because there may be none while the scenes change.
    ASSERT_TRUE(RunUntil([&] { return loaded && PupeManager::instance && PupeManager::instance->loadDone; }));
    EXPECT_FALSE(first) << "the old scene's manager is gone";
    EXPECT_NE(PupeManager::instance.Get(), nullptr);
    EXPECT_EQ(PupeManager::instance->goalNum, PupeManager::instance->maxGoalNum);
    EXPECT_TRUE(RockStack::instance);
}

}  // namespace
}  // namespace level::testing

namespace level::testing {
namespace {

TEST_F(LevelScene, TheFanPushesThePileAroundInsideTheBox) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    // The pile comes to rest first, so the distances measured later come from the fan and not from
    // the fall.
    RunSeconds(3);
    std::vector<engine::Handle<Puppet>> all = manager->goalS;
    all.insert(all.end(), manager->unGoalS.begin(), manager->unGoalS.end());
    std::vector<glm::vec3> before;
    for (const auto& toy : all) before.push_back(toy->Position());
    manager->Tornado();
    // Looks in while the fan is still at work; by 3.1 seconds after its start each toy's flag must
    // be down again.
    RunSeconds(0.6);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& toy) { return toy->tornadoCoring; }));
    RunSeconds(2.5);
    float moved = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        moved += glm::distance(before[i], all[i]->Position());
        EXPECT_FALSE(all[i]->tornadoCoring);
        EXPECT_FALSE(box->isposOutofBox(all[i]->Position())) << all[i]->typeP << " was pushed out";
    }
    // An average over the pile, so single toys may stay where they are.
    EXPECT_GT(moved / static_cast<float>(all.size()), 0.5f) << "the toys travelled";
}

TEST_F(LevelScene, TheMagnetPullsFromThePileFirstThenFromModelsNotYetMade) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    RockStack* bar = RockStack::instance.Get();
    // goalS[0] and goalS[1] are taken as two toys of the same kind, which holds because the first
    // level has one goal type.
    const engine::Handle<Puppet> seated = manager->goalS[0];
    const int id = seated->configID;
    ASSERT_TRUE(bar->CollectPuppet(seated));
    // Leave one more of its kind in the pile's list and two among the models still to come.
    const engine::Handle<Puppet> inPile = manager->goalS[1];
    // Hides the goals from the third on and drops them from the list, so the magnet finds one more
    // in the pile and has to make the other.
    for (std::size_t i = 2; i < manager->goalS.size(); ++i) manager->goalS[i]->SetShown(false);
    manager->goalS.resize(2);
    manager->castleDaEmodelList = {1009, id, id};
    manager->castleDaEModelIndex = 0;
    const int made = manager->puppetInstantiateCount;
    manager->FindTargetInGoalsAndModellist(seated, 2);
    EXPECT_TRUE(inPile->locationRock) << "the pile's model first";
    EXPECT_EQ(manager->puppetInstantiateCount, made + 1) << "then one model of the list is made";
    // The search passes over 1009, which is another kind, and takes the first matching id out of
    // the list.
    EXPECT_EQ(manager->castleDaEmodelList, (std::vector<int>{1009, id}));
    // The seated toy, the one from the pile and the one newly made.
    EXPECT_EQ(bar->puppetToBoomList.size(), 3u) << "the three make a triple";
}

}  // namespace
}  // namespace level::testing

namespace level::testing {
namespace {

// Checks when the win callback first comes and how often. The counter starts at 10 and grows with
// each coin that arrives; the callback comes on each arrival that finds it at or above the number
// of leftovers. Five leftovers are passed at the first arrival, with 11, and thirty are met at the
// twentieth, with 30.
TEST_F(LevelScene, AWinTurnsTheLeftoverToysIntoCoinsAndFinishesWhenTheCounterReachesThem) {
    ASSERT_TRUE(RunUntil([&] { return manager->loadDone; }));
    struct Case {
        int leftovers;
        int firstDoneAt;
    };
    for (const Case& c : {Case{0, 0}, Case{5, 1}, Case{30, 20}}) {
        SCOPED_TRACE(c.leftovers);
        for (const auto& toy : manager->unGoalS) toy->SetShown(false);
        manager->unGoalS.clear();
        std::vector<engine::Handle<Puppet>> toys;
        for (int i = 0; i < c.leftovers; ++i) {
            toys.push_back(MakeToy("X", {0, 2, 0}));
            manager->unGoalS.push_back(toys.back());
        }
        // A toy a tool has claimed flies no coin.
        const engine::Handle<Puppet> claimed = MakeToy("Y");
        // Any claimed toy stays in the list, so the case with no leftovers also proves that such a
        // toy does not hold up the win.
        claimed->beTargetState = 5;
        manager->unGoalS.push_back(claimed);
        int done = 0;
        int arrivalsAtFirstDone = -1;
        // The callback captures the loop's locals by reference, so the coins must have landed
        // before the iteration ends; the three seconds below leave time for that.
        manager->OnGameWin([&] {
            if (++done == 1) arrivalsAtFirstDone = manager->coinInCount - 10;
        });
        if (c.leftovers == 0) {
            EXPECT_EQ(done, 1) << "no fly-out: the win shows at once";
            continue;
        }
        EXPECT_EQ(done, 0);
        RunSeconds(3);
        EXPECT_EQ(arrivalsAtFirstDone, c.firstDoneAt);
        EXPECT_EQ(manager->coinInCount, 10 + c.leftovers);
        // With thirty leftovers the callback comes at arrivals 20 to 30, which is 30 - 20 + 1 = 11
        // times; with five it comes 5 times.
        EXPECT_EQ(done, c.leftovers - c.firstDoneAt + 1) << "and again at every later arrival";
        for (const auto& toy : toys) EXPECT_FALSE(toy->Shown());
        EXPECT_TRUE(claimed->Shown());
    }
}

}  // namespace
}  // namespace level::testing
