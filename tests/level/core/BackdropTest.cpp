/*
 * Loads level scenes from the installed library and checks which of their two grounds, Room or
 * Yard, is on. A switch component on the backdrop turns its group off whenever it is enabled, and
 * loading the scene enables it for the first time.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelCoreFixture.h"
#include "engine/scene/SceneManager.h"
#include "shell/modules/BgTexManagerCastleIn.h"

namespace level::testing {
namespace {

using Tandu::Game::SwitchBGByLevel;

class Backdrop : public LevelWorld {
protected:
    engine::Node& LoadBackdrop(const std::string& scene) {
        library->Install(world->Scenes());
        bool loaded = false;
        world->Scenes().Load(scene, engine::LoadMode::Single, [&](bool ok, const std::string&) { loaded = ok; });
        // Loading finishes over later frames, so the world runs until the callback has reported
        // success.
        EXPECT_TRUE(RunUntil([&] { return loaded; }));
        return world->FindAll<SwitchBGByLevel>().front()->GetNode();
    }
};

TEST_F(Backdrop, EachLevelSceneLaysItsOwnGroundAndSwitchesTheOtherOff) {
    struct Case {
        const char* scene;
        const char* shown;
        const char* hidden;
    } cases[] = {{"CastleIn", "Room", "Yard"}, {"CastleInMoney", "Room", "Yard"}, {"CastleIn_daE", "Yard", "Room"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Node& backdrop = LoadBackdrop(c.scene);
        ASSERT_NE(backdrop.FindChild(c.shown), nullptr);
        ASSERT_NE(backdrop.FindChild(c.hidden), nullptr);
        // The shown ground must be active together with all its parents, while the hidden one must
        // be off by its own flag.
        EXPECT_TRUE(backdrop.FindChild(c.shown)->ActiveInTree());
        EXPECT_FALSE(backdrop.FindChild(c.hidden)->ActiveSelf());
    }
}

TEST_F(Backdrop, TheSwitchTurnsItsGroupOffEachTimeItIsEnabled) {
    engine::Node& backdrop = LoadBackdrop("CastleIn");
    engine::Node& yard = *backdrop.FindChild("Yard");
    // Undoes the switch by hand. Turning the backdrop off and on then enables the component again,
    // which must hide the yard a second time.
    yard.SetActive(true);
    backdrop.SetActive(false);
    backdrop.SetActive(true);
    EXPECT_FALSE(yard.ActiveSelf());
    EXPECT_TRUE(backdrop.FindChild("Room")->ActiveSelf()) << "what is not in its group stays as it was";
}

}  // namespace
}  // namespace level::testing
