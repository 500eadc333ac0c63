/*
 * Reads themes through a headless host and checks how their pictures reach its sprite store, in
 * turns or all at once. A test steps the host until the theme's promise has delivered, then calls
 * the upload methods itself and counts which of the theme's sprite names the UI system knows. The
 * theme manager is one shared instance, so teardown destroys it while the host still exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/ui/UiSystem.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "support/BakedContentFolder.h"

namespace Tandu::Game {
namespace {

/// A level theme's pictures go up a few a frame when the level is about to load, not all in the level's first frame.
class ThemeUploadTest : public testing::Test {
    engine::testing::UseBakedContent content_;

protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. The call precedes the host's
        // construction so that the setting is in place by then.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::ResetFaults();
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {64, 64}});
    }
    void TearDown() override {
        BgTexManagerCastleIn::Instance().DestroySelf();
        // One frame runs between destroying the manager and destroying the host. Faults are
        // counted last, so those raised during teardown count too.
        host->Step(false);
        host.reset();
        EXPECT_EQ(engine::FaultCount(), 0);
    }

    /// The theme as the start-up reads it: its files and picture sizes, nothing uploaded.
    std::shared_ptr<const ThemeAssetData> Read(const std::string& name) {
        std::shared_ptr<const ThemeAssetData> theme;
        BgTexManagerCastleIn::LoadTheme(name).Then(
            [&theme](std::shared_ptr<const ThemeAssetData> read) { theme = std::move(read); });
        // The read finishes through frames. After 120 without a result the loop gives up and the
        // method returns null.
        for (int frame = 0; frame < 120 && !theme; ++frame) host->Step(false);
        return theme;
    }
    std::vector<std::string> Sprites(const ThemeAssetData& theme) const {
        std::vector<std::string> names = {theme.bgBottomTex->sprite};
        for (const ThemeTextureRef& cell : theme.lstZanCunLan) names.push_back(cell->sprite);
        return names;
    }
    int Registered(const std::vector<std::string>& sprites) {
        int count = 0;
        for (const std::string& sprite : sprites) count += host->GetUi().Sprites().Has(sprite) ? 1 : 0;
        return count;
    }

    std::unique_ptr<engine::Host> host;
};

TEST_F(ThemeUploadTest, AnUploadInTurnsTakesAtLeastOnePictureATurnUntilAllAreUp) {
    const auto theme = Read("BingHu");
    ASSERT_TRUE(theme);
    const std::vector<std::string> sprites = Sprites(*theme);
    // One bottom, two pictures for each of seven slots and one shared warning: 1 + 14 + 1 = 16.
    ASSERT_EQ(sprites.size(), 16u) << "the bottom and the three pictures of seven slots, the warning once";
    EXPECT_EQ(Registered(sprites), 0);

    int turns = 0;
    // A budget of nothing still makes one picture a turn, so the upload always ends.
    while (!theme->UploadSome(0)) {
        ++turns;
        ASSERT_EQ(Registered(sprites), turns);
    }
    // The call that uploads the last picture returns true and skips the loop body, so 16 pictures
    // give 15 counted turns.
    EXPECT_EQ(turns + 1, static_cast<int>(sprites.size()));
    EXPECT_EQ(Registered(sprites), static_cast<int>(sprites.size()));
    EXPECT_TRUE(theme->pictureFiles->uploaded);
    EXPECT_TRUE(theme->pictureFiles->files.empty());
    EXPECT_TRUE(theme->UploadSome(0)) << "an uploaded theme has nothing left";

    const auto other = Read("CaoDi");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->UploadSome(0));
    other->Upload();
    EXPECT_EQ(Registered(Sprites(*other)), 16) << "the whole upload finishes what the turns began";
}

TEST_F(ThemeUploadTest, ALoadNeverWaitsOnThemesThatAreStillLoading) {
    BgTexManagerCastleIn& themes = BgTexManagerCastleIn::Instance();
    themes.dicThemeAsset = {{"BingHu", Read("BingHu")}};
    ASSERT_EQ(themes.loadZCL_BK_ImgDone, -1);
    bool ready = false;
    themes.PrepareTheme(false).Then([&ready] { ready = true; });
    // No frame is stepped after PrepareTheme, so the promise must already be resolved when the
    // callback is attached.
    EXPECT_TRUE(ready) << "the level uploads its theme itself once the themes are in";
    EXPECT_TRUE(themes.PrepareThemeStep(true));
    EXPECT_TRUE(themes.ThemeReady(false)) << "nor does the level's own bottom";
    EXPECT_FALSE(themes.dicThemeAsset.at("BingHu")->pictureFiles->uploaded);
}

}  // namespace
}  // namespace Tandu::Game
