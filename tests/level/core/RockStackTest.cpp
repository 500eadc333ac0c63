/*
 * Seats toys with one-letter types on a bar of seven entries and reads the entries back as text,
 * to check matching, clearing, refusal and removal. The bar decides on entries at once, while
 * flights, walks and clears take later frames, so tests read Entries() straight after Seat() for
 * the decision and call Settle() before they check final positions. Two records are checked apart:
 * puppetStackArr tells which model holds which entry, and puppetStackSHadCrash lists the models
 * that count toward a full bar, which a pending triple has already left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelCoreFixture.h"
#include "framework/debug/UILogger.h"
#include "level/core/Puppet.h"
#include "level/core/RockSit.h"
#include "level/core/RockStack.h"

namespace level::testing {
namespace {

using Tandu::Game::Puppet;
using Tandu::Game::RockStack;
using Toy = engine::Handle<Puppet>;

class Bar : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        bar = &MakeBar();
        world->RunFrame(false);
    }

    /// The types in the bar's entries, "-" for an empty one.
    std::string Entries() const {
        std::string text;
        for (const auto& entry : bar->puppetStackArr) text += entry ? entry->typeP : std::string("-");
        return text;
    }
    // Runs no frame between models, so a whole string is seated while the earlier ones are still
    // in flight. The returned handles follow the string, not the bar: after Seat("AAB") and
    // another A, toys[2] is still the B although it now stands in entry 3.
    std::vector<Toy> Seat(const std::string& types) {
        std::vector<Toy> toys;
        for (char type : types) {
            toys.push_back(MakeToy(std::string(1, type)));
            EXPECT_TRUE(bar->CollectPuppet(toys.back())) << "seats " << type;
        }
        return toys;
    }
    /// Until no model flies or walks and no triple is pending.
    bool Settle() {
        return RunUntil([&] {
            // Checked apart from the entries because a pending triple can give up its entries
            // before it has cleared; the entries alone could then look settled too early.
            if (!bar->puppetToBoomList.empty()) return false;
            for (const auto& entry : bar->puppetStackArr) {
                // locationRock is the slot a model has been given and changes at once;
                // targetRockSit matches it once the model has got there. A difference means that a
                // walk is still due.
                if (entry && (entry->iningRockSit || entry->locationRock != entry->targetRockSit)) return false;
            }
            return true;
        });
    }

    RockStack* bar = nullptr;
};

TEST_F(Bar, ANewcomerSitsBesideItsEqualAndTheRestSlideRight) {
    std::vector<Toy> toys = Seat("ABC");
    ASSERT_TRUE(Settle());
    const Toy a = Seat("A").front();
    EXPECT_EQ(Entries(), "AABC---");
    // The slot is given at once, while the newcomer's flight has yet to run; the walks of B and C
    // are checked after Settle().
    EXPECT_EQ(a->locationRock, bar->rockSitS[1]);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(toys[1]->locationRock, bar->rockSitS[2]) << "B walked one slot right";
    EXPECT_EQ(toys[2]->locationRock, bar->rockSitS[3]);
    EXPECT_NEAR(glm::distance(toys[2]->Position(), bar->rockSitS[3]->Position()), 0, 1e-4);
    EXPECT_TRUE(a->inStack);
    EXPECT_EQ(bar->puppetStackSHadCrash.size(), 4u);
}

TEST_F(Bar, ThreeAlikeSpringTogetherAndLeaveTheBar) {
    std::vector<Toy> toys = Seat("AAB");
    const Toy newcomer = Seat("A").front();
    EXPECT_EQ(Entries(), "AAAB---");
    for (const Toy& toy : {toys[0], toys[1], newcomer}) EXPECT_TRUE(toy->readyToBoom);
    ASSERT_EQ(bar->puppetToBoomList.size(), 3u);
    EXPECT_EQ(bar->puppetToBoomList[2], newcomer) << "first partner, second partner, newcomer";
    ASSERT_EQ(bar->puppetStackSHadCrash.size(), 1u) << "only B counts toward a full bar";

    // The clear waits for the newcomer to land.
    world->RunFrame(false);
    EXPECT_EQ(toys[0]->boomState, 0);
    // boomState goes from 0 to 6 in this test. Stopping at 3 catches the clear midway, when the
    // outer two are gone and the middle one still shows.
    ASSERT_TRUE(RunUntil([&] { return newcomer->boomState >= 3; }));
    EXPECT_FALSE(toys[0]->Shown()) << "the outer models are hidden once thrown";
    EXPECT_TRUE(toys[1]->Shown()) << "the middle one pulses";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Entries(), "B------");
    EXPECT_FALSE(toys[1]->Shown());
    EXPECT_EQ(toys[1]->boomState, 6);
    EXPECT_NEAR(glm::distance(toys[2]->Position(), bar->rockSitS[0]->Position()), 0, 1e-4) << "B closed the gap";
}

TEST_F(Bar, AModelClaimedByAToolIsNoPartner) {
    std::vector<Toy> toys = Seat("A");
    toys[0]->beTargetState = 4;
    Seat("A");
    EXPECT_EQ(Entries(), "AA-----");
    EXPECT_FALSE(toys[0]->readyToBoom);
    EXPECT_EQ(bar->puppetStackSHadCrash.size(), 2u);
}

TEST_F(Bar, APendingTripleGivesUpItsEntriesAndTheBarIsNotFull) {
    // A fast player: four singles and a triple in one frame fill all seven entries.
    Seat("BCDE");
    std::vector<Toy> triple = Seat("AAA");
    EXPECT_EQ(Entries(), "BCDEAAA");
    // This check goes by occupied entries, so the pending triple still counts: 4 singles + 3 = 7.
    // The isFull flag read after the next frame stays false, as only B, C, D, E and X count by
    // then.
    EXPECT_TRUE(bar->IsStackArrFull());
    const Toy x = Seat("X").front();
    EXPECT_EQ(Entries(), "BCDEX--") << "the pending triple left its entries and X took the first free one";
    EXPECT_TRUE(triple[0]->readyToBoom) << "the triple still clears where it stands";
    world->RunFrame(false);
    EXPECT_FALSE(bar->isFull);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(triple[2]->Shown());
    EXPECT_EQ(x->locationRock, bar->rockSitS[4]);
    EXPECT_FALSE(bar->isFull);
}

TEST_F(Bar, SevenCountingModelsFailTheLevelAndAnEighthIsRefused) {
    Seat("ABCDEF");
    // The flag is read after a frame here, not straight after seating, and this holds for the
    // seventh model below too.
    world->RunFrame(false);
    EXPECT_FALSE(bar->isFull) << "six leave one slot";
    Seat("G");
    world->RunFrame(false);
    EXPECT_TRUE(bar->isFull);
    const Toy late = MakeToy("H");
    EXPECT_FALSE(bar->CollectPuppet(late));
    // A refused model is given no slot, so it is left as it was before the pick.
    EXPECT_FALSE(late->locationRock);
    // A full bar of which three are pending is not full.
}

TEST_F(Bar, TwoTriplesFormedTogetherClearSideBySide) {
    std::vector<Toy> toys = Seat("AABB");
    // The third A goes in at entry 2 and moves both Bs one to the right, giving AAABB; the last B
    // then completes the second triple while the first is still pending.
    Seat("A");
    Seat("B");
    EXPECT_EQ(Entries(), "AAABBB-");
    EXPECT_EQ(bar->puppetToBoomList.size(), 6u);
    EXPECT_TRUE(bar->puppetStackSHadCrash.empty());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Entries(), "-------");
    for (const Toy& toy : toys) EXPECT_EQ(toy->boomState, 6);
}

TEST_F(Bar, ThePopAndTheToolRemovalCloseTheGap) {
    std::vector<Toy> toys = Seat("ABC");
    ASSERT_TRUE(Settle());
    bar->PopPuppet(toys[0]);
    EXPECT_EQ(Entries(), "BC-----");
    EXPECT_FALSE(toys[0]->locationRock);
    // Removal by a tool closes the gap like a pop: ABC becomes BC, then C, so C ends two slots
    // left of where it was seated.
    bar->OnPuppetDie(toys[1]);
    EXPECT_EQ(Entries(), "C------");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(toys[2]->locationRock, bar->rockSitS[0]);
}

TEST_F(Bar, TheMagnetAndMoveOutChecksReadTheBar) {
    struct Case {
        std::string seated;
        bool magnet;
        int missing;
    };
    // A triple is completed for the first counting model. In ABA the leading A has one partner and
    // lacks one; in ABC it lacks two. In ABCDEF it also lacks two, but six of the seven slots are
    // taken, so the check yields nothing.
    for (const Case& c : std::vector<Case>{{"ABA", true, 1}, {"ABC", true, 2}, {"ABCDEF", false, 0}}) {
        SCOPED_TRACE(c.seated);
        bar->puppetStackSHadCrash.clear();
        for (auto& entry : bar->puppetStackArr) entry = {};
        for (char type : c.seated) {
            const Toy toy = MakeToy(std::string(1, type));
            // Written straight into the counting list, past CollectPuppet, so that no flight or
            // match takes part. The entries stay empty, which shows that the check reads this
            // list.
            bar->puppetStackSHadCrash.push_back(toy);
        }
        const auto found = bar->UseMagnetCheck();
        ASSERT_EQ(found.has_value(), c.magnet);
        if (found) {
            EXPECT_EQ(found->first, bar->puppetStackSHadCrash.front());
            EXPECT_EQ(found->second, c.missing);
        }
    }
}

}  // namespace
}  // namespace level::testing

namespace level::testing {
namespace {

TEST_F(Bar, MoveOutTakesTheLeftmostModelsToTheLeastFilledStacks) {
    engine::Handle<engine::Node> stacks = engine::Node::Create("TempStacks", bar->NodeHandle());
    // Hidden at first, so that finding it active after the move-out shows that the move-out
    // switched it on.
    stacks->SetActive(false);
    bar->tempRockStackUI = stacks;
    for (int i = 0; i < RockStack::kTempStacks; ++i) {
        engine::Handle<engine::Node> slot = engine::Node::Create("TempSit" + std::to_string(i), bar->NodeHandle());
        slot->SetLocalPosition({2.0f * static_cast<float>(i), 5, 5});
        bar->TempRockSitS.emplace_back(&slot->Add<Tandu::Game::RockSit>());
    }
    std::vector<Toy> toys = Seat("AB");
    ASSERT_TRUE(Settle());
    // Asks for three with two seated, so it takes both. The first goes to stack 0; stack 1 is then
    // among the emptiest and gets the second.
    bar->MovetempStack(3);
    EXPECT_EQ(Entries(), "-------");
    EXPECT_TRUE(bar->puppetStackSHadCrash.empty());
    ASSERT_EQ(bar->TempPupetStackArr[0].size(), 1u);
    EXPECT_EQ(bar->TempPupetStackArr[0][0], toys[0]);
    EXPECT_EQ(bar->TempPupetStackArr[1][0], toys[1]);
    EXPECT_TRUE(stacks->ActiveSelf());
    EXPECT_TRUE(toys[0]->inTempStack);
    RunSeconds(1);
    EXPECT_NEAR(glm::distance(toys[1]->Position(), bar->TempRockSitS[1]->Position()), 0, 1e-4);
    EXPECT_FALSE(bar->tempMoveState) << "the move-out's guard lifts after 0.65 s";

    // Picked again, a stacked model leaves its stack for the bar, and the stacks hide when empty.
    EXPECT_TRUE(bar->CollectPuppet(toys[0]));
    EXPECT_FALSE(toys[0]->inTempStack);
    EXPECT_EQ(Entries(), "A------");
    // The stacks still hold this model after the first pick, so it is the second pick that empties
    // and hides them.
    EXPECT_TRUE(bar->CollectPuppet(toys[1]));
    EXPECT_FALSE(stacks->ActiveSelf());
}

}  // namespace
}  // namespace level::testing

namespace level::testing {
namespace {

TEST_F(Bar, TheTweenedFlightSwellsOverThePileAndSeatsTheModel) {
    const Toy toy = MakeToy("A", {2, 3, -4});
    toy->defaultScale = toy->LocalScale();
    // The slot is given by hand so that the flight routine runs without the bar's own picking. It
    // must be set before getSitPos() and the routine, which both depend on it.
    toy->locationRock = bar->rockSitS[2];
    const glm::vec3 seat = toy->getSitPos();
    toy->StartRoutine(toy->RotateToCor());
    // Samples the flight while the model is still climbing; the next run brings the total to 0.65
    // s, by which time it must be seated.
    RunSeconds(0.15);
    EXPECT_TRUE(toy->iningRockSit);
    EXPECT_GT(toy->LocalScale().x, 1.4f * toy->defaultScale.x) << "it swells on the way up";
    EXPECT_GT(toy->Position().y, 3) << "it rises over the pile";
    EXPECT_FALSE(toy->inStack);
    RunSeconds(0.5);
    EXPECT_TRUE(toy->inStack);
    EXPECT_FALSE(toy->iningRockSit);
    EXPECT_EQ(toy->targetRockSit, bar->rockSitS[2]);
    EXPECT_NEAR(glm::distance(toy->Position(), seat), 0, 1e-4);
    EXPECT_NEAR(glm::distance(toy->LocalScale(), toy->rockSitScale), 0, 1e-5);
    const auto& held = bar->rockSitS[2]->sitInPupppetS;
    // Exactly one, so that a landing neither forgets the model nor enters it in the slot twice.
    EXPECT_EQ(std::count(held.begin(), held.end(), toy), 1);
}

TEST_F(Bar, AModelThatPickingRefusedTellsItsFlightOnTheScreenLog) {
    auto& logger = engine::Node::Create("log")->Add<Qv::RDCenter::UILogger>();
    world->RunFrame(false);
    const Toy quiet = MakeToy("A", {-2, 3, 0});
    const Toy told = MakeToy("B", {2, 3, 0});
    // The flag is the difference under test: both models are picked and fly alike, so a line about
    // the other one would mean that the flag is ignored.
    told->log = true;
    ASSERT_TRUE(bar->CollectPuppet(quiet));
    ASSERT_TRUE(bar->CollectPuppet(told));
    ASSERT_TRUE(Settle());
    const std::string& buffer = logger.Buffer();
    EXPECT_NE(buffer.find("flight " + told->GetNode().Name() + ": start"), std::string::npos) << buffer;
    EXPECT_NE(buffer.find("flight " + told->GetNode().Name() + ": seated"), std::string::npos) << buffer;
    EXPECT_EQ(buffer.find("flight " + quiet->GetNode().Name()), std::string::npos) << "only the refused one tells";
}

}  // namespace
}  // namespace level::testing
