#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "shell/scene/CustomSpritesMgr.h"
#include "shell/scene/LiveInAllCmd.h"

namespace {

// The entry scene's lasting object holds the scene index marker and the named pictures; a second entry scene brings
// a second copy of both.

TEST(LiveInAllHolders, TheFirstIndexMarkerStaysAndALaterCopyRemovesItself) {
    engine::World world;
    auto first = engine::Node::Create("LiveInAllScene");
    auto& bound = first->Add<CurSceneIndexControl>();
    EXPECT_EQ(CurSceneIndexControl::instance(), &bound);

    auto second = engine::Node::Create("LiveInAllScene (2)");
    second->Add<CurSceneIndexControl>();
    world.RunFrames(2);
    EXPECT_EQ(CurSceneIndexControl::instance(), &bound);
    EXPECT_EQ(second->Find<CurSceneIndexControl>(), nullptr);
    EXPECT_EQ(first->Find<CurSceneIndexControl>(), &bound);
}

TEST(LiveInAllHolders, PicturesAreFoundByTheirOwnNameOnceActiveAndTheLastManagerAnswers) {
    engine::World world;
    // As a scene builds it: the list is set while the object is not active yet.
    auto node = engine::Node::Create("LiveInAllScene");
    node->SetActive(false);
    auto& pictures = node->Add<CustomSpritesMgr>();
    pictures.CustomPics = {"buttons/close", "items/item_5001", "other/close"};
    EXPECT_EQ(pictures.GetSpirte("close"), std::nullopt) << "not active yet";
    node->SetActive(true);
    EXPECT_EQ(CustomSpritesMgr::GetInst(), &pictures);
    node->SetActive(false);
    node->SetActive(true);  // becoming active again does not add the list twice
    world.RunFrames(1);
    EXPECT_EQ(pictures.GetSpirte("close"), "buttons/close");
    EXPECT_EQ(pictures.GetSpirte("item_5001"), "items/item_5001");
    EXPECT_EQ(pictures.GetSpirte("items/item_5001"), std::nullopt);
    EXPECT_EQ(pictures.GetSpirte("back"), std::nullopt);

    auto later = engine::Node::Create("LiveInAllScene (2)");
    auto& replacement = later->Add<CustomSpritesMgr>();
    EXPECT_EQ(CustomSpritesMgr::GetInst(), &replacement);
    EXPECT_EQ(replacement.GetSpirte("close"), std::nullopt);
}

}  // namespace
