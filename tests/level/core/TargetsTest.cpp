/*
 * Checks how models are chosen for tools and boxes: groups drawn from the goal and non-goal lists,
 * the most frequent type in a sweep, and the count of models a box needs. Fill() writes a live
 * list and its count table together from a short layout, and Names() turns a result back into that
 * notation, so a comparison covers both the choice and its order. Fill() adds to what is there, so
 * tests clear a list before giving it a new layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelCoreFixture.h"
#include "engine/scene/SceneManager.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppetTrigger.h"

namespace level::testing {
namespace {

using Tandu::Game::PupeManager;
using Tandu::Game::Puppet;
using Toy = engine::Handle<Puppet>;

/// A model manager whose live lists the test writes: "A1 A2* B1" are two A and a B, the star marks a seated one.
class Targets : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        engine::Handle<engine::Node> node = engine::Node::Create("Models");
        manager = &node->Add<PupeManager>();
        manager->LoadTp = -1;
    }
    std::vector<Toy> Fill(std::vector<Toy>& list, PupeManager::CountTable& table, const std::string& layout,
                          bool goal) {
        std::vector<Toy> made;
        std::string word;
        // Goes one step past the end, so that the end of the text closes the last word as a space
        // would. Repeated spaces give an empty word and are skipped.
        for (std::size_t i = 0; i <= layout.size(); ++i) {
            if (i < layout.size() && layout[i] != ' ') {
                word += layout[i];
                continue;
            }
            if (word.empty()) continue;
            // The first letter is the type and the whole word the code: "A2*" makes a seated model
            // of type A with the code "A2*".
            const Toy toy = MakeToy(word.substr(0, 1), {0, 2, 0}, goal);
            toy->uniCode = word;
            toy->inStack = word.back() == '*';
            list.push_back(toy);
            // A type not yet in the table starts at 0, so its first model makes it 1.
            ++table[toy->typeP];
            made.push_back(toy);
            word.clear();
        }
        return made;
    }
    static std::string Names(const std::vector<Toy>& toys) {
        std::string text;
        for (const Toy& toy : toys) text += (text.empty() ? "" : " ") + toy->uniCode;
        return text;
    }

    PupeManager* manager = nullptr;
};

TEST_F(Targets, OneGroupPrefersAGroupWithoutSeatedModels) {
    struct Case {
        std::string goals;
        std::string group;
    };
    // In the first case A1 A2* A3 holds a seated model, so the next three of A are taken. In the
    // second both groups hold one, and the first group is taken all the same. In the third no type
    // has three, and the two A are returned as a short group.
    for (const Case& c : std::vector<Case>{{"A1 A2* A3 A4 A5 A6 B1 B2 B3", "A4 A5 A6"},
                                           {"A1* A2 A3 B1* B2 B3", "A1* A2 A3"},
                                           {"A1 A2 B1", "A1 A2"}}) {
        SCOPED_TRACE(c.goals);
        manager->goalS.clear();
        manager->goalCountDic.clear();
        Fill(manager->goalS, manager->goalCountDic, c.goals, true);
        EXPECT_EQ(Names(manager->Get1GroupGoal()), c.group);
    }
}

TEST_F(Targets, TwoGroupsOfNonGoalsForTheStartRockets) {
    Fill(manager->unGoalS, manager->unGoalCountDic, "A1 A2 A3 B1 B2 B3", false);
    EXPECT_EQ(Names(manager->Get2GroupUngoal()), "A1 A2 A3 B1 B2 B3");
    manager->unGoalS.clear();
    Fill(manager->unGoalS, manager->unGoalCountDic, "C1* C2 C3 D1 D2 D3 E1 E2 E3", false);
    // The order is part of the check: E comes before D here, while A comes before B in the case
    // above.
    EXPECT_EQ(Names(manager->Get2GroupUngoal()), "E1 E2 E3 D1 D2 D3")
        << "a group with a seated member is only a fallback; the free group waits for a second free one";
    manager->unGoalS.clear();
    Fill(manager->unGoalS, manager->unGoalCountDic, "A1 A2 A3", false);
    EXPECT_EQ(Names(manager->Get2GroupUngoal()), "A1 A2 A3");
}

TEST_F(Targets, TheWandTakesTheLargestTypeAndTheGoalsWinTies) {
    Fill(manager->goalS, manager->goalCountDic, "X1 X2 X3 X4 X5 X6", true);
    Fill(manager->unGoalS, manager->unGoalCountDic, "Y1 Y2 Y3 Y4 Y5 Y6", false);
    EXPECT_EQ(Names(manager->GetMostTpPuppetS()), "X1 X2 X3 X4 X5 X6");
    // The type taken is dropped from the count table, so the next call no longer finds it there.
    EXPECT_FALSE(manager->goalCountDic.contains("X"));
    Fill(manager->unGoalS, manager->unGoalCountDic, "Y7 Y8 Y9", false);
    // Three more join the six Y already listed, and all nine come back: the result is the whole
    // type, not a group of fixed size.
    EXPECT_EQ(manager->GetMostTpPuppetS().size(), 9u);
}

TEST_F(Targets, MixedGroupsFollowTheGoalRatioAndNeverLoopOnShortTypes) {
    Fill(manager->goalS, manager->goalCountDic, "G1 G2 G3 H1 H2", true);
    Fill(manager->unGoalS, manager->unGoalCountDic, "A1 A2 A3 B1 B2 B3 C1 C2 C3", false);
    // Asks for three groups. G can give one and H, with two models, cannot; the other two come
    // from A, B and C.
    const auto groups = manager->GetGroupPuppet(3, 2);
    int goalGroups = 0;
    int others = 0;
    for (const auto& [type, list] : groups) {
        EXPECT_EQ(list.size(), 3u) << type;
        (list.front()->isGoal ? goalGroups : others) += 1;
    }
    EXPECT_EQ(goalGroups, 1) << "a ratio above 1 closes the goal side after one group";
    EXPECT_EQ(others, 2);

    // A goal type with two free models cannot give a group: drawing it again must not go on for ever.
    manager->goalS.clear();
    manager->goalCountDic.clear();
    manager->unGoalS.clear();
    manager->unGoalCountDic.clear();
    Fill(manager->goalS, manager->goalCountDic, "G1 G2 G3 H1 H2", true);
    // Three groups are asked for but G alone can form one, so the call must come back with a
    // single group.
    const auto onlyGoals = manager->GetGroupPuppet(3, 0.2f);
    ASSERT_EQ(onlyGoals.size(), 1u);
    EXPECT_EQ(onlyGoals.begin()->first, "G");
}

TEST_F(Targets, TheSweepKeepsTheTypeThatGrewFirst) {
    engine::Handle<engine::Node> node = engine::Node::Create("Sweep");
    auto& trigger = node->Add<Tandu::Game::PuppetTrigger>();
    const Toy a1 = MakeToy("A"), b1 = MakeToy("B"), a2 = MakeToy("A"), b2 = MakeToy("B");
    // The last entry repeats a1 and must not count again, or A would reach three. When b2 brings B
    // level at two, A keeps the lead; a third B then overtakes it.
    for (const Toy& toy : {a1, b1, a2, b2, a1}) trigger.Enter(toy);
    EXPECT_EQ(trigger.mostPuppetTp, "A") << "both reach two, A first";
    EXPECT_EQ(trigger.mostPuppetCountCur, 2);
    const Toy b3 = MakeToy("B");
    trigger.Enter(b3);
    EXPECT_EQ(trigger.mostPuppetTp, "B");
    ASSERT_NE(trigger.GetMostPuppet(), nullptr);
    EXPECT_EQ(trigger.GetMostPuppet()->size(), 3u);
    // Starts the sweep afresh, after which there is no leading type to return.
    trigger.SetUp();
    EXPECT_EQ(trigger.GetMostPuppet(), nullptr);
}

TEST_F(Targets, ABoxCountsModelsThatReachTheBarOrThatAToolDestroys) {
    LoadTables();
    auto event = std::make_shared<Tandu::Game::CastleSpecEvent>(1);
    ASSERT_EQ(event->EventType(), 1);
    const auto box = event->FindBox(1049);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->NeedItem.Num, 3);
    int opened = 0;
    event->OnOpen([&](int need, engine::Handle<Puppet>, glm::vec3) { opened += need == 1049; });
    event->ChangeGather(1049, 1, false, {});
    event->ChangeGather(1049, 1, false, {});
    event->ChangeGather(1049, -1, false, {});
    EXPECT_EQ(box->Gather, 1) << "a model thrown back counts down";
    manager->csEvent = event;
    const Toy hammer = MakeToy("hammer");
    hammer->configID = 1049;
    // Listed as a live model outside the bar before it is destroyed; its death then adds one to
    // the box without a ChangeGather() call from the test.
    manager->unGoalS.push_back(hammer);
    manager->OnPuppetDie(*hammer);
    EXPECT_EQ(box->Gather, 2) << "a needed model a tool destroys in the pile counts";
    const Toy seated = MakeToy("hammer");
    seated->configID = 1049;
    seated->inStack = true;
    // Brings the count from 2 to the 3 the box needs, which opens it; the call after that finds it
    // full and must not report a second opening.
    event->ChangeGather(1049, 1, false, {});
    EXPECT_EQ(opened, 1);
    event->ChangeGather(1049, 1, false, {});
    EXPECT_EQ(opened, 1) << "a full box opens once";
}

}  // namespace
}  // namespace level::testing
