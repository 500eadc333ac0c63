/*
 * Plays the castle level in simulated time and checks what taps, tools and rewards do to the toys,
 * the clock and the game state. A tool marks the toys it will strike by a number in beTargetState,
 * and 0 leaves a toy free. Many tests therefore trigger an action, gather the toys bearing its
 * number before further frames run, then let seconds pass and check that those toys have left the
 * pile. The level is reached through instance pointers such as SceneManger::instance, which are
 * usable only once SetUp has loaded the scene; loading it again replaces the SceneManger.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "PlayedGame.h"
#include "app/Connect.h"
#include "app/Launch.h"
#include "app/StartGame.h"
#include "drive/Driver.h"
#include "drive/LevelDrive.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/input/Input.h"
#include "engine/net/NetActivity.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/World.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/LevelLinks.h"
#include "level/play/PlayerControl.h"
#include "level/play/Rocket.h"
#include "level/play/SceneManger.h"
#include "level/ui/UIManager.h"
#include "shell/modules/SceneModule.h"
#include "standin/server/StandInServer.h"
#include "storage/LocalStore.h"
#include "support/TempFolder.h"

namespace Tandu::Game {
namespace {

using engine::Handle;

/// The real level scene, headless, played through the driver's hands.
class PlayedLevel : public PlayedGame {
protected:
    // The scene is waited for before playability, since the level's objects have to exist before
    // they can be judged. A fatal assertion here skips the test body, so no test touches the
    // instance pointers of a level that failed to load.
    void SetUp() override {
        Start("CastleIn", 11);
        ASSERT_TRUE(driver->Run("until scene CastleIn")["ok"].AsBool());
        ASSERT_TRUE(driver->Run("until playable")["ok"].AsBool());
        // The toys have landed; let them settle, so that the toy under a point stays there.
        Seconds(4);
    }

    // Counts as zero while no bar exists, so it can be called at any moment of a scene's life.
    static int Seated() { return RockStack::instance ? RockStack::instance->SeatedCount() : 0; }

    // Counts the toys of one type still lying in the box. Seated toys and those switched off by a
    // strike are left out, so a finished strike on a whole type brings this to 0.
    static int PileOfType(const std::string& type) {
        int count = 0;
        for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
            count += model->typeP == type && !model->inStack && model->GetNode().ActiveInTree();
        }
        return count;
    }
};

TEST_F(PlayedLevel, ATapSeatsTheToyButAClaimedOrShutOneIsRefused) {
    std::vector<drive::LevelDrive::Reachable> reachable = level->ReachableModels();
    ASSERT_GE(reachable.size(), 2u);
    const glm::vec2 first = reachable[0].point;
    Puppet* model = reachable[0].model.Get();
    ASSERT_NE(model, nullptr);

    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list. Each round sets one reason for refusal
    // and clears both at its end, so the second round tests CantPick alone, with beTargetState
    // back at 0.
    for (const auto refuse : {+[](Puppet& m) { m.beTargetState = 4; }, +[](Puppet& m) { m.CantPick = true; }}) {
        refuse(*model);
        driver->Touch(first.x, first.y);
        Seconds(0.5);
        EXPECT_EQ(Seated(), 0);
        EXPECT_FALSE(model->iningRockSit || model->inStack);
        model->beTargetState = 0;
        model->CantPick = false;
    }

    // The same point now works, which shows that the refusals above came from the toy's state and
    // not from a touch that missed.
    driver->Touch(first.x, first.y);
    Seconds(1.5);
    EXPECT_EQ(Seated(), 1);
    EXPECT_TRUE(model->inStack);
    // A seated toy is not picked again where it sits.
    const glm::vec3 inBar = PlayerControl::instance->cam->WorldToScreen(model->GetNode().Position());
    // The seated toy has moved, so the touch is aimed at its present place on screen. A second
    // pick would show as a changed seat count.
    driver->Touch(inBar.x, inBar.y);
    Seconds(1);
    EXPECT_EQ(Seated(), 1);
}

// Both obstacles are tried with one touch point, each lifted before the next step. The last tap
// seats a toy from that very point, so the earlier zeros cannot be explained by bad aim.
TEST_F(PlayedLevel, WhileTheLevelIsDecidedOrPausedTapsPickNothing) {
    const glm::vec2 point = level->ReachableModels().at(0).point;
    GameTimer::instance->TurnPause(true);
    driver->Touch(point.x, point.y);
    Seconds(0.5);
    EXPECT_EQ(Seated(), 0);
    GameTimer::instance->TurnPause(false);

    // The state is set directly, without the clock running out, so that only the game state stands
    // between the tap and the toy.
    SceneManger::instance->TurnGameWinState(SceneManger::LostOnTime);
    driver->Touch(point.x, point.y);
    Seconds(0.5);
    EXPECT_EQ(Seated(), 0);
    SceneManger::instance->TurnGameWinState(SceneManger::Playing);
    driver->Touch(point.x, point.y);
    Seconds(1.5);
    EXPECT_EQ(Seated(), 1);
}

TEST_F(PlayedLevel, TheWandStrikesEveryToyOfTheCommonestTypeAndFreesTheTools) {
    SceneManger& controller = *SceneManger::instance;
    // With every toy claimed there is nothing to strike: the wand ends at once and the tools work again.
    const auto all = engine::World::Current().FindAll<Puppet>();
    // The wand's own mark is 5; 9 merely has to be something other than 0 for the toys to count as
    // taken.
    for (Puppet* model : all) model->beTargetState = 9;
    controller.magicBarTooling = true;
    controller.MagicBarAct();
    // No frame has run since the call, so the tool lock must be released inside MagicBarAct itself
    // when it finds no target.
    EXPECT_FALSE(controller.magicBarTooling);
    for (Puppet* model : all) model->beTargetState = 0;

    controller.magicBarTooling = true;
    controller.MagicBarAct();
    std::vector<Puppet*> claimed;
    for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
        if (model->beTargetState == 5) claimed.push_back(model);
    }
    ASSERT_FALSE(claimed.empty());
    const std::string type = claimed.front()->typeP;
    for (Puppet* model : claimed) EXPECT_EQ(model->typeP, type);
    // Claimed toys are still active and unseated at this point, so the pile count includes them.
    // Equality means that no toy of the type was passed over: with 12 in the pile, 12 must bear
    // the mark.
    EXPECT_EQ(static_cast<int>(claimed.size()), PileOfType(type));
    Seconds(4);
    EXPECT_EQ(PileOfType(type), 0);
    EXPECT_FALSE(controller.magicBarTooling);
}

TEST_F(PlayedLevel, TheBonusRocketClearsOneNonGoalGroupAndTheHourglassAddsFifteenSeconds) {
    SceneManger& controller = *SceneManger::instance;
    controller.PickPuppetRocket(glm::vec3(0, 2, 0));
    // Handles are kept instead of raw pointers because a struck toy may be destroyed during the
    // wait. An emptied handle tests false, so the later check accepts a toy that is gone as well
    // as one that is only inactive.
    std::vector<Handle<Puppet>> claimed;
    for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
        if (model->beTargetState == 1) claimed.emplace_back(model);
    }
    ASSERT_EQ(claimed.size(), 3u);
    for (const auto& model : claimed) {
        EXPECT_EQ(model->typeP, claimed.front()->typeP);
        EXPECT_FALSE(model->isGoal);
    }
    // Three rockets half a second apart, each a flight of about a second.
    Seconds(4);
    for (const auto& model : claimed) EXPECT_FALSE(model && model->GetNode().ActiveInTree());
    // Read after the rockets have finished, so that the seconds they took do not enter the
    // comparison.
    const int left = GameTimer::instance->GetLast();
    controller.PickPuppetTimeUp(glm::vec3(0));
    Seconds(3);
    // The flight takes about a second; the clock goes on counting meanwhile.
    EXPECT_GE(GameTimer::instance->GetLast(), left + 15 - 4);
    // With 150 seconds left before the pick, 161 to 165 is accepted: the full 15 at most, less up
    // to 4 for the time that passes during the wait. Without the bonus the clock could not exceed
    // 150.
    EXPECT_LE(GameTimer::instance->GetLast(), left + 15);
}

TEST_F(PlayedLevel, TheVirusEggClaimsUpToThreeGroupsAndStrikesThemAll) {
    SceneManger& controller = *SceneManger::instance;
    // The test takes the tool lock itself, and the egg has to release it once its strikes are
    // over, as the last line checks.
    controller.magicBarTooling = true;
    controller.VirusEggAct();
    std::map<std::string, int> claimed;
    std::vector<Handle<Puppet>> models;
    for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
        if (model->beTargetState != 7) continue;
        ++claimed[model->typeP];
        models.emplace_back(model);
    }
    ASSERT_FALSE(claimed.empty());
    EXPECT_LE(claimed.size(), 3u);
    // Two groups may share a type, so a count of 6 is as valid as 3. What must not happen is a
    // remainder, which would leave toys that can no longer be matched in threes.
    for (const auto& [type, count] : claimed) EXPECT_EQ(count % 3, 0) << type;
    Seconds(6);
    for (const auto& model : models) EXPECT_FALSE(model && model->GetNode().ActiveInTree());
    EXPECT_FALSE(controller.magicBarTooling);
}

TEST_F(PlayedLevel, TwoElectricRewardsStrikeTwoGoalGroupsOneAfterTheOther) {
    SceneManger& controller = *SceneManger::instance;
    // Goal toys still in the box, whether marked or not; a toy leaves this count only when it is
    // switched off, destroyed or seated.
    const auto goalsInPile = [] {
        int count = 0;
        for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
            count += model->isGoal && !model->inStack && model->GetNode().ActiveInTree();
        }
        return count;
    };
    const int before = goalsInPile();
    // Two rewards take three goal toys each, so with fewer than 6 the second could not find a full
    // group.
    ASSERT_GE(before, 6);
    controller.ElectriComboAuto();
    controller.ElectriComboAuto();
    EXPECT_TRUE(controller.electriComboBoomCoring);
    // Both calls queue their toys at once, although the strikes follow one another. The second
    // call must therefore choose toys other than those the first has queued.
    EXPECT_EQ(controller.puppetsToElectriCombo.size(), 6u);
    // Each batch of three shows its markers for 0.4 s, then goes.
    Seconds(0.55);
    // The first batch ends at about 0.4 s and the second at about 0.8 s, so 0.55 s falls between
    // them. The further 0.45 s brings the time to 1.0 s, when both are over and the queue is
    // empty.
    EXPECT_EQ(goalsInPile(), before - 3);
    Seconds(0.45);
    EXPECT_EQ(goalsInPile(), before - 6);
    EXPECT_FALSE(controller.electriComboBoomCoring);
    EXPECT_TRUE(controller.puppetsToElectriCombo.empty());
}

TEST_F(PlayedLevel, TheElectricRewardDrawsABoltFromMarkerToMarkerWhileTheThreeAreMarked) {
    SceneManger& controller = *SceneManger::instance;
    // A line counts as drawn only when its node is active and it has at least two positions, since
    // a single point spans nothing.
    const auto bolts = [] {
        std::vector<engine::LineRenderer*> drawn;
        for (auto* line : engine::World::Current().FindAllComponents<engine::LineRenderer>()) {
            if (line->GetNode().ActiveInTree() && line->Positions().size() >= 2) drawn.push_back(line);
        }
        return drawn;
    };
    ASSERT_TRUE(bolts().empty());
    controller.ElectriComboAuto();
    // Well inside the 0.4 s for which the markers stand; the later wait brings the total to 0.6 s,
    // past their end.
    Seconds(0.1);
    const auto drawn = bolts();
    ASSERT_EQ(drawn.size(), 2u);
    // The first bolt ends where the second begins: one bolt through the three marks.
    EXPECT_EQ(drawn[0]->Positions().back(), drawn[1]->Positions().front());
    Seconds(0.5);
    EXPECT_TRUE(bolts().empty());
}

TEST_F(PlayedLevel, TheStartBoostersStrikeTwoClaimedGroupsThatAreNoGoalsAndAddAMinute) {
    // The level again, started with both boosters chosen, as the level-start window hands them over.
    auto* scenes = LevelLinks::Module<SceneModule>();
    ASSERT_NE(scenes, nullptr);
    scenes->SetLevelStartUseItemTypeList({4, 5});
    // Kept to tell the new level from the old one, whose SceneManger can remain current for some
    // frames after the jump is requested.
    const Handle<SceneManger> old = SceneManger::instance;
    scenes->Jump2Castle();
    std::vector<Handle<Puppet>> claimed;
    // The list is rebuilt on every frame of the new level, so the loop ends only when six toys
    // bear the mark at the same time. The limit of 1200 frames turns a level that never gets there
    // into a failed assertion instead of an endless wait.
    for (int frame = 0; frame < 1200 && claimed.size() < 6; ++frame) {
        driver->Frames(1);
        if (!SceneManger::instance || SceneManger::instance == old) continue;
        claimed.clear();
        for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
            if (model->beTargetState == 1) claimed.emplace_back(model);
        }
    }
    // Every rocket claims its toy as it starts, so that no tap or tool takes it while it flies.
    ASSERT_EQ(claimed.size(), 6u);
    std::map<std::string, int> types;
    for (const auto& model : claimed) {
        EXPECT_FALSE(model->isGoal);
        ++types[model->typeP];
    }
    for (const auto& [type, count] : types) EXPECT_EQ(count % 3, 0) << type;
    Seconds(5);
    for (const auto& model : claimed) EXPECT_FALSE(model && model->GetNode().ActiveInTree());
    // The level's three minutes and the booster's one, less the seconds the start took.
    EXPECT_GT(GameTimer::instance->GetLast(), 180 + 60 - 20);
    // The chosen boosters are used up by the start, so the next level does not receive them again.
    EXPECT_TRUE(scenes->GetLevelStartUseItemTypeList().empty());
}

TEST_F(PlayedLevel, AStarBitFliesToTheTopBarAndCountsThere) {
    SceneManger& controller = *SceneManger::instance;
    const int before = controller.pickedStarCache;
    controller.PickStarBit(glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
    Seconds(0.2);
    // On its way the star is a flyer of its own.
    bool flying = false;
    for (Rocket* rocket : engine::World::Current().FindAll<Rocket>()) flying = flying || !rocket->done;
    EXPECT_TRUE(flying);
    // The star counts on arrival and not when picked: after 0.2 s the total is unchanged, and
    // after the flight it is exactly one higher.
    EXPECT_EQ(controller.pickedStarCache, before);
    Seconds(3);
    EXPECT_EQ(controller.pickedStarCache, before + 1);
}

TEST_F(PlayedLevel, TheSuperRocketStrikesAGoalGroupAndTheSpringThrowsTheLastSeatedToyBack) {
    UIManager& hud = *UIManager::Get();
    hud.SpecRockAct(glm::vec3(0, 2, 0));
    std::vector<Handle<Puppet>> claimed;
    for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
        if (model->beTargetState == 4) claimed.emplace_back(model);
    }
    ASSERT_EQ(claimed.size(), 3u);
    for (const auto& model : claimed) EXPECT_TRUE(model->isGoal);
    Seconds(4);
    for (const auto& model : claimed) EXPECT_FALSE(model && model->GetNode().ActiveInTree());
    EXPECT_FALSE(SceneManger::instance->rocketTooling);

    PupeManager& models = *PupeManager::instance;
    const int goalsBefore = models.goalNum;
    const auto typeCount = [&models](const std::string& type) {
        const auto it = models.goalCountDic.find(type);
        // A type without an entry reads as 0, so the counts before and after can be compared even
        // if the entry is missing at one of the two moments.
        return it == models.goalCountDic.end() ? 0 : it->second;
    };
    const drive::LevelDrive::Reachable pick = level->ReachableModels().at(0);
    const int ofTypeBefore = typeCount(pick.type);
    driver->Touch(pick.point.x, pick.point.y);
    Seconds(1.5);
    ASSERT_EQ(Seated(), 1);
    // Which toy is reachable first is not fixed by the test, and only a goal toy lowers the number
    // of goals still to collect.
    if (pick.goal) {
        EXPECT_EQ(models.goalNum, goalsBefore - 1);
    }
    hud.Spring({});
    Seconds(3);
    EXPECT_EQ(Seated(), 0);
    // The handle must still hold its toy before the lines below look through it; the spring
    // returns the same toy and does not replace it with a new one.
    ASSERT_TRUE(pick.model);
    EXPECT_FALSE(pick.model->inStack);
    EXPECT_TRUE(pick.model->GetNode().ActiveInTree());
    EXPECT_FALSE(LevelLinks::OutsideBox(pick.model->GetNode().Position()));
    // Back in the box it counts again and a touch reaches it, as before it was seated.
    EXPECT_EQ(models.goalNum, goalsBefore);
    EXPECT_EQ(typeCount(pick.type), ofTypeBefore);
    bool reachable = false;
    // Looks for the very toy that was seated, not just one of its type, among those a touch can
    // now reach.
    for (const auto& model : level->ReachableModels()) reachable = reachable || model.model == pick.model;
    EXPECT_TRUE(reachable);
}

TEST_F(PlayedLevel, TheSmallRocketRewardClaimsAGroupThatIsNoGoalAndStrikesIt) {
    // The group is claimed within the call, so the marks can be gathered before any frame has run.
    SceneManger::instance->SmallRocketCombo();
    std::vector<Handle<Puppet>> claimed;
    for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
        if (model->beTargetState == 1) claimed.emplace_back(model);
    }
    ASSERT_EQ(claimed.size(), 3u);
    for (const auto& model : claimed) EXPECT_FALSE(model->isGoal);
    Seconds(3);
    for (const auto& model : claimed) EXPECT_FALSE(model && model->GetNode().ActiveInTree());
}

TEST_F(PlayedLevel, AFullBarHoldsTheClockAndAWinAfterALossSettlesTheLevel) {
    SceneManger& controller = *SceneManger::instance;
    RockStack& bar = *RockStack::instance;
    // The bar's own rule is the level core's; here it only stands full, so that the clock's stop shows alone.
    bar.SetEnabled(false);
    bar.isFull = true;
    controller.GameFail(0);
    EXPECT_EQ(controller.gameWinState, SceneManger::LostFullBar);
    // A second that had begun still counts; then the clock stands.
    Seconds(1.1);
    const int left = GameTimer::instance->GetLast();
    Seconds(5);
    EXPECT_EQ(GameTimer::instance->GetLast(), left);
    // The driver's own view must agree with the game: once the bar is full it reports neither
    // picking nor a playable level.
    engine::Json state = engine::Json::Object();
    level->Describe(state);
    EXPECT_FALSE(state["level"]["picking"].AsBool());
    EXPECT_FALSE(level->Playable());

    // A win is accepted even though the level already stands as lost, and it replaces the loss.
    // The bar is then emptied and enabled again, so that the clock is no longer held by it and can
    // come to its end.
    controller.GameWin();
    EXPECT_EQ(controller.gameWinState, SceneManger::Won);
    bar.isFull = false;
    bar.SetEnabled(true);
    // Once won, the clock ends quietly instead of counting on.
    Seconds(3);
    EXPECT_FALSE(GameTimer::instance->isOn);
    EXPECT_EQ(controller.gameWinState, SceneManger::Won);
}

TEST_F(PlayedLevel, TheBotLosesTheFirstLevelOnTimeWhenItsThreeKindsCannotFillTheBar) {
    // This driver gets only the world and a step that advances the host at once, without the
    // fixture's wait for network replies before each frame.
    drive::Driver hands(drive::Game{.world = &host->GetWorld(), .step = [this] { host->Step(false); }});
    const engine::Json answer = *level->Command(hands, {"lose"});
    ASSERT_TRUE(answer["ok"].AsBool()) << answer.Dump();
    EXPECT_EQ(SceneManger::instance->gameWinState, SceneManger::LostOnTime);
    // The state and the empty clock are checked together: the loss came from time running out, not
    // from a full bar.
    EXPECT_EQ(GameTimer::instance->GetLast(), 0);
}

}  // namespace
}  // namespace Tandu::Game
