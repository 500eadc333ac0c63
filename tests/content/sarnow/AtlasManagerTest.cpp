/*
 * Checks how sprite loads answer their callers. The synchronous load calls back with the same
 * handle it returns, and an absent sprite arrives as an empty value. The asynchronous loads answer
 * on a later drain, which the test pumps until both callbacks have run.
 */
#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "content/assets/AAS.h"
#include "content/sarnow/AtlasManager.h"

using Qv::RDCenter::AASystem::AAS;

namespace content::testing {
namespace {

class AtlasManagerTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("sprites/icons.json", R"({"sprites":{"icons/star":{"page":0},"icons/coin":{"page":0}}})");
        Write("sprites/heart.txt", "icons/heart");
    }
};

TEST_F(AtlasManagerTest, SyncLoadsHandTheSpriteOrNoneWithTheHandle) {
    int seen = -1;
    Sarnow::AtlasManager::Sprite sprite;
    auto record = [&](int handle, const Sarnow::AtlasManager::Sprite& got) {
        seen = handle;
        sprite = got;
    };
    // The loaders take the path with the Assets/ABAsset/ prefix, while the file was written, and
    // is read by GetSprite, as sprites/icons.json.
    const int handle =
        Sarnow::AtlasManager::LoadImageSpriteAtlasSync("Assets/ABAsset/sprites/icons.json", "icons/coin", record);
    EXPECT_NE(handle, AAS::InvalidHandle);
    EXPECT_EQ(seen, handle);
    EXPECT_EQ(sprite, "icons/coin");
    AAS::ReleaseHandle(handle);

    // A failed load still calls back and gives a handle to release. The callback turns sprite from
    // icons/coin to empty; without it the old value would remain.
    const int missing =
        Sarnow::AtlasManager::LoadImageSpriteAtlasSync("Assets/ABAsset/sprites/none.json", "icons/coin", record);
    EXPECT_EQ(seen, missing);
    EXPECT_EQ(sprite, std::nullopt);
    AAS::ReleaseHandle(missing);

    EXPECT_EQ(Sarnow::AtlasManager::GetSprite("sprites/icons.json", "icons/star"), "icons/star");
    EXPECT_EQ(Sarnow::AtlasManager::GetSprite("sprites/icons.json", "icons/moon"), std::nullopt);
}

TEST_F(AtlasManagerTest, AsyncLoadsAnswerOnALaterDrain) {
    // The outer optional tells whether the callback has run, the inner one whether a sprite was
    // found.
    std::optional<Sarnow::AtlasManager::Sprite> atlasSprite, single;
    const int a = Sarnow::AtlasManager::LoadImageSpriteAtlasAsync("Assets/ABAsset/sprites/icons.json", "icons/star",
                                                                  [&](int, const auto& s) { atlasSprite = s; });
    const int b = Sarnow::AtlasManager::LoadImageSpriteAsync("Assets/ABAsset/sprites/heart.txt",
                                                             [&](int, const auto& s) { single = s; });
    EXPECT_FALSE(atlasSprite.has_value()) << "never inside the call";
    ASSERT_TRUE(DrainUntilDone([&] { return atlasSprite.has_value() && single.has_value(); }));
    EXPECT_EQ(*atlasSprite, "icons/star");
    EXPECT_EQ(*single, "icons/heart");
    AAS::ReleaseHandle(a);
    AAS::ReleaseHandle(b);
}

}  // namespace
}  // namespace content::testing
