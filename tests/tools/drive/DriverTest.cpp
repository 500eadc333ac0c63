/*
 * Drives small worlds through text commands and checks both the JSON answers and what reaches the
 * game. Driver.Run takes one line and moves time on by calling the step function that the test
 * supplies, which runs the world for a frame. The input object is shared by the whole process, so
 * tests that look at it reset it first. Between them the tests cover waiting, touches, bad
 * commands, shaking and expectations about the described state.
 */
#include <gtest/gtest.h>

#include "drive/Driver.h"
#include "engine/core/Faults.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace drive {
namespace {

/// Counts the presses and releases that reach the game.
class PressCounter : public engine::Behaviour {
public:
    int presses = 0;
    int releases = 0;
    glm::vec2 last{0};
    // Adds up the edges seen in each frame, so a press that never reached a frame would be missing
    // from the count.
    void OnUpdate() override {
        const auto& input = engine::Input::Get();
        presses += input.PressedThisFrame();
        releases += input.ReleasedThisFrame();
        last = input.PointerPosition();
    }
};

TEST(Driver, AnswersEachCommandWithOneJsonLineAndActsThroughInput) {
    engine::ResetFaults();
    engine::World world;
    engine::Input::Get().Reset();
    PressCounter& counter = engine::Node::Create("counter")->Add<PressCounter>();
    // BeginFrame has to run before the world's frame, so that behaviours see that frame's presses.
    // The lambda holds the world by reference, so the world must outlive the driver.
    Game game{.world = &world, .step = [&world] {
                  engine::Input::Get().BeginFrame();
                  world.RunFrame(false);
              }};
    Driver driver(game);

    EXPECT_EQ(driver.Run("wait 0.5").Dump(), R"({"ok":true})");
    // Half a second is 30 frames, so the driver counts 60 steps to the second.
    EXPECT_EQ(world.GetClock().Frame(), 30);
    driver.Run("touch 100 200");
    driver.Run("drag 10 10 300 10");
    // The touch and the drag each bring one press and one release; a drag that pressed anew at
    // every move would give more.
    EXPECT_EQ(counter.presses, 2);
    EXPECT_EQ(counter.releases, 2);
    EXPECT_EQ(counter.last, glm::vec2(300, 10));
    EXPECT_FALSE(driver.AnyFailed());

    const engine::Json state = driver.Run("state");
    EXPECT_TRUE(state["ok"].AsBool());
    EXPECT_EQ(state["scene"].AsText(), "Untitled");
    EXPECT_TRUE(state["level"].IsNull());

    // An unknown word, a bad number, missing arguments and a condition that does not come true
    // must all be answered with an error text, not thrown.
    for (const char* bad : {"jump", "wait soon", "tap", "until scene Nowhere"}) {
        const engine::Json answer = driver.Run(bad);
        EXPECT_FALSE(answer["ok"].AsBool()) << bad;
        EXPECT_TRUE(answer["error"].IsText()) << bad;
    }
    EXPECT_TRUE(driver.AnyFailed());
}

}  // namespace
}  // namespace drive

namespace drive {
namespace {

TEST(Driver, ShakeSwingsTheMotionSensorsForAMomentThenTheyRest) {
    engine::World world;
    engine::Input::Get().Reset();
    Driver driver({.world = &world, .step = [&world] {
                       engine::Input::Get().BeginFrame();
                       world.RunFrame(false);
                   }});
    const auto& input = engine::Input::Get();
    // At rest the sensor shows one unit straight down, a length of 1, well below the threshold
    // tested next.
    EXPECT_EQ(input.Acceleration(), glm::vec3(0, -1, 0));
    driver.Run("shake");
    // At 60 steps to the second this is 3 frames, early enough to catch the swing; the later wait
    // of 60 frames outlasts it.
    driver.Run("wait 0.05");
    EXPECT_GT(glm::length(input.Acceleration()), 3.74f) << "a shake passes the game's detection threshold";
    EXPECT_GT(glm::length(input.RotationRate()), 9.36f);
    driver.Run("wait 1");
    EXPECT_EQ(input.Acceleration(), glm::vec3(0, -1, 0));
    EXPECT_EQ(input.RotationRate(), glm::vec3(0));
}

}  // namespace
}  // namespace drive

namespace drive {
namespace {

TEST(Driver, ExpectReadsTheRestOfTheLineAsOneText) {
    engine::World world;
    Driver driver({.world = &world,
                   .step = [&world] { world.RunFrame(false); },
                   .describe =
                       [](engine::Json& state) {
                           // Puts the texts into the state that the expect commands below look at.
                           state.Set("texts", engine::Json::List({engine::Json("Level 26"), engine::Json("500")}));
                       }});
    // An entry must match as a whole: "Level 2" is lacking although "Level 26" begins with it. The
    // last line would fail if the text were cut off before "again", since "Level 26" is there.
    for (const char* holds : {"expect texts has Level 26", "expect texts has 500", "expect texts lacks Level 2",
                              "expect texts lacks Level 26 again"}) {
        EXPECT_TRUE(driver.Run(holds)["ok"].AsBool()) << holds;
    }
    EXPECT_FALSE(driver.AnyFailed());
    const engine::Json answer = driver.Run("expect texts has Level");
    EXPECT_FALSE(answer["ok"].AsBool());
    EXPECT_NE(answer["error"].AsText().find("not has Level"), std::string::npos);
}

}  // namespace
}  // namespace drive
