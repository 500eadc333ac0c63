/*
 * Drives the guide overlay with its dim and info button, first by calling it directly and then
 * through steps of the guide manager. The fixture wires the overlay by hand and stands in for the
 * castle screen with callbacks in the static Screen() record, which note what they were asked in
 * hidden and shown. The guide's state belongs to a shared instance that is not reset here, so
 * tests read it first and compare with that value plus the steps taken.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "level/ui/PlayGuideEntryUIManager.h"
#include "level/ui/PlayerGuideManager.h"

namespace Tandu::Game {
namespace {

using engine::Node;

/// The castle screen's guide overlay over a stand-in castle screen that records what it was asked.
class EntryOverlay : public testing::Test {
protected:
    void SetUp() override {
        Node& root = *Node::Create("Guide");
        overlay = &root.Add<PlayGuideEntryUIManager>();
        overlay->maskObj = Node::Create("mask", engine::Handle<Node>(&root));
        overlay->infoBtnObj = Node::Create("info", engine::Handle<Node>(&root));
        overlay->infoBtnImg = engine::Handle<engine::Image>(&overlay->infoBtnObj->Add<engine::Image>());
        // Both start switched off, so an active mask or button later on can only come from the
        // overlay.
        overlay->maskObj->SetActive(false);
        overlay->infoBtnObj->SetActive(false);
        overlay->diffInfoBtn = "buttons/info_hard";
        overlay->normalInfoBtn = "buttons/info";
        PlayGuideEntryUIManager::Screen().hideEntryTip = [this](int kind) { hidden.push_back(kind); };
        PlayGuideEntryUIManager::Screen().showCombineInfo = [this](int kind) { shown.push_back(kind); };
    }
    // Screen() outlives the fixture, and its callbacks hold this or references to a test's locals.
    // The empty record drops them before the next test.
    void TearDown() override { PlayGuideEntryUIManager::Screen() = {}; }

    engine::World world;
    PlayGuideEntryUIManager* overlay = nullptr;
    std::vector<int> hidden, shown;
};

TEST_F(EntryOverlay, ShowsTheButtonOfTheCastleKindAboveItsDimAndKeepsTheSpriteForAnUnknownKind) {
    overlay->Show(PlayGuideEntryUIManager::kDifficult);
    EXPECT_TRUE(overlay->maskObj->ActiveSelf());
    EXPECT_TRUE(overlay->infoBtnObj->ActiveSelf());
    EXPECT_EQ(overlay->infoBtnImg->sprite, "buttons/info_hard");
    // SetUp assigns no canvases, so Show must have supplied both; the checks below read through
    // them.
    ASSERT_TRUE(overlay->maskCanvas && overlay->infoBtnCanvas);
    EXPECT_LT(overlay->maskCanvas->sortingOrder, overlay->infoBtnCanvas->sortingOrder);
    EXPECT_TRUE(overlay->infoBtnCanvas->overrideSorting);

    // Kind 2 picks no sprite of its own: the image keeps the one from the call above, yet the kind
    // is cached.
    overlay->Show(2);
    EXPECT_EQ(overlay->infoBtnImg->sprite, "buttons/info_hard");
    EXPECT_EQ(overlay->castleTpCache, 2);
}

TEST_F(EntryOverlay, TheButtonClosesTheOverlayMovesTheGuideOnAndAsksForTheCastleKindsInformation) {
    const struct {
        int kind, tipKind;
        // The tip is hidden by a narrower kind than the information is shown by: kind 2 hides tip
        // 1 but shows information 2. The insert click asks the screen for neither, though it still
        // closes the overlay and advances the guide.
        bool insert;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, false}, {1, 1, true}};
    for (const auto& c : cases) {
        hidden.clear();
        shown.clear();
        overlay->Show(c.kind);
        // Read anew in each round, since every click adds one to the shared state.
        const int state = PlayerGuideManager::Instance().state;
        if (c.insert) {
            overlay->OnClickInfoBtnInsert();
        } else {
            overlay->OnClickInfoBtn();
        }
        world.RunFrames(1);
        EXPECT_EQ(PlayerGuideManager::Instance().state, state + 1);
        EXPECT_FALSE(overlay->maskObj->ActiveSelf());
        EXPECT_FALSE(overlay->infoBtnObj->ActiveSelf());
        EXPECT_FALSE(overlay->maskCanvas || overlay->infoBtnCanvas);
        EXPECT_EQ(hidden, c.insert ? std::vector<int>{} : std::vector<int>{c.tipKind});
        EXPECT_EQ(shown, c.insert ? std::vector<int>{} : std::vector<int>{c.kind});
    }
}

TEST_F(EntryOverlay, TheInfoButtonStepLiftsTheButtonOfTheCastleShownOverItsDim) {
    int maskHides = 0;
    // These join the two callbacks from SetUp. Here hardLevel supplies the castle kind that the
    // other tests pass to Show.
    PlayGuideEntryUIManager::Screen().hideTipMask = [&] { ++maskHides; };
    PlayGuideEntryUIManager::Screen().hardLevel = [] { return PlayGuideEntryUIManager::kDifficult; };
    PlayerGuideManager& guide = PlayerGuideManager::Instance();
    const int state = guide.state;
    guide.Guide8();
    EXPECT_EQ(guide.state, state + 1);
    EXPECT_EQ(maskHides, 1) << "the tip control's own dim gives way to the overlay's";
    EXPECT_TRUE(overlay->maskObj->ActiveSelf());
    EXPECT_TRUE(overlay->infoBtnObj->ActiveSelf());
    EXPECT_EQ(overlay->infoBtnImg->sprite, "buttons/info_hard");
    overlay->OnClickInfoBtn();
    EXPECT_EQ(guide.state, state + 2);
}

TEST_F(EntryOverlay, TheStarBitStepWaitsForTheScreenThenEndsOnTheCollectorsFirstClick) {
    bool ready = false;
    std::function<void()> click;
    std::vector<std::uint64_t> stopped;
    PlayGuideEntryUIManager::CastleScreen& screen = PlayGuideEntryUIManager::Screen();
    screen.readyForStarGuide = [&] { return ready; };
    screen.listenToCollectorClick = [&](std::function<void()> listener) {
        click = std::move(listener);
        // The 7 has no meaning beyond being recognisable: the step has to hand back the same id
        // when it stops listening.
        return std::uint64_t{7};
    };
    screen.stopListeningToCollectorClick = [&](std::uint64_t id) {
        stopped.push_back(id);
        click = {};
    };
    PlayerGuideManager& guide = PlayerGuideManager::Instance();
    const int state = guide.state;
    // The step is a coroutine, so it gets on only while frames run; five frames with ready still
    // false must leave everything as it was.
    guide.StartRoutine(guide.Guide10Cor());
    world.RunFrames(5);
    EXPECT_EQ(guide.state, state) << "the step waits while coins fly in or the collector is not there";
    EXPECT_FALSE(overlay->maskObj->ActiveSelf());
    EXPECT_FALSE(click);

    ready = true;
    world.RunFrames(2);
    EXPECT_EQ(guide.state, state + 1);
    EXPECT_TRUE(overlay->maskObj->ActiveSelf());
    ASSERT_TRUE(click);
    click();
    EXPECT_EQ(guide.state, state + 2);
    EXPECT_FALSE(overlay->maskObj->ActiveSelf());
    EXPECT_EQ(stopped, std::vector<std::uint64_t>{7}) << "the step stops listening after one click";
    EXPECT_FALSE(click);
}

}  // namespace
}  // namespace Tandu::Game
