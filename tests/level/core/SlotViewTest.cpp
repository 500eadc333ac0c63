/*
 * Gives each slot of a bar a view and checks the throw curves, the combine spring, the landing
 * bounce and the warning blink, then the pooled effects and moves of an effect factory. Slot and
 * view hold handles to each other, and views[i] belongs to bar->rockSitS[i], so one index serves
 * both. The animations advance with the world's frames, so tests start one, run time, and read its
 * flags, colours or positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelCoreFixture.h"
#include "level/core/RockSit.h"
#include "level/core/RockSitUI.h"
#include "level/core/RockStack.h"
#include "level/core/castleEffectFactory.h"

namespace level::testing {
namespace {

using Tandu::Game::RockSitUI;

class SlotViews : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        bar = &MakeBar();
        for (const auto& sit : bar->rockSitS) {
            engine::Handle<engine::Node> view = engine::Node::Create("View", bar->NodeHandle());
            view->SetPosition(sit->Position() - glm::vec3(0, 0.5f, 0));
            auto& ui = view->Add<RockSitUI>();
            sit->ownerUI = engine::Handle<RockSitUI>(&ui);
            ui.rockSitInside = sit;
            views.push_back(&ui);
        }
        // Runs after the loop so that each slot has its view by then; the curves, which lead to
        // neighbouring slots, are read by the tests without a further call.
        RunSeconds(0.1);
    }
    Tandu::Game::RockStack* bar = nullptr;
    std::vector<RockSitUI*> views;
};

TEST_F(SlotViews, ThrowCurvesReachTheNeighboursMiddlePoint) {
    RockSitUI& middle = *views[3];
    // An odd number of points leaves one in the exact middle: 17 / 2 gives index 8 with eight
    // points on either side, and 13 / 2 gives index 6.
    EXPECT_EQ(middle.rightUpCurvePos.size(), 17u);
    EXPECT_EQ(middle.rightUpCurvePosMidIndex, 8);
    EXPECT_EQ(middle.leftUpCurvePos.size(), 13u);
    EXPECT_EQ(middle.leftUpCurvePosMidIndex, 6);
    EXPECT_EQ(middle.combineEffectSpringState, -1);
    EXPECT_TRUE(views[0]->rightUpCurvePos.empty()) << "the first slot has no left neighbour to throw to";
    // The curve named for the right belongs to the right-hand slot and runs leftward to its
    // neighbour. Its last point must lie within a fifth of the distance from which its first point
    // starts.
    EXPECT_LT(glm::distance(views[4]->rightUpCurvePos.back(), middle.combineMidUpPos),
              glm::distance(views[4]->rightUpCurvePos.front(), middle.combineMidUpPos) * 0.2f)
        << "the right slot's curve ends by the middle slot's meeting point";
}

TEST_F(SlotViews, TheCombineSpringReportsItsProgressAndALandingDoesNotBounceMeanwhile) {
    RockSitUI& view = *views[2];
    const engine::Handle<Tandu::Game::Puppet> toy = MakeToy("A", bar->rockSitS[2]->Position());
    // The -1 picks the throw along the left curve, whose last point is where the toy must end up.
    view.SpringEffect(-1, toy);
    EXPECT_EQ(view.combineEffectSpringState, 0);
    std::vector<int> states;
    // The limit of 60 frames ends the test with a failure, not a hang, if the spring never
    // finishes.
    for (int frame = 0; frame < 60 && view.springEffectBoomCoring; ++frame) {
        world->RunFrame(false);
        // Keeps changes only, so a state that lasts several frames is listed once; a skipped or
        // repeated stage would show in the comparison below.
        if (states.empty() || states.back() != view.combineEffectSpringState)
            states.push_back(view.combineEffectSpringState);
        if (!view.springEffectBoomCoring) break;
        view.OnFill(0);
        EXPECT_FALSE(view.springEffectFillCoring) << "no bounce while the spring runs";
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NEAR(glm::distance(toy->Position(), view.leftUpCurvePos.back()), 0, 1e-4) << "thrown to the middle";
    EXPECT_TRUE(view.throw2BoomPuppetS.empty());
}

TEST_F(SlotViews, TheWarningBlinkIsClearedOnlyByItsStop) {
    RockSitUI& view = *views[6];
    engine::Handle<engine::Node> tileNode = engine::Node::Create("Tile", view.NodeHandle());
    view.tile = engine::Handle<engine::ModelRenderer>(&tileNode->Add<engine::ModelRenderer>());
    view.Twinkle();
    RunSeconds(0.2);
    const glm::vec4 lit = view.tile->tint;
    EXPECT_NE(lit, view.tileColour) << "the last slot blinks";
    view.OnPop();
    RunSeconds(0.2);
    EXPECT_EQ(view.tile->tint, lit) << "a pop stops the blink where it stands";
    // After the pop the blink is stopped but still remembered, so this call is ignored.
    // StopTwinkle() forgets it and puts the colour back at once, with no frame in between.
    view.Twinkle();
    RunSeconds(0.1);
    EXPECT_EQ(view.tile->tint, lit) << "a remembered blink does not start again";
    view.StopTwinkle();
    EXPECT_EQ(view.tile->tint, view.tileColour);
}

TEST_F(SlotViews, EffectsComeFromTheirPoolAndSettleAfterTheirTime) {
    engine::Handle<engine::Node> root = engine::Node::Create("Effects");
    engine::Handle<engine::Node> burst = engine::Node::Create("light_boom", root);
    auto& effects = root->Add<Tandu::Game::castleEffectFactory>();
    effects.light_boom = burst;
    effects.OnCreate();
    bool first = false;
    effects.EffectPlay(Tandu::Game::CastleEffectType::light_boom, {1, 2, 3}, 0.1f, true, false, 0.5f).Then([&] {
        first = true;
    });
    effects.EffectPlay(Tandu::Game::CastleEffectType::light_boom, {0, 0, 0}, 0.1f, false, false, 0);
    ASSERT_EQ(effects.effectPool[Tandu::Game::CastleEffectType::light_boom].size(), 2u)
        << "a second play while the first shows takes a copy";
    const engine::Handle<engine::Node> shown = effects.effectPool[Tandu::Game::CastleEffectType::light_boom][0];
    // At 0.3 s the first play's 0.1 s has passed, so its callback has run, but its hide time of
    // 0.5 s has not; the second play, with a hide time of 0, is already hidden. The next run
    // reaches 0.7 s, when the first is hidden too.
    RunSeconds(0.3);
    EXPECT_TRUE(first);
    EXPECT_TRUE(shown->ActiveSelf()) << "auto-hidden effects stay until their own time";
    EXPECT_FALSE(effects.effectPool[Tandu::Game::CastleEffectType::light_boom][1]->ActiveSelf());
    RunSeconds(0.4);
    EXPECT_FALSE(shown->ActiveSelf());

    bool arrived = false;
    effects.justMoveSth(shown, {4, 0, 0}, 0.2f).Then([&] { arrived = true; });
    RunSeconds(0.5);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(shown->Position().x, 4, 1e-4);
}

TEST_F(SlotViews, AMoveStartedWhileTheGameStandsStillIsSampledAndArrivesOnceTimeRuns) {
    engine::Handle<engine::Node> root = engine::Node::Create("Effects");
    engine::Handle<engine::Node> key = engine::Node::Create("key", root);
    auto& effects = root->Add<Tandu::Game::castleEffectFactory>();
    effects.OnCreate();
    // A frame at time scale 0 leaves no frame time to step the path by.
    world->GetClock().SetTimeScale(0);
    RunSeconds(1.0 / 60);
    // The move must be started while the frame time is exactly 0, or the case under test does not
    // arise; time is let run again only after that.
    ASSERT_EQ(world->GetClock().DeltaTime(), 0);
    bool arrived = false;
    effects.justMoveSth(key, {0, 28, -9}, 0.2f).Then([&] { arrived = true; });
    world->GetClock().SetTimeScale(1);
    RunSeconds(0.5);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(key->Position().y, 28, 1e-4);
}

}  // namespace
}  // namespace level::testing
