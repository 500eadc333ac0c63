/*
 * Opens the level's panels from their templates over the real interface root and checks what they
 * show, what their buttons do and whether a reused view starts afresh. A test typically writes the
 * panel's input into the window's user data right after opening, runs a few frames so that the
 * panel takes it in, fetches the typed view and then acts through button callbacks or the panel's
 * methods. Closing needs frames too before the window counts as gone. Some state is shared beyond
 * a single panel, such as GuidePanel::isguiding, the guide manager and the fault count, which is
 * why several tests end by putting things back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "level/core/GoalDisplayInfo.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/DaEBottomBtnS.h"
#include "level/ui/DaeEndFlow.h"
#include "level/ui/GameWinTipV1.h"
#include "level/ui/GuidePanel.h"
#include "level/ui/LevelDialogs.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/VideoGuideTip.h"
#include "level/ui/castleinTop.h"
#include "level/ui/daeMainPanel.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/AndroidManager.h"
#include "shell/sdk/SdkPlatform.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/BakedRoot.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace {

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::TemplateViewAssetLoader;
using Qv::RDCenter::Vista::UIRoot;
using Qv::RDCenter::Vista::UIWindow;
using namespace Tandu::Game;

/// The real root and the level's panel templates, from the baked content, on the panels' own canvas size.
class LevelScreens : public Qv::RDCenter::Vista::BakedRoot {
protected:
    LevelScreens() : BakedRoot({750, 1334}) {}
    void SetUp() override {
        BakedRoot::SetUp();
        GuidePanel::isguiding = false;
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a guide left open by a broken test does not
        // leave the flag set for the next one.
        GuidePanel::isguiding = false;
        BakedRoot::TearDown();
    }
    template <class T>
    static T* View(std::string_view key) {
        // Gives null both when no window is open under the key and when its view is of another
        // type, so callers check the result before using it.
        UIWindow* window = QvVista::GetPanelUIWindow(std::string(key));
        return window ? dynamic_cast<T*>(window->viewBehaviour()) : nullptr;
    }
    static bool IsOpen(std::string_view key) { return QvVista::GetPanelUIWindow(std::string(key)) != nullptr; }
    void OpenGuide(guidePanelData record) {
        // The record goes in before any frame runs, so the panel finds it when it sets itself up
        // in the frames below.
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::GuidePanel))->GetUserData("_", true)->userObject =
            std::move(record);
        world.RunFrames(3);
    }
};

TEST_F(LevelScreens, GuidePanelShowsEachPartOfItsStepAndReopensCleanWithEveryHandlerBoundOnce) {
    int closes = 0;
    guidePanelData explain;
    explain.couldClickOutside = true;
    explain.bkText = "Guide_2";
    explain.isMultiLauguage = true;
    explain.onClose = [&] { ++closes; };
    // Three rounds on one view expose handlers that pile up: if each opening bound the tap again,
    // the second round's single tap would raise closes from 1 to 3 instead of 2.
    for (int round = 0; round < 3; ++round) {
        OpenGuide(explain);
        auto* guide = View<GuidePanel>(UIPanelName::GuidePanel);
        ASSERT_TRUE(guide) << "round " << round;
        EXPECT_TRUE(GuidePanel::isguiding);
        EXPECT_FALSE(PlayerGuideManager::Instance().guideState) << "opening a step frees the HUD's buttons";
        EXPECT_FALSE(guide->hole->ActiveSelf()) << "no spotlight without a point";
        ASSERT_TRUE(guide->btnMask->GetNode().ActiveSelf()) << "a tap anywhere closes it";
        EXPECT_TRUE(guide->textClick->ActiveSelf());
        EXPECT_FALSE(guide->finger->GetNode().ActiveSelf());
        EXPECT_TRUE(guide->text1->GetNode().Parent()->ActiveSelf()) << "the bubble shows its text";
        guide->btnMask->RunClickCallBack();
        world.RunFrames(3);
        EXPECT_FALSE(IsOpen(UIPanelName::GuidePanel));
        EXPECT_FALSE(GuidePanel::isguiding);
        EXPECT_EQ(closes, round + 1) << "one tap, one close, however often the view was reused";
    }

    // A spotlight: the hole shows at the point, the full-screen catcher hides, and only code closes a cover.
    guidePanelData spot;
    spot.uiPos = {0.5f, 0.5f, 0};
    spot.size = {100, 120};
    spot.fingerPos = {0.5f, 0.5f, 0};
    spot.fingerRot = 180;
    OpenGuide(spot);
    auto* guide = View<GuidePanel>(UIPanelName::GuidePanel);
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->hole->ActiveSelf());
    EXPECT_FALSE(guide->btnMask->GetNode().ActiveSelf());
    EXPECT_EQ(guide->hole->Find<engine::UiRect>()->sizeDelta, glm::vec2(100, 120));
    // The finger stands 40 degrees short of the angle asked for: 180 gives 140.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(guide->finger->GetNode().LocalRotation())).z, 140, 0.01f);
    EXPECT_FALSE(guide->text1->GetNode().Parent()->ActiveSelf()) << "no text, no bubble";
    // The full-screen catcher is hidden in this step, so there is no button to tap and the test
    // closes the window itself.
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::GuidePanel));
    world.RunFrames(3);
    EXPECT_FALSE(GuidePanel::isguiding);
}

TEST_F(LevelScreens, GuideLightsAWindowPartOverThePartItselfWhateverEdgeItHangsFrom) {
    // A window's title hangs from the window's top edge, as the start windows' titles do.
    engine::Node& window =
        *engine::Node::Create("Window", engine::Handle<engine::Node>(&UIRoot::Instance()->GetNode()));
    auto& windowRect = window.Add<engine::UiRect>();
    windowRect.sizeDelta = {600, 900};
    engine::Node& title = *engine::Node::Create("Title", engine::Handle<engine::Node>(&window));
    auto& titleRect = title.Add<engine::UiRect>();
    // The position counts from the middle of the parent's top edge. Under a parent of another
    // height the same offset would land elsewhere, so the checks below compare the copy with the
    // title by world position, not by anchored position.
    titleRect.anchorMin = titleRect.anchorMax = {0.5f, 1};
    titleRect.anchoredPosition = {40, -60};
    titleRect.sizeDelta = {300, 80};
    // Lets the layout settle, so that the title has its final place before the guide copies it.
    world.RunFrames(2);

    guidePanelData step;
    step.uiObjs = {engine::Handle<engine::Node>(&title)};
    step.couldClickOutside = true;
    OpenGuide(step);
    auto* guide = View<GuidePanel>(UIPanelName::GuidePanel);
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->insObjs.size(), 1u);
    engine::Node& copy = *guide->insObjs.front();
    EXPECT_NEAR(copy.Position().x, title.Position().x, 0.5f);
    EXPECT_NEAR(copy.Position().y, title.Position().y, 0.5f);
    EXPECT_EQ(copy.Find<engine::UiRect>()->Size(), glm::vec2(300, 80));
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::GuidePanel));
    world.RunFrames(3);
}

TEST_F(LevelScreens, GoalExplanationLightsThePlateWithItsIconsAndOpensNoSecondGoalDisplay) {
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer))
        ->GetUserData("prepareToShowList", true)
        ->userObject = std::vector<GoalDisplayInfo>{{"items/item_4", 3, "duck"}, {"items/item_5", 6, "apple"}};
    world.RunFrames(30);
    auto* goals = View<CastleGoalDisplayer>(UIPanelName::CastleGoalDisplayer);
    ASSERT_TRUE(goals && goals->displayDone);

    guidePanelData explain;
    explain.couldClickOutside = true;
    // The list starts with the display's own object and goes on with its icons, so the guide
    // copies the icons once inside the whole display and once each on their own.
    explain.uiObjs = goals->getAllChidren();
    OpenGuide(explain);
    // The copied display carries a live CastleGoalDisplayer. These frames give it time to run, so
    // a copy that registered as a window or dealt its icons again would show up in the parent or
    // the icon count.
    world.RunFrames(10);
    auto* guide = View<GuidePanel>(UIPanelName::GuidePanel);
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->insObjs.size(), 3u) << "the display's own object and its two icons";
    engine::Node& whole = *guide->insObjs.front();
    EXPECT_EQ(whole.Parent(), &guide->GetNode()) << "the copy of the display is not taken in as a window";
    const auto* copied = whole.Find<CastleGoalDisplayer>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->IconCount(), 2) << "the copy keeps the icons it was copied with";
    // A canvas with a sorting order of its own would leave the guide's drawing order and could end
    // up under the dim, so nested and inactive canvases are looked at as well.
    for (engine::Handle<engine::Node>& copy : guide->insObjs)
        for (const engine::UiCanvas* canvas : copy->FindAllInChildren<engine::UiCanvas>(true))
            EXPECT_FALSE(canvas->SortsOnItsOwn()) << copy->Name() << ": drawn in the guide's turn, over its dim";
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::GuidePanel));
    world.RunFrames(3);
}

TEST_F(LevelScreens, GoalDisplayCountsDownAndClosesRanksWhenAGoalIsDone) {
    std::vector<GoalDisplayInfo> goals{
        {"items/item_4", 3, "duck"}, {"items/item_5", 6, "apple"}, {"items/item_6", 2, "car"}};
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer))
        ->GetUserData("prepareToShowList", true)
        ->userObject = goals;
    world.RunFrames(30);
    auto* panel = View<CastleGoalDisplayer>(UIPanelName::CastleGoalDisplayer);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->displayDone);
    ASSERT_EQ(panel->IconCount(), 3);
    // Searches the children afresh on each call, since icons are destroyed during the test; a
    // finished goal then gives null instead of a stale pointer.
    auto iconOf = [&](const std::string& type) -> CastleGoalPuppetIcon* {
        for (std::size_t i = 0; i < panel->GetNode().ChildCount(); ++i)
            if (auto* icon = panel->GetNode().Child(i).Find<CastleGoalPuppetIcon>(); icon && icon->showType == type)
                return icon;
        return nullptr;
    };
    ASSERT_TRUE(iconOf("apple"));
    EXPECT_EQ(iconOf("apple")->text->text, "6");
    // The place of the first slot. The duck holds it at first; once the duck is gone the apple
    // moves from the second slot to exactly this x.
    const float firstX = panel->GetInexPos(0, 0).x;
    EXPECT_FLOAT_EQ(iconOf("duck")->GetNode().Find<engine::UiRect>()->anchoredPosition.x, firstX);

    panel->FlashDisplayNum("apple", 5);
    panel->FlashDisplayNum("teddy", 1);  // not a goal: nothing happens
    EXPECT_EQ(iconOf("apple")->text->text, "5");
    panel->FlashDisplayNum("duck", 0);
    // Long enough for both the done animation and the slide of the remaining icons, which are
    // checked at rest.
    world.RunFrames(120);
    EXPECT_EQ(panel->IconCount(), 2) << "a finished goal plays its done animation and goes";
    EXPECT_FALSE(iconOf("duck"));
    EXPECT_FLOAT_EQ(iconOf("apple")->GetNode().Find<engine::UiRect>()->anchoredPosition.x, firstX)
        << "the others slide into one row from the left";
    // The duck's icon no longer exists at this point, so the count has nothing to land on and must
    // not bring an icon back.
    panel->FlashDisplayNum("duck", 1);
    EXPECT_EQ(panel->IconCount(), 2) << "a count rising after its goal was done reaches no icon";
}

TEST_F(LevelScreens, GoalIconsHandedOverBeforeTheirPicturesLoadedTakeThemOnceTheyHave) {
    // The level hands the panel its goal list at once; the pictures come into the model manager's entries later.
    engine::Node& models = *engine::Node::Create("models");
    // Switched off before the manager is added, so that the test, and not the manager's own
    // frames, decides when the pictures count as loaded.
    models.SetActive(false);
    PupeManager& manager = models.Add<PupeManager>();
    // The panel has no reference to the manager in its user data, so the static instance is its
    // way to the loading flag and the pictures.
    PupeManager::instance = engine::Handle<PupeManager>(&manager);
    manager.loadGoalPpIconDone = false;
    manager.goalDisplayInfoS = {{"", 9, "duck"}, {"", 6, "bunny"}};
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer))
        ->GetUserData("prepareToShowList", true)
        ->userObject = manager.goalDisplayInfoS;
    world.RunFrames(10);
    auto* panel = View<CastleGoalDisplayer>(UIPanelName::CastleGoalDisplayer);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->IconCount(), 0) << "no blank icon is dealt while the pictures load";
    manager.goalDisplayInfoS[0].sprite = "items/item_4";
    manager.goalDisplayInfoS[1].sprite = "items/item_5";
    manager.loadGoalPpIconDone = true;
    world.RunFrames(30);
    ASSERT_EQ(panel->IconCount(), 2);
    for (std::size_t i = 0; i < panel->GetNode().ChildCount(); ++i) {
        auto* icon = panel->GetNode().Child(i).Find<CastleGoalPuppetIcon>();
        // The panel has children besides the icons, and not every child with an icon component
        // need be a dealt one; both are passed over.
        if (!icon || !panel->IsIcon(panel->GetNode().Child(i))) continue;
        EXPECT_EQ(icon->image->sprite, icon->showType == "duck" ? "items/item_4" : "items/item_5") << icon->showType;
    }
    // The static handle would otherwise still point at this test's manager in later tests.
    PupeManager::instance = {};
}

TEST_F(LevelScreens, GoalPlateGrowsWithTheRowsAndClosesUpWithTheIconsIntoOneRow) {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer));
    // Five goals make two rows, three and two, while four still fit into one row; the test goes
    // through both layouts by finishing one goal.
    std::vector<GoalDisplayInfo> goals{{"items/item_4", 3, "duck"},
                                       {"items/item_5", 6, "apple"},
                                       {"items/item_6", 2, "car"},
                                       {"items/item_4", 3, "ball"},
                                       {"items/item_5", 3, "cake"}};
    window->GetUserData("prepareToShowList", true)->userObject = goals;
    world.RunFrames(60);
    auto* panel = View<CastleGoalDisplayer>(UIPanelName::CastleGoalDisplayer);
    ASSERT_TRUE(panel && panel->plate);
    ASSERT_EQ(panel->IconCount(), 5);
    // The template's plate holds one full row; the icons' grid says how far each further row or column reaches.
    engine::UiRect& plate = *panel->plate;
    // The step from one icon to the next: the cell plus the gap after it.
    const glm::vec2 cell = panel->CellSize() + panel->Spacing();
    // The open panel has already resized its plate, so the original measures are read from a
    // separate copy built straight from the template.
    engine::TemplateLibrary fresh(engine::ContentFolder());
    const std::unique_ptr<engine::Node> pristine = fresh.BuildTemplate("ui/panels/level/CastleGoalDisplayer");
    const auto* one = pristine->Find<CastleGoalDisplayer>()->plate.Get();
    ASSERT_TRUE(one);
    // Copied as values, because the plate they come from belongs to the pristine node. They are
    // the baseline for every later comparison.
    const glm::vec2 oneSize = one->sizeDelta, onePlace = one->anchoredPosition;

    EXPECT_FLOAT_EQ(plate.sizeDelta.x, oneSize.x) << "two rows of at most three: as wide as one full row";
    EXPECT_FLOAT_EQ(plate.sizeDelta.y, oneSize.y + cell.y) << "a second row: one cell taller";
    // The plate grows evenly around its centre, so it must move down by half of what it gained.
    // With a cell 80 high, it gains 40 at each end, and moving down 40 puts the top back where it
    // was.
    EXPECT_FLOAT_EQ(plate.anchoredPosition.y, onePlace.y - cell.y * 0.5f) << "its top stays where it was";
    float lowest = 0;
    for (std::size_t i = 0; i < panel->GetNode().ChildCount(); ++i)
        if (panel->IsIcon(panel->GetNode().Child(i)))
            lowest = std::min(lowest, panel->GetNode().Child(i).Find<engine::UiRect>()->anchoredPosition.y);
    // Compares bottom edges: the lowest icon's centre less half a cell, against the plate's centre
    // less half its height.
    EXPECT_GE(lowest - panel->CellSize().y * 0.5f, plate.anchoredPosition.y - plate.sizeDelta.y * 0.5f)
        << "the second row lies on the plate";

    panel->FlashDisplayNum("duck", 0);
    world.RunFrames(120);
    ASSERT_EQ(panel->IconCount(), 4);
    EXPECT_FLOAT_EQ(plate.sizeDelta.y, oneSize.y) << "four icons close up into one row";
    // The one-row plate is as wide as three icons; the fourth adds one cell of width, and the
    // height gained for the second row is given back.
    EXPECT_FLOAT_EQ(plate.sizeDelta.x, oneSize.x + cell.x) << "and the row is one cell wider than the plate was";
    EXPECT_FLOAT_EQ(plate.anchoredPosition.x - plate.sizeDelta.x * 0.5f, onePlace.x - oneSize.x * 0.5f)
        << "its left edge stays under the first icon";

    QvVista::ClosePanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer), -1);
    world.RunFrames(3);
    window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer));
    // Two goals fit the original plate, so any width, height or offset left from the four-icon
    // layout would show in the size below.
    window->GetUserData("prepareToShowList", true)->userObject =
        std::vector<GoalDisplayInfo>(goals.begin(), goals.begin() + 2);
    world.RunFrames(30);
    panel = View<CastleGoalDisplayer>(UIPanelName::CastleGoalDisplayer);
    ASSERT_TRUE(panel && panel->plate);
    EXPECT_EQ(panel->plate->sizeDelta, oneSize) << "a reopened display with one row has the one-row plate";
}

TEST_F(LevelScreens, ClockTextAndLevelDigitsReadAsThePlayerExpects) {
    // Minutes come first and are not padded; seconds are padded to two digits.
    EXPECT_EQ(gameTimeUI::Format(0, 7), "0:07");
    EXPECT_EQ(gameTimeUI::Format(1, 5), "1:05");
    EXPECT_EQ(gameTimeUI::Format(12, 30), "12:30");
    // The first number is the total and the second is taken from it: 5 - 2 gives 3/5. Going past
    // the total is not clamped, so 5 - 6 gives -1/5.
    EXPECT_EQ(daeMainPanel::CounterText(5, 2), "3/5");
    EXPECT_EQ(daeMainPanel::CounterText(5, 6), "-1/5") << "shown as computed";
}

TEST_F(LevelScreens, IntroductionReopensOnItsFirstPageWithItsButtonsBoundOnce) {
    for (int round = 0; round < 2; ++round) {
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::VideoGuideTip));
        world.RunFrames(3);
        auto* intro = View<VideoGuideTip>(UIPanelName::VideoGuideTip);
        ASSERT_TRUE(intro);
        EXPECT_EQ(world.GetClock().TimeScale(), 0) << "the level stands still behind it";
        // Where page two rests before the first tap. On the second round it must again differ from
        // the shown position, even though the first round left the page slid in.
        const float home = intro->PageX(intro->guide2Obj);
        intro->btnGuide1Confirm->RunClickCallBack();
        // The time scale is 0 here, so the pages reach their places only if the slide runs on time
        // that ignores the scale.
        world.RunFrames(40);
        EXPECT_NEAR(intro->PageX(intro->guide2Obj), VideoGuideTip::kPageInX, 0.01f) << "round " << round;
        EXPECT_NEAR(intro->PageX(intro->guide1Obj), VideoGuideTip::kPageOutX, 0.01f);
        EXPECT_NE(home, VideoGuideTip::kPageInX) << "each opening starts on page one";
        // Counted on the reused view: a handler added at each opening would make this 2 in the
        // second round.
        EXPECT_EQ(intro->btnNext->onClick.size(), 1u);
        intro->btnNext->RunClickCallBack();
        world.RunFrames(3);
        EXPECT_FALSE(IsOpen(UIPanelName::VideoGuideTip));
        // Closing has to set the clock going again, or the level would stay frozen after the
        // introduction.
        EXPECT_EQ(world.GetClock().TimeScale(), 1);
    }
    // The analytics service reads the build's game info, which the test content does not hold; each report of
    // the introduction counts that miss.
    engine::ResetFaults();
}

}  // namespace

namespace {

/// A toy with the model component, as the guide sees it.
engine::Handle<Puppet> MakeToy(const std::string& type) {
    // Each toy gets a node and a component of its own, so toys of one type can still be told
    // apart.
    engine::Handle<engine::Node> node = engine::Node::Create(type);
    Puppet& toy = node->Add<Puppet>();
    toy.typeP = type;
    return engine::Handle<Puppet>(&toy);
}

TEST_F(LevelScreens, GuidedPicksCountUpCloseTheStepAndLeaveOtherToysAlone) {
    PlayerGuideManager& guide = PlayerGuideManager::Instance();
    guidePanelData cover;
    cover.justCover = true;
    OpenGuide(cover);
    // All four have the same type, so the stranger can be refused only because it is not in the
    // list, not because of what it is.
    const auto a = MakeToy("duck"), b = MakeToy("duck"), c = MakeToy("duck"), stranger = MakeToy("duck");
    guide.puppetSOnUnPick = {a, b, c};
    guide.hasUnPickList = true;
    guide.state = 1;
    // Cleared so that a true value at the end can only have been set by the last guided pick.
    guide.guideState = false;

    EXPECT_FALSE(guide.IsPickAndRight(*stranger)) << "a toy that is not guided goes to the bar as usual";
    EXPECT_EQ(guide.state, 1);
    // The picks come as c, a, b, against the order of the list, so any order counts. The state
    // goes 1, 2, 3, stays at 3 for the repeated a, and reaches 4 with b.
    EXPECT_TRUE(guide.IsPickAndRight(*c));
    EXPECT_TRUE(guide.IsPickAndRight(*a));
    EXPECT_FALSE(guide.IsPickAndRight(*a)) << "a toy counts once";
    EXPECT_EQ(guide.state, 3);
    EXPECT_TRUE(IsOpen(UIPanelName::GuidePanel));
    EXPECT_TRUE(guide.IsPickAndRight(*b));
    EXPECT_EQ(guide.state, 4);
    EXPECT_TRUE(guide.guideState) << "the explanation of the goals follows in level 1";
    world.RunFrames(3);
    EXPECT_FALSE(IsOpen(UIPanelName::GuidePanel)) << "the last guided toy closes the cover";
    // The guide manager is shared, and handles to this test's toys or a raised guideState would
    // affect later tests.
    guide.puppetSOnUnPick.clear();
    guide.hasUnPickList = false;
    guide.guideState = false;
}

}  // namespace

namespace {

TEST_F(LevelScreens, EveryLevelPanelLoadsAndReopensFromItsRecycledView) {
    // Gathers errors across the whole run, so one broken panel does not hide those after it.
    std::vector<std::string> broken;
    const int listener = engine::AddLogListener([&](engine::LogLevel level, std::string_view text) {
        // The goose menu also opens the main menu's panels, which are not the level's.
        if (level == engine::LogLevel::Error && text.find("panels/level/") != std::string_view::npos)
            broken.emplace_back(text);
    });
    const std::string_view keys[] = {UIPanelName::castleinTop,
                                     UIPanelName::castleinBottom,
                                     UIPanelName::castleinBuyPanel,
                                     UIPanelName::CastleGoalDisplayer,
                                     UIPanelName::CastlePauseTip,
                                     UIPanelName::QuitCastleTip,
                                     UIPanelName::GameWinTipV1,
                                     UIPanelName::GameFailTip,
                                     UIPanelName::OutOfSpaceTip,
                                     UIPanelName::TimeOverTip,
                                     UIPanelName::NomalChallengeWindow,
                                     UIPanelName::DifficultChallengeWindow,
                                     UIPanelName::winningStreakWindow,
                                     UIPanelName::winningStreakWindowDiff,
                                     UIPanelName::VideoGuideTip,
                                     UIPanelName::DaEMainPanel,
                                     UIPanelName::DaEBottomBtnS,
                                     UIPanelName::daeBuyPanel,
                                     UIPanelName::daeFuhuo,
                                     UIPanelName::DaEendTip,
                                     UIPanelName::DaeGameFail,
                                     UIPanelName::DaeWin,
                                     UIPanelName::newFeatureTip,
                                     UIPanelName::beforewinTip,
                                     UIPanelName::GuidePanel};
    for (std::string_view key : keys) {
        const Qv::RDCenter::Vista::UIViewBase* first = nullptr;
        // The first round builds the view and the second must get the same object back, which also
        // puts each panel's setup through a second run on a used view.
        for (int round = 0; round < 2; ++round) {
            UIWindow* opened = QvVista::GetOrOpenPanelUIWindow(std::string(key));
            // The tool shop offers one of the four tools and closes without one.
            if (key == UIPanelName::castleinBuyPanel)
                opened->GetUserData("_", true)->userObject = LevelItemIdEnum::Spring;
            world.RunFrames(3);
            UIWindow* window = QvVista::GetPanelUIWindow(std::string(key));
            ASSERT_TRUE(window && window->viewBehaviour()) << key;
            // Only the address is kept, for comparison with the second round's view; nothing is
            // read through it.
            if (round == 0) first = window->viewBehaviour();
            EXPECT_EQ(window->viewBehaviour(), first) << key << ": the view is reused";
            QvVista::ClosePanelUIWindow(std::string(key));
            world.RunFrames(3);
            EXPECT_FALSE(IsOpen(key)) << key;
        }
    }
    engine::RemoveLogListener(listener);
    // gtest evaluates the message only when the check fails, so front() is reached only with
    // something in the list.
    EXPECT_TRUE(broken.empty()) << broken.front();
    // Some of these panels change the clock while they are open, as the introduction does by
    // stopping it.
    world.GetClock().SetTimeScale(1);
    // Panels that report to analytics read the build's game info, which the test content does not hold.
    engine::ResetFaults();
}

TEST_F(LevelScreens, AFanTapWhileAFanStillRunsIsRefusedAndOffersNothing) {
    engine::Node& level = *engine::Node::Create("level");
    SceneManger& scene = level.Add<SceneManger>();
    BtnDaEFantool& fan = engine::Node::Create("fan")->Add<BtnDaEFantool>();
    // With no fan held, a tap that goes through offers the fan for sale; a refused one offers nothing.
    for (const bool running : {true, false, true}) {
        scene.fanTooling = running;
        fan.OnClick();
        world.RunFrames(3);
        EXPECT_EQ(IsOpen(UIPanelName::daeBuyPanel), !running) << "fan running: " << running;
        // Has something to close only in the middle round. Without it the shop from that round
        // would still be open when the last refusal is checked.
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::daeBuyPanel));
        world.RunFrames(3);
    }
    // The shop's texts come from string tables that the test content does not hold.
    engine::ResetFaults();
}

TEST_F(LevelScreens, TheAllClearBannerClosesWhenItsAnimationEndsEachTimeItOpens) {
    // Moves the skeleton's clips on with the world. The banner closes at the end of its clip, so
    // the test needs this running throughout.
    engine::AnimationSystem animation{world};
    // The second opening reuses the view, so its clip must start from the beginning and its end
    // must close the banner again.
    for (int round = 0; round < 2; ++round) {
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::beforewinTip));
        world.RunFrames(3);
        ASSERT_TRUE(IsOpen(UIPanelName::beforewinTip)) << round;
        auto* banner = View<BeforeWinTip>(UIPanelName::beforewinTip);
        ASSERT_TRUE(banner && banner->skeleton);
        EXPECT_TRUE(banner->skeleton->IsPlaying(banner->inClip));
        // The two one-second steps bracket the closing: still open after the first, gone after the
        // second.
        world.RunSeconds(1);
        EXPECT_TRUE(IsOpen(UIPanelName::beforewinTip)) << "the banner holds while it pops in";
        world.RunSeconds(1);
        EXPECT_FALSE(IsOpen(UIPanelName::beforewinTip)) << "round " << round;
    }
}

TEST_F(LevelScreens, TheOlderOutOfSpaceCloseShowsTheEndBannerAsALoss) {
    // The component sits on a bare node with no window of its own; only the effect of its close
    // click is tested.
    engine::Node::Create("older")->Add<DaeOutofspace>().closeClick();
    world.RunFrames(3);
    auto* banner = View<DaEendTip>(UIPanelName::DaEendTip);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->isSuccess, 0);
    EXPECT_TRUE(banner->failObj && banner->failObj->ActiveSelf());
    // Written so that a banner without a success object passes too; what must not happen is that
    // one is seen.
    EXPECT_FALSE(banner->successObj && banner->successObj->ActiveSelf());
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::DaEendTip));
    world.RunFrames(3);
    engine::ResetFaults();
}

/// A platform that keeps the analytics events the game sends.
class TrackedEvents : public ISdkPlatform {
public:
    void CallSDKMethod(const std::string&) override {}
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments) override {
        // Keeps only tracking calls with exactly two arguments, the event's name and its data as
        // text; other calls are dropped.
        if (method == "TASDKTrack" && arguments.size() == 2) events.emplace_back(arguments[0], arguments[1]);
    }
    // Returns the data of the events with this name, in the order they were sent.
    std::vector<std::string> Named(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& [event, object] : events)
            if (event == name) found.push_back(object);
        return found;
    }
    std::vector<std::pair<std::string, std::string>> events;
};

TEST_F(LevelScreens, AGooseLevelsEndReportsItsOwnDifficultyWhereverItEnds) {
    // Shared ownership lets the test go on reading the events that the game reports through
    // AndMgr.
    auto platform = std::make_shared<TrackedEvents>();
    AndMgr::SetPlatform(platform);
    PupeManager& models = engine::Node::Create("models")->Add<PupeManager>();
    models.LoadTp = PupeManager::kGoose;
    // The level picks its difficulty as it starts; this one was dealt the fourth.
    world.RunFrames(1);
    // Set only after the frame above, because the pick made at the start would overwrite it.
    models.daedifficultLevel = 4;
    // Quit from the pause dialogs, the fail panel, and the card reveal of a win.
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::QuitCastleTip));
    world.RunFrames(3);
    auto* quit = View<QuitCastleTip>(UIPanelName::QuitCastleTip);
    ASSERT_TRUE(quit && quit->QuitBtn);
    quit->QuitBtn->RunClickCallBack();
    world.RunFrames(3);
    // For these two, opening and closing is enough to send the report, with no button tapped. With
    // the quit dialog's click that makes three.
    for (std::string_view key : {UIPanelName::DaeGameFail, UIPanelName::DaeWin}) {
        QvVista::GetOrOpenPanelUIWindow(std::string(key));
        world.RunFrames(3);
        QvVista::ClosePanelUIWindow(std::string(key));
        world.RunFrames(3);
    }
    const std::vector<std::string> quits = platform->Named("game_quit");
    ASSERT_EQ(quits.size(), 3u);
    // The comma in the searched text ends the number, so a level such as 40 would not pass for 4.
    for (const std::string& report : quits)
        EXPECT_NE(report.find(R"("difficulty_level":4,)"), std::string::npos) << report;
    // Takes the recording platform out again, so later tests do not report into it.
    AndMgr::SetPlatform(nullptr);
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::DaEendTip));
    world.RunFrames(3);
    world.GetClock().SetTimeScale(1);
    // Panels that report to analytics read the build's game info, which the test content does not hold.
    engine::ResetFaults();
}

TEST_F(LevelScreens, ThePauseDialogsVibrationSwitchFlipsTheDevicesAndShowsItOnEveryOpening) {
    AndroidManager& bridge = engine::Node::Create("LiveInAllScene")->Add<AndroidManager>();
    // The bridge needs a frame to start before it can be found through instance().
    world.RunFrames(1);
    ASSERT_EQ(AndroidManager::instance(), &bridge);
    ASSERT_TRUE(bridge.trembleState);
    // The first round begins with vibration on and turns it off; the second must open showing it
    // off and turns it on again, which leaves the bridge as it was found.
    for (const bool before : {true, false}) {
        QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastlePauseTip));
        world.RunFrames(3);
        auto* pause = View<CastlePauseTip>(UIPanelName::CastlePauseTip);
        ASSERT_TRUE(pause && pause->VibrationOnBtn && pause->VibrationOffBtn);
        EXPECT_EQ(pause->VibrationOnBtn->GetNode().ActiveSelf(), before) << "the dialog opens on the device's switch";
        EXPECT_EQ(pause->VibrationOffBtn->GetNode().ActiveSelf(), !before);
        // One tap, one flip, however often the view was reused.
        (before ? pause->VibrationOnBtn : pause->VibrationOffBtn)->RunClickCallBack();
        // A handler bound twice would flip the switch twice and leave it at before, so this also
        // catches bindings left over from an earlier opening.
        EXPECT_EQ(bridge.trembleState, !before);
        EXPECT_EQ(pause->VibrationOnBtn->GetNode().ActiveSelf(), !before);
        EXPECT_EQ(pause->VibrationOffBtn->GetNode().ActiveSelf(), before);
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::CastlePauseTip));
        world.RunFrames(3);
    }
    EXPECT_TRUE(bridge.trembleState);
    // No faults are reset in this test: opening, tapping and closing this dialog must raise none.
    EXPECT_EQ(engine::FaultCount(), 0);
}

}  // namespace
