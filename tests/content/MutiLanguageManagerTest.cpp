/*
 * Checks how the manager turns a language index into sets of pictures registered as sprites. The
 * index comes through a static source function. The text-picture tests then write a list file and
 * PNG files under the es folder, ask the manager to load them, and step a headless host until a
 * flag or callback reports the end. The manager and the user data are reached through Instance(),
 * so the tests set the index source before first asking for the manager, and the picture tests
 * finish with DestroySelf. The last test needs no host: it walks the baked content and checks that
 * what the list files name is there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ContentFixture.h"
#include "content/strings/MutiLanguageManager.h"
#include "engine/core/ContentFolder.h"
#include "engine/device/Host.h"
#include "engine/fields/Json.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "storage/UserDataManager.h"
#include "support/BakedContentFolder.h"

namespace content::testing {
namespace {

TEST(MutiLanguageManager, TheIndexIsFixedAtCreation) {
    engine::World world;
    int storeIndex = 3;
    // The source has to be in place before the first Instance() call, because that call creates
    // the manager and reads the index. The lambda captures storeIndex by reference, which is how
    // the later change to 5 could show if the index were read again.
    MutiLanguageManager::languageIndexSource = [&] { return storeIndex; };
    MutiLanguageManager& manager = MutiLanguageManager::Instance();
    EXPECT_EQ(manager.curLanguegeIndex, 3);
    EXPECT_TRUE(manager.IsArlabic());
    storeIndex = 5;
    EXPECT_EQ(MutiLanguageManager::Instance().curLanguegeIndex, 3) << "a later change of the store does not reach it";
    EXPECT_EQ(manager.puTaoYaCharS, (std::vector<char>{'_', 'p', 't', '_', 'B', 'R'}));
    // Index 3 is the one left out of this run from -1 to 6, since it was already seen to count as
    // Arabic. The values at both ends make sure an index outside the usual range is simply
    // answered with false.
    for (const int index : {-1, 0, 1, 2, 4, 5, 6}) {
        manager.curLanguegeIndex = index;
        EXPECT_FALSE(manager.IsArlabic()) << index;
    }
    // The source is static and refers to a local of this test, so it must be cleared before that
    // local goes out of scope.
    MutiLanguageManager::languageIndexSource = nullptr;
}

/// A headless host over a content folder of Spanish pictures.
class TextPictures : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {64, 64}});
        // Index 1 selects the es folder, the same one that Picture and the tests' Write calls
        // fill. With another index the manager would look in a folder the tests never create.
        MutiLanguageManager::languageIndexSource = [] { return 1; };
    }
    void TearDown() override {
        MutiLanguageManager::languageIndexSource = nullptr;
        host.reset();
        ContentFixture::TearDown();
    }
    // The name may hold a subfolder: for "logo/logo_es.png" the parent path ends in logo, and that
    // folder is created too. The pixel buffer takes four bytes per pixel over two rows, so a width
    // of 5 gives 40 bytes. Tests choose different widths to tell the pictures apart later.
    void Picture(const std::string& scene, const std::string& name, int width) const {
        const std::filesystem::path path = folder / "MutiLanguage/es" / scene / name;
        std::filesystem::create_directories(path.parent_path());
        engine::Bitmap picture{width, 2, std::vector<std::uint8_t>(std::size_t(width) * 2 * 4, 200)};
        engine::WritePng(picture, path.string());
    }
    /// Runs frames until `done` holds; false after a few seconds.
    bool RunUntil(const std::function<bool()>& done) {
        // The count bounds the wait at 3000 frames with a pause of at least a millisecond after
        // each. The condition is asked once more after the loop, so a load that finishes in the
        // very last frame still counts as done.
        for (int i = 0; i < 3000 && !done(); ++i) {
            host->Step(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) host->Step(false);
    }
    engine::SpriteRegistry& Sprites() { return engine::UiSystem::Current()->Sprites(); }

    std::unique_ptr<engine::Host> host;
};

// Of the five listed names, missing_es.png is never written and broken_es.png holds plain text,
// which leaves three usable pictures. Both "subtitle_es.png" and "title_es.png" contain "title",
// so the order of the list decides which one the lookup returns.
TEST_F(TextPictures, TheStartLoadWaitsForTheRecordsAndHandsOutPicturesByPartOfTheirName) {
    Write("MutiLanguage/es/CastleIn/CastleInTexsMutiLg.json",
          R"({"data":["subtitle_es.png","title_es.png","missing_es.png","broken_es.png","banner_es.png"]})");
    Picture("CastleIn", "subtitle_es.png", 3);
    Picture("CastleIn", "title_es.png", 4);
    Picture("CastleIn", "banner_es.png", 5);
    Write("MutiLanguage/es/CastleIn/broken_es.png", "not a picture");
    MutiLanguageManager& manager = MutiLanguageManager::Instance();
    UserDataManager::Instance().readDataDone = false;
    manager.Startup();
    RunFrames(10);
    EXPECT_FALSE(manager.txtImgS.has_value()) << "nothing is read before the player's records";
    EXPECT_EQ(manager.GetTheTex("title"), nullptr);
    UserDataManager::Instance().readDataDone = true;
    ASSERT_TRUE(RunUntil([&] { return manager.bLoadDone; }));
    ASSERT_EQ(manager.txtImgS->size(), 3u) << "the missing and the broken picture are skipped";
    const MutiLanguageTex* title = manager.GetTheTex("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name, "subtitle_es.png") << "the first name that contains it wins";
    EXPECT_EQ(manager.GetTheTex("logo"), nullptr);
    // Only the banner was written 5 pixels wide, so the size proves that the sprite came from the
    // right file.
    const engine::SpriteInfo* sprite = Sprites().Find(manager.GetTheTex("banner")->spriteName);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelSize, glm::vec2(5, 2));

    // The name is copied because title points to an entry handed out by the manager, and the check
    // below runs after DestroySelf.
    const std::string spriteName = title->spriteName;
    manager.DestroySelf();
    EXPECT_FALSE(Sprites().Has(spriteName)) << "the manager's pictures go with it";
}

TEST_F(TextPictures, AnEmptyOrMissingListStillFinishes) {
    Write("MutiLanguage/es/CastleIn/CastleInTexsMutiLg.json", R"({"data":[]})");
    UserDataManager::Instance().readDataDone = true;
    MutiLanguageManager& manager = MutiLanguageManager::Instance();
    manager.Startup();
    ASSERT_TRUE(RunUntil([&] { return manager.bLoadDone; }));
    EXPECT_TRUE(manager.txtImgS->empty());

    bool done = false;
    manager.LoadSceneTexCor("EntryScene", [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; })) << "no list file for the entry scene";
    EXPECT_FALSE(manager.entrySceneMutiLanguageTexNameS.has_value());
    EXPECT_TRUE(manager.txtImgSNext->empty());
    // The flag is still true from the load before; without the reset RunUntil would return at once
    // and prove nothing.
    done = false;
    manager.LoadSceneTexCor("Menu", [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; })) << "a scene without pictures is done at once";
    EXPECT_EQ(manager.curSceneN, "EntryScene");
    manager.DestroySelf();
}

TEST_F(TextPictures, ASceneSetReplacesTheCurrentOneAndTheOldGoesWithItsScene) {
    Write("MutiLanguage/es/CastleIn/CastleInTexsMutiLg.json", R"({"data":["win_es.png"]})");
    Write("MutiLanguage/es/EntryScene/EntrySceneMutiLg.json", R"({"data":["logo/logo_es.png"]})");
    Picture("CastleIn", "win_es.png", 4);
    Picture("EntryScene", "logo/logo_es.png", 6);
    MutiLanguageManager& manager = MutiLanguageManager::Instance();
    // A load alone only fills txtImgSNext. The callback calls UseTheSceneLanguageTex to make that
    // set the current one, so when this helper returns true the swap has already taken place.
    const auto loadScene = [&](const std::string& scene) {
        bool done = false;
        manager.LoadSceneTexCor(scene, [&] {
            manager.UseTheSceneLanguageTex();
            done = true;
        });
        return RunUntil([&] { return done; });
    };
    ASSERT_TRUE(loadScene("EntryScene"));
    EXPECT_TRUE(manager.bLoadDone);
    ASSERT_EQ(manager.txtImgS->size(), 1u);
    EXPECT_EQ(manager.txtImgS->front().name, "logo_es.png") << "named by the file name part of the entry";
    const std::string logo = manager.txtImgS->front().spriteName;
    ASSERT_TRUE(loadScene("CastleIn"));
    EXPECT_EQ(manager.GetTheTex("win")->name, "win_es.png");
    EXPECT_EQ(manager.GetTheTex("logo"), nullptr);
    ASSERT_EQ(manager.txtImgSOld->size(), 1u);
    // Loading the castle a second time retires its first set as well. The old list then holds the
    // logo from the entry scene and the first win picture, two entries in all.
    ASSERT_TRUE(loadScene("CastleIn"));
    EXPECT_EQ(manager.oldSceneN, "CastleIn");
    ASSERT_EQ(manager.txtImgSOld->size(), 2u);

    // Thirty frames are far more than the nine that suffice after the unload of "Loading" below,
    // so the logo's survival here comes from the scene name and not from too short a wait.
    manager.OnSceneUnLoad("CastleIn");
    RunFrames(30);
    EXPECT_TRUE(Sprites().Has(logo)) << "after a castle set only the loading scene's unload counts";
    manager.OnSceneUnLoad("Loading");
    RunFrames(3);
    EXPECT_TRUE(Sprites().Has(logo)) << "a tenth of a second first";
    RunFrames(6);
    EXPECT_FALSE(Sprites().Has(logo));
    EXPECT_TRUE(manager.txtImgSOld->empty());
    // The retired set also held a picture called win_es.png. Dropping it must not take away the
    // sprite of the current set, which was loaded from the same file.
    EXPECT_TRUE(Sprites().Has(manager.GetTheTex("win")->spriteName));
    manager.DestroySelf();
}

TEST(MutiLanguageContent, EveryLanguageListsPicturesThatExist) {
    const std::filesystem::path root =
        engine::testing::BakedContentFolder() / std::string(MutiLanguageManager::kPictureFolder);
    engine::World world;
    for (const std::string& language : MutiLanguageManager::Instance().mutiLanguageFoldNameS) {
        for (const std::string_view list : {MutiLanguageManager::kEntrySceneList, MutiLanguageManager::kCastleInList}) {
            // Language and list are joined as plain strings, so the list constant itself has to
            // bring the separator that follows the language folder.
            const std::filesystem::path file = root / (language + std::string(list));
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            std::ostringstream text;
            text << std::ifstream(file).rdbuf();
            const engine::Json names = engine::Json::Parse(text.str());
            // An empty list would let the loop below pass without checking a single picture.
            ASSERT_FALSE(names["data"].Items().empty()) << file;
            for (const engine::Json& name : names["data"].Items()) {
                EXPECT_TRUE(std::filesystem::exists(file.parent_path() / name.AsText())) << name.AsText();
                EXPECT_NE(name.AsText().find(language), std::string::npos) << "named with its language";
            }
        }
    }
}

}  // namespace
}  // namespace content::testing
