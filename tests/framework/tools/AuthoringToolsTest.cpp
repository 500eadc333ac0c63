/*
 * Tries the tools that prepare scene content: linking colliders to toys, resizing them, freezing
 * localised texts, filling name lists and playing skeleton clips. The tests build small node trees
 * by hand, because a tool's position in the tree decides what it touches. Collider, scale and text
 * tools act as soon as their method is called, while the list loader and the skeleton trial do
 * their work when the world runs frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/SceneBodies.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "framework/tools/AuthoringTools.h"
#include "framework/tools/SceneProbes.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "support/BakedContentFolder.h"

namespace Qv::RDCenter {
namespace {

using Tandu::Game::Puppet;
using Tandu::Game::PuppetInfo;

TEST(AuthoringToolsTest, CollidersLinkOnceToTheirOwnToyAndTypesTakeTheObjectName) {
    engine::World world;
    auto root = engine::Node::Create("templates");
    auto& tool = root->Add<createPuppetPrefab>();
    auto bear = engine::Node::Create("teddy_bear", root);
    auto& bearToy = bear->Add<Puppet>();
    auto ear = engine::Node::Create("ear", bear);
    ear->Add<engine::Collider>();
    // A stale link to another toy must go, not stay beside the new one.
    auto duck = engine::Node::Create("duck", root);
    auto& duckToy = duck->Add<Puppet>();
    ear->Add<PuppetInfo>().owner = engine::Handle<Puppet>(&duckToy);
    // This collider sits on the same node as its Puppet, while the ear's sits one node below. The
    // search for an owner must therefore begin at the collider's own node and go upwards.
    duck->Add<engine::Collider>();

    tool.LinkColliders();
    tool.NameTypes();

    const auto earLinks = ear->FindAll<PuppetInfo>();
    // One link, not two: the ear had a link to the duck before the call and must end with a single
    // one to the bear.
    ASSERT_EQ(earLinks.size(), 1u);
    EXPECT_EQ(earLinks[0]->owner.Get(), &bearToy);
    const auto duckLinks = duck->FindAll<PuppetInfo>();
    ASSERT_EQ(duckLinks.size(), 1u);
    EXPECT_EQ(duckLinks[0]->owner.Get(), &duckToy);
    EXPECT_EQ(bearToy.typeP, "teddy_bear");
    EXPECT_EQ(duckToy.typeP, "duck");
}

TEST(AuthoringToolsTest, ScaleToSizeFitsTheLongestSideAndLeavesAFlatBoxAlone) {
    engine::World world;
    auto node = engine::Node::Create("toy");
    auto& tool = node->Add<createPuppetPrefab>();
    auto& toy = node->Add<Puppet>();
    node->SetLocalScale(2);
    // Extents are half sizes, so each side is twice the number given here.
    toy.bounds.extents = {0.5f, 2.0f, 1.0f};  // 1 x 4 x 2 units before the scale
    tool.ScaleToSize(1);
    // The tallest side, 4, shrinks to 1: a quarter of the scale it had.
    EXPECT_FLOAT_EQ(node->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 0.5f);

    // Sides of 2, 0 and 2. Fitted like the box above, the scale would become 0.5 * 1 / 2 = 0.25;
    // it stays at 0.5, so a box with a zero side is skipped.
    toy.bounds.extents = {1, 0, 1};
    tool.ScaleToSize(1);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 0.5f);
}

TEST(AuthoringToolsTest, ClearingLocalisationFreezesTheTextsBelowInWhatTheyShow) {
    engine::World world;
    auto root = engine::Node::Create("screen");
    auto& tool = root->Add<clearAllFontAndobjLocalizer>();
    auto& title = engine::Node::Create("title", root)->Add<engine::Text>();
    title.key = "Dev_Title";
    auto hidden = engine::Node::Create("hidden", root);
    auto& note = hidden->Add<engine::Text>();
    note.key = "Dev_Level";
    // Switched off so that a search limited to active nodes would miss this text and leave its key
    // in place.
    hidden->SetActive(false);
    auto& plain = engine::Node::Create("plain", root)->Add<engine::Text>();
    // Has no key, so there is nothing to freeze and its text must survive as it is.
    plain.text = "9";
    auto& outside = engine::Node::Create("outside")->Add<engine::Text>();
    outside.key = "Dev_Go";
    // Read before clear(), since the shown text comes from the key that clear() empties.
    const std::string shown = title.Shown();

    tool.clear();
    EXPECT_EQ(title.text, shown);
    EXPECT_TRUE(title.key.empty()) << "it no longer follows the language";
    EXPECT_TRUE(note.key.empty()) << "inactive ones too";
    EXPECT_EQ(plain.text, "9");
    EXPECT_EQ(outside.key, "Dev_Go") << "only what lies below it";
}

TEST(AuthoringToolsTest, OneShotLoadsFillTheListsOnceAndClearTheirSwitches) {
    // Puts the baked content in place for the length of the test; it is declared first and so
    // outlives the world.
    const engine::testing::UseBakedContent content;
    engine::World world;
    auto root = engine::Node::Create("tools");
    auto& tool = root->Add<LoadIntoScriptArr>();
    auto level = engine::Node::Create("level");
    auto& models = level->Add<Tandu::Game::PupeManager>();
    auto trialNode = engine::Node::Create("trial");
    auto& trial = trialNode->Add<DragRelMemoryTest>();
    // The tool reaches the level and the trial through these two nodes, which lie outside its own
    // tree.
    tool.pupeManager = level;
    tool._DragRelMemoryTest = trialNode;
    // A shared instance that outlives the test, which is why the theme put in here is removed
    // again on the last line.
    auto& themes = Tandu::Game::BgTexManagerCastleIn::Inst();
    auto theme = std::make_shared<Tandu::Game::ThemeAssetData>();
    theme->bgBottomTex = std::make_shared<Tandu::Game::ThemeTexture>(Tandu::Game::ThemeTexture{.name = "bottom"});
    // Two textures in this list, hence the two entries expected in zCLTexS. The single bottom
    // texture gives the one entry in gBottomTexS.
    theme->lstZanCunLan = {std::make_shared<Tandu::Game::ThemeTexture>(Tandu::Game::ThemeTexture{.name = "a"}),
                           std::make_shared<Tandu::Game::ThemeTexture>(Tandu::Game::ThemeTexture{.name = "b"})};
    themes.dicThemeAsset[Tandu::Game::ThemeAssetData::LstAllThemeName.front()] = theme;

    tool.loadPuppetIcons = tool.loadPuppetTest = tool.loadBgTex = tool.loadPuppetS = tool.loadAudio = true;
    world.RunFrame(false);
    // Each switch is a request for one load, and the frame that serves it also resets it.
    EXPECT_FALSE(tool.loadPuppetIcons || tool.loadPuppetTest || tool.loadBgTex || tool.loadPuppetS || tool.loadAudio);
    const auto has = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_TRUE(has(models.puppetIconS, "duck"));
    EXPECT_EQ(models.GetIconByName("duck"), "duck") << "the level finds its goal icons by name";
    EXPECT_TRUE(std::is_sorted(models.puppetIconS.begin(), models.puppetIconS.end()));
    EXPECT_TRUE(has(trial.objs, "goose"));
    ASSERT_EQ(themes.gBottomTexS.size(), 1u);
    EXPECT_EQ(themes.gBottomTexS.front(), theme->bgBottomTex);
    EXPECT_EQ(themes.zCLTexS.size(), 2u);

    // Emptied by hand with the switches off: a loader that ignored its switch would fill the list
    // again in the next frame.
    models.puppetIconS.clear();
    world.RunFrame(false);
    EXPECT_TRUE(models.puppetIconS.empty()) << "once for each setting of the switch";
    themes.dicThemeAsset.clear();
}

TEST(AuthoringToolsTest, SkeletonTrialQueuesTwoClipsPerActAndScalesTheSkeleton) {
    // The count of acts is an exclusive upper limit, with an A and a B clip for each act below it:
    // (8 - 1) * 2 = 14, and 2 gives just the pair of act 1.
    EXPECT_EQ(TrellisActionTest::ClipNames(8).size(), 14u);
    EXPECT_EQ(TrellisActionTest::ClipNames(2), (std::vector<std::string>{"1_1_1A", "1_1_1B"}));
    for (int none : {1, 0, -3}) EXPECT_TRUE(TrellisActionTest::ClipNames(none).empty()) << none;

    engine::World world;
    auto node = engine::Node::Create("skeleton");
    node->Add<engine::ClipPlayer>();
    auto& trial = node->Add<TrellisActionTest>();
    // With 1 the list of clip names is empty, so the trial queues nothing and only the scaling is
    // left to check.
    trial.actNS = 1;  // this skeleton has no clips
    // A negative x scale mirrors the skeleton and must reach the node with its sign.
    trial.scaleX = -1;
    trial.scaleY = 2;
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(node->LocalScale().x, -1);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 2);
}

}  // namespace
}  // namespace Qv::RDCenter
