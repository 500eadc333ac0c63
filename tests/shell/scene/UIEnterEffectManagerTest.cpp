/*
 * Drives a manager that slides edge bars in, and watches its finished flag while simulated time
 * passes. The fixture builds it with a bottom and a right bar of 0.3 seconds each; the tests send
 * scene load and unload notices by hand and advance the world to see which notice starts the
 * sequence and when it ends. The contentReady hook is static and so shared between tests, which is
 * why the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "shell/scene/UIEnterEffectManager.h"

namespace {

/// An edge bar that slides between two keys in `seconds`.
engine::Handle<TweenPos> Bar(const char* name, float seconds) {
    engine::Handle<engine::Node> node = engine::Node::Create(name);
    auto& tween = node->Add<TweenPos>();
    tween.isAnchorPos = false;
    tween.stateS = {glm::vec3(0), glm::vec3(0, 100, 0)};
    tween.stateTimeS = {seconds};
    return engine::Handle<TweenPos>(&tween);
}

class UIEnterEffectTest : public ::testing::Test {
protected:
    UIEnterEffectTest() {
        // Screens of other tests may have left what their slide-ins wait for.
        UIEnterEffectManager::contentReady = nullptr;
        engine::Handle<engine::Node> node = engine::Node::Create("edges");
        effect = &node->Add<UIEnterEffectManager>();
        effect->curSceneName = "CastleIn_daE";
        effect->bottomTween = Bar("bottom", 0.3f);
        effect->rightTween = Bar("right", 0.3f);
        world.RunFrames(1);
    }
    // This body runs before the world member is destroyed, so a hook that refers to a test's
    // locals is gone by then.
    ~UIEnterEffectTest() override { UIEnterEffectManager::contentReady = nullptr; }

    engine::World world;
    UIEnterEffectManager* effect = nullptr;
};

TEST_F(UIEnterEffectTest, OnlyTheBarsThereArePlayedInTurnAndTheFlagRisesAfterTheLast) {
    effect->OnSceneLoad("CastleIn_daE", engine::LoadMode::Single);
    EXPECT_FALSE(effect->tweenDone);
    world.RunSeconds(0.2);
    EXPECT_TRUE(effect->bottomTween->tweening);
    EXPECT_FALSE(effect->rightTween->tweening) << "the right bar starts only after the bottom one";
    // At 0.7 seconds the right bar is still moving, though two slides of 0.3 back to back would
    // end at 0.6. The step relies on the sequence taking longer than the bare slide times.
    world.RunSeconds(0.5);
    EXPECT_FALSE(effect->bottomTween->tweening);
    EXPECT_TRUE(effect->rightTween->tweening);
    EXPECT_FALSE(effect->tweenDone);
    world.RunSeconds(0.6);
    EXPECT_TRUE(effect->tweenDone);
}

TEST_F(UIEnterEffectTest, OnlyASingleLoadOfItsSceneOrTheEndOfTheEntryStartsIt) {
    // A start lowers the flag, so raising it first makes an ignored notice visible: the flag
    // simply stays up.
    effect->tweenDone = true;
    for (const auto& [scene, mode] :
         {std::pair{"CastleIn_daE", engine::LoadMode::Additive}, std::pair{"DaEmainScene", engine::LoadMode::Single}}) {
        effect->OnSceneLoad(scene, mode);
        EXPECT_TRUE(effect->tweenDone) << scene;
    }
    effect->OnSceneUnLoad("CastleIn");
    EXPECT_TRUE(effect->tweenDone);
    // The level waits for its own content before the bars come in.
    bool ready = false;
    UIEnterEffectManager::contentReady = [&ready](const std::string&) { return ready; };
    effect->OnSceneUnLoad("EntryPoint");
    EXPECT_FALSE(effect->tweenDone);
    world.RunSeconds(1);
    EXPECT_FALSE(effect->tweenDone);
    ready = true;
    world.RunSeconds(2);
    EXPECT_TRUE(effect->tweenDone);
}

}  // namespace
