/*
 * Checks the castle screen's dialogs: the rank window and its chest, the level start with its tool
 * rows, star collection, settings, stamina, the shared mask, the coin flight and the page slides.
 * The main fixture builds a small screen by hand, joining a manager and a tip controller to bare
 * nodes, and the tests call the handlers that buttons would call. Time moves only when frames are
 * run, so delays and fades are checked by what shows before and after them. The rank clock,
 * content folder, preference store and guide hooks are shared by the whole process and are put
 * back afterwards. Smaller tests cover time labels and the start button's timer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include "../../ui/widgets/WidgetFixture.h"

#include "content/config/ConfigManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/StringTable.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/device/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "framework/events/SimpleEventManager.h"
#include "framework/pool/PoolGameObj.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/GuidePanel.h"
#include "level/ui/PlayGuideEntryUIManager.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleSettings.h"
#include "meta/castle/CastleStart.h"
#include "meta/castle/CastleViewTipControl.h"
#include "meta/castle/StarCollect.h"
#include "meta/castle/WordTipManagerEntryScene.h"
#include "meta/castle/rank/RankMgr.h"
#include "meta/castle/rank/UIRank.h"
#include "shell/i18n/I18Ctrl.h"
#include "shell/modules/PlayBuffManager.h"
#include "storage/VltHelper.h"
#include "support/TempFolder.h"
#include "ui/widgets/TweenPos.h"
#include "ui/widgets/TweenScale.h"

namespace {

/// The castle screen's manager and dialog controller with the rank window, its chest and the mask.
class CastleDialogsTest : public WidgetTest {
protected:
    // Builds the nodes by hand with just the fields the controllers use. A dialog starts hidden,
    // so that a test seeing it active knows that the call under test showed it.
    void SetUp() override {
        WidgetTest::SetUp();
        Kvt::VltHelper::Instance().Bind(&store);
        // The content folder is a setting of the whole process, so the old one is kept here for
        // the tear-down to put back.
        previousFolder = engine::ContentFolder();
        engine::SetContentFolder(content);
        engine::StringTable::Get().Load(content / "strings");
        engine::StringTable::Get().SetLanguage("en");
        // The function reads the fixture's value at each call instead of copying it. It holds a
        // pointer to this fixture and so must be cleared before the fixture goes.
        RankMgr::now = [this] { return now; };
        // A zero offset makes local time equal to the clock's own, so results do not depend on the
        // time zone of the machine.
        RankMgr::localOffset = [](std::int64_t) { return std::int64_t{0}; };
        // Drops a rank manager left from earlier, after the clock is in place, so one made from
        // here on reads the test's time.
        RankMgr::Release();
        screen = Element("screen");
        manager = &screen->Add<CastleBuilding::UIManager>();
        tips = &screen->Add<CastleViewTipControl>();
        // The controller is reached through the manager by some dialogs and directly by the tests,
        // so both must refer to the same component.
        manager->_CastleViewTipControl = engine::Handle<CastleViewTipControl>(tips);
        tips->maskObj = Element("mask");
        tips->maskObj->Add<engine::Image>();
        tips->maskObj->SetActive(false);

        tips->rankObj = Element("rank");
        window = &tips->rankObj->Add<UIRank>();
        // Three medals serve places 1 to 3. Of the four chests the first three do the same, and
        // the fourth is shared by places 4 to 10.
        window->RankIcons = {"m1", "m2", "m3"};
        window->BoxIcons = {"b1", "b2", "b3", "b4"};
        window->MyRankItem = Row("mine");
        tips->rankObj->SetActive(false);

        tips->RankBoxRewardView = Element("chestView");
        chest = &tips->RankBoxRewardView->Add<RankBoxRewardView>();
        chest->BtnOpen = Element("open", tips->RankBoxRewardView);
        chest->BtnClose = Element("close", tips->RankBoxRewardView);
        chest->efx_Open = Element("burst", tips->RankBoxRewardView);
        chest->efx_EntBtn = Element("glow", tips->RankBoxRewardView);
        tips->RankBoxRewardView->SetActive(false);
    }
    // Undoes the set-up while the store and the fixture's clock still exist. The rank manager is
    // released first, before the clock functions it uses are emptied.
    void TearDown() override {
        RankMgr::Release();
        RankMgr::now = nullptr;
        RankMgr::localOffset = nullptr;
        Kvt::VltHelper::Instance().Bind(nullptr);
        engine::SetContentFolder(previousFolder);
        WidgetTest::TearDown();
    }

    // Makes a complete row with its own labels and pictures as children. SetItemInfo switches
    // these parts on and off through their nodes, so each needs a node of its own.
    engine::Handle<UIRankItem> Row(const std::string& name) {
        auto row = Element(name);
        auto& item = row->Add<UIRankItem>();
        const auto text = [&](const char* part) {
            return engine::Handle<engine::Text>(&Element(part, row)->Add<engine::Text>());
        };
        item.LbName = text("name");
        item.LbScore = text("score");
        item.LbScore2 = text("score2");
        item.LblRankIndex = text("place");
        item.RankIcon = engine::Handle<engine::Image>(&Element("medal", row)->Add<engine::Image>());
        item.BtnBox = engine::Handle<engine::Image>(&Element("box", row)->Add<engine::Image>());
        return engine::Handle<UIRankItem>(&item);
    }
    /// Opens the rank window as the rank button does, with the cycle finished at the given place.
    void OpenFinishedAt(int place) {
        // The finished phase and the forced place must be set before ShowRank, which reads them as
        // it opens the window. The forcing is switched off straight afterwards so that a later
        // opening would rank normally.
        RankMgr& ranks = RankMgr::Inst();
        ranks.Data.ActiveState = 2;
        window->forceReward = true;
        window->forceRankIndex = place;
        tips->ShowRank();
        window->forceReward = false;
    }

    // The content is looked for beside the running test program, so the working directory does not
    // matter. The path through /proc ties this to Linux.
    const std::filesystem::path content = std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
    std::filesystem::path previousFolder;
    engine::testing::TempFolder folder;
    // Declared after the folder its file lies in, so the store is destroyed while the folder still
    // exists.
    engine::PreferenceStore store{folder / "preferences.xml"};
    // A fixed time, so that nothing about the cycle depends on the day the tests are run.
    std::int64_t now = 1798509600;
    engine::Handle<engine::Node> screen;
    CastleBuilding::UIManager* manager = nullptr;
    CastleViewTipControl* tips = nullptr;
    UIRank* window = nullptr;
    RankBoxRewardView* chest = nullptr;
    engine::AnimationSystem animation{world};
};

// Covers the borders of both rules: the medal ends after place 3 and the chest after place 10. The
// player's own rows are mixed in to show that ownership changes the score label and not the medal
// or the chest.
TEST_F(CastleDialogsTest, ARowShowsItsMedalOrNumberAndTheChestOfItsPlace) {
    struct Case {
        int place;
        bool mine;
        bool medal;
        const char* box;
    } cases[] = {{1, true, true, "b1"},   {3, false, true, "b3"},      {7, false, false, "b4"},
                 {10, true, false, "b4"}, {11, false, false, nullptr}, {50, true, false, nullptr}};
    // One row is reused for all cases, so SetItemInfo must also hide what the case before had
    // shown. Going from place 10 to 11, for example, has to take chest b4 away again.
    UIRankItem& row = *Row("row");
    for (const Case& c : cases) {
        row.SetItemInfo({"Bo", 42, c.place, c.mine}, window->RankIcons, window->BoxIcons);
        SCOPED_TRACE(c.place);
        EXPECT_EQ(row.RankIcon->GetNode().ActiveSelf(), c.medal);
        EXPECT_EQ(row.LblRankIndex->GetNode().ActiveSelf(), !c.medal);
        // Only the medal cases index the icon list, since place minus 1 is a valid index for
        // places 1 to 3 alone: place 3 gives index 2, which is m3.
        if (c.medal) {
            EXPECT_EQ(row.RankIcon->sprite, window->RankIcons[c.place - 1]);
        }
        EXPECT_EQ(row.BtnBox->GetNode().ActiveSelf(), c.box != nullptr);
        if (c.box) {
            EXPECT_EQ(row.BtnBox->sprite, c.box);
        }
        // The player's score sits in its own label.
        EXPECT_EQ(row.LbScore2->GetNode().ActiveSelf(), c.mine);
        EXPECT_EQ(row.LbScore->GetNode().ActiveSelf(), !c.mine);
        EXPECT_EQ((c.mine ? row.LbScore2 : row.LbScore)->text, "42");
    }
}

// Place 11 is the first without a chest. There is nothing to collect, so opening the window
// already moves the state from 2 to 0; with a chest this waits until the chest is opened.
TEST_F(CastleDialogsTest, AFinishedCycleOutsideTheTopTenEndsAsTheWindowOpens) {
    OpenFinishedAt(11);
    EXPECT_EQ(RankMgr::Inst().GetActiveState(), 0);
    EXPECT_FALSE(window->MyRankItem->BtnBox->GetNode().ActiveSelf());
    EXPECT_TRUE(tips->maskObj->ActiveSelf());
}

// Place 10 is the last with a chest. State 2 must survive the opening of the window and the switch
// to the chest view, because leaving it earlier would lose the chest before it was collected.
TEST_F(CastleDialogsTest, TheOwnChestOfAFinishedTopTenPlaceOpensTheChestWhichEndsTheCycle) {
    OpenFinishedAt(10);
    EXPECT_EQ(RankMgr::Inst().GetActiveState(), 2);
    ASSERT_TRUE(window->MyRankItem->BtnBox->GetNode().ActiveSelf());
    ASSERT_TRUE(window->MyRankItem->OnClick);
    // The row's callback is run directly. It swaps the rank window for the chest view and leaves
    // the mask on between the two.
    window->MyRankItem->OnClick();
    EXPECT_FALSE(tips->rankObj->ActiveSelf());
    EXPECT_TRUE(tips->RankBoxRewardView->ActiveSelf());
    EXPECT_TRUE(tips->maskObj->ActiveSelf()) << "the chest shows under the mask the window left";
    EXPECT_TRUE(chest->efx_EntBtn->ActiveSelf()) << "the open button glows while it waits";
    EXPECT_FALSE(chest->efx_Open->ActiveSelf());
    chest->OnOpen();
    EXPECT_EQ(RankMgr::Inst().GetActiveState(), 0) << "the cool-down starts as the chest opens";
    EXPECT_FALSE(chest->efx_EntBtn->ActiveSelf());
    // At 60 frames a second these 6 frames are a tenth of a second and the next 12 bring the total
    // to 0.3, so the burst must start between the two.
    world.RunFrames(6);
    EXPECT_FALSE(chest->efx_Open->ActiveSelf()) << "the burst waits for the lid";
    world.RunFrames(12);
    EXPECT_TRUE(chest->efx_Open->ActiveSelf());
    // Closing must hide the burst as well as the view, or it would already be showing at the next
    // opening.
    chest->OnCloseClick();
    EXPECT_FALSE(chest->efx_Open->ActiveSelf());
    EXPECT_FALSE(tips->RankBoxRewardView->ActiveSelf());
    EXPECT_FALSE(tips->maskObj->ActiveSelf());
}

// The callback is set in the running phase too, so the refusal has to come from the handler
// checking the state and not from a missing callback.
TEST_F(CastleDialogsTest, TheOwnChestDoesNothingWhileTheCycleRuns) {
    RankMgr::Inst().Data.ActiveState = 1;
    tips->ShowRank();
    ASSERT_TRUE(window->MyRankItem->OnClick);
    window->MyRankItem->OnClick();
    EXPECT_TRUE(tips->rankObj->ActiveSelf());
    EXPECT_FALSE(tips->RankBoxRewardView->ActiveSelf());
}

TEST_F(CastleDialogsTest, TheStarAnnouncementTakesTheMaskAwayBeforeTheLevelStartShowsItsOwn) {
    ConfigManager& config = ConfigManager::Instance();
    config.Startup();
    // The tables load over several frames. The loop is bounded so that a failed load ends in the
    // assertion below instead of hanging.
    for (int frame = 0; frame < 600 && !config.loadDone; ++frame) world.RunFrame(false);
    ASSERT_TRUE(config.loadDone);
    auto build = Element("build");
    auto& page = build->Add<CastleBuilding::CastleBuildMenuControl>();
    manager->_CastleBuildMenuControl = engine::Handle<CastleBuilding::CastleBuildMenuControl>(&page);
    tips->startCollectStarTip = Element("starStart");
    auto& announcement = tips->startCollectStarTip->Add<StartCollectStarTip>();
    tips->ShowStartCollectStarTip();
    // Starts as true so that the test also fails when the hook is never called, not only when the
    // mask is still on.
    bool maskWhenStartShown = true;
    // The level-start dialog turns the mask on as it shows.
    manager->OnShowCastleStartTip = [&] {
        maskWhenStartShown = tips->maskObj->ActiveSelf();
        tips->TurnMask(true);
    };
    // The click must hide the announcement and its mask first and call the hook second. In the
    // other order, hiding would take away the mask the level-start dialog had just turned on.
    announcement.OnClick();
    EXPECT_FALSE(maskWhenStartShown);
    EXPECT_TRUE(tips->maskObj->ActiveSelf()) << "the level-start dialog keeps its mask";
    EXPECT_FALSE(tips->startCollectStarTip->ActiveSelf());
}

// The guide overlay does not know the castle screen; it calls functions that the manager puts into
// a shared structure. This test calls those functions and looks at the screen's nodes.
TEST_F(CastleDialogsTest, TheGuideOverlayReachesTheScreensDialogsAndCollectorThroughItsHooks) {
    using Tandu::Game::PlayGuideEntryUIManager;
    tips->intoCastleNormal = Element("intoNormal");
    tips->castleCombineInfoTipDiffic = Element("combineHard");
    tips->castleCombineInfoTipDiffic->SetActive(false);
    auto build = Element("build");
    auto& page = build->Add<CastleBuilding::CastleBuildMenuControl>();
    page._CollectorStarBit = Element("collector", build);
    manager->_CastleBuildMenuControl = engine::Handle<CastleBuilding::CastleBuildMenuControl>(&page);
    // Starting the manager is what fills the hooks, so the dialogs and the build page are put in
    // place before it.
    manager->Start();
    PlayGuideEntryUIManager::CastleScreen& hooks = PlayGuideEntryUIManager::Screen();
    ASSERT_TRUE(hooks.hideEntryTip && hooks.showCombineInfo && hooks.starCollector && hooks.tipControl);
    hooks.hideEntryTip(0);
    EXPECT_FALSE(tips->intoCastleNormal->ActiveSelf());
    // The argument picks the dialog: 1 opens the hard level's, and 0 above stands for the normal
    // one.
    hooks.showCombineInfo(1);
    EXPECT_TRUE(tips->castleCombineInfoTipDiffic->ActiveSelf());
    EXPECT_TRUE(tips->maskObj->ActiveSelf());
    EXPECT_EQ(hooks.starCollector().Get(), page._CollectorStarBit.Get());
    EXPECT_EQ(hooks.screenManager().Get(), screen.Get());
    // Once the screen's manager has gone the hooks reach nothing.
    engine::Destroy(engine::Handle<engine::Object>(manager));
    // The destruction takes effect with the frame. Afterwards the hooks are still set, so they
    // have to notice for themselves that the manager is gone.
    world.RunFrame(false);
    EXPECT_FALSE(hooks.tipControl());
    // Nothing is left to check here but that the call returns.
    hooks.showCombineInfo(0);
}

// The guide may start only when five conditions hold together. Each is spoiled alone while the
// other four stand, so a condition left out of the check would show up under its own name.
TEST_F(CastleDialogsTest, TheStarBitGuideWaitsForEachOfTheScreensConditionsAndHearsTheCollectorUntilItStops) {
    using Tandu::Game::PlayGuideEntryUIManager;
    auto build = Element("build");
    auto& page = build->Add<CastleBuilding::CastleBuildMenuControl>();
    page._CollectorStarBit = Element("collector", build);
    auto& collector = page._CollectorStarBit->Add<CollectorStarBit>();
    auto& start = Element("startBtn", build)->Add<CastleStartBtn>();
    page._CastleStartBtn = engine::Handle<CastleStartBtn>(&start);
    manager->_CastleBuildMenuControl = engine::Handle<CastleBuilding::CastleBuildMenuControl>(&page);
    auto& slide = screen->Add<UIEnterEffectManager>();
    manager->_UIEnterEffectManager = engine::Handle<UIEnterEffectManager>(&slide);
    manager->Start();
    PlayGuideEntryUIManager::CastleScreen& hooks = PlayGuideEntryUIManager::Screen();
    ASSERT_TRUE(hooks.readyForStarGuide && hooks.hideTipMask && hooks.listenToCollectorClick);

    // Puts the five conditions into the state in which the guide may start. It runs before each
    // case, so that what one case spoiled does not hide the result of the next.
    const auto settle = [&] {
        slide.tweenDone = true;
        start.showDone = true;
        manager->moneyInning = false;
        manager->starBitInningState = 1;
        page._CollectorStarBit->SetActive(true);
    };
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"still sliding in", [&] { slide.tweenDone = false; }},
        {"start button not shown", [&] { start.showDone = false; }},
        {"coins flying in", [&] { manager->moneyInning = true; }},
        {"star-bit state unset", [&] { manager->starBitInningState = 0; }},
        {"collector hidden", [&] { page._CollectorStarBit->SetActive(false); }},
    };
    for (const Case& each : cases) {
        settle();
        each.spoil();
        EXPECT_FALSE(hooks.readyForStarGuide()) << each.what;
    }
    // The positive case matters as much: without it, a hook that always refused would pass the
    // loop above.
    settle();
    EXPECT_TRUE(hooks.readyForStarGuide());

    tips->TurnMask(true);
    hooks.hideTipMask();
    EXPECT_FALSE(tips->maskObj->ActiveSelf());

    int heard = 0, other = 0;
    // The returned number names this one listener for its removal. Zero is not a valid one, hence
    // the check below.
    const std::uint64_t id = hooks.listenToCollectorClick([&] { ++heard; });
    collector.AddClickAct([&] { ++other; });
    ASSERT_NE(id, 0u);
    collector.OnClick();
    hooks.stopListeningToCollectorClick(id);
    collector.OnClick();
    // Two clicks with the listener removed between them: it hears one, and the listener added
    // directly to the collector hears both.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(other, 2) << "stopping one listener keeps the others";
    // The hooks are shared by the process and lead to this screen, so they are emptied before the
    // screen goes.
    PlayGuideEntryUIManager::Screen() = {};
}

// The finger shows after two seconds without a press. A running guide hides it, whereas an open
// dialog leaves it as it is, and the steps below keep these two effects apart.
TEST_F(CastleDialogsTest, TheStartButtonsFingerWaitsTwoSecondsAndStaysAwayWhileAGuideOrADialogShows) {
    auto button = Element("startBtn");
    auto& start = button->Add<CastleStartBtn>();
    start.finger = Element("finger", button);
    start.finger->SetActive(false);
    start.showDone = true;
    // The hook runs with the frames; real time moves with them.
    const auto secondsOf = [&](double seconds) {
        // Turns seconds into frames at 60 a second, so 2.1 seconds are 126 frames, just over the
        // wait, and 0.1 seconds are 6.
        world.RunFrames(static_cast<int>(seconds * 60));
        return start.finger->ActiveSelf();
    };
    EXPECT_TRUE(secondsOf(2.1)) << "no press for two seconds";
    Tandu::Game::GuidePanel::isguiding = true;
    EXPECT_FALSE(secondsOf(0.1)) << "a guide shows";
    Tandu::Game::GuidePanel::isguiding = false;
    // The finger is back after 6 frames, so a guide hides it without starting the two-second wait
    // again.
    EXPECT_TRUE(secondsOf(0.1));
    tips->settingObj = Element("setting");
    tips->settingObj->SetActive(false);
    tips->ShowSetting();
    // The finger is hidden by hand once the dialog is up. That it stays hidden for 2.5 seconds,
    // longer than its wait, shows that the dialog stops the hook from changing it.
    start.finger->SetActive(false);
    EXPECT_FALSE(secondsOf(2.5)) << "a dialog freezes the finger as it is";
}

// A failed start must clear hadClickPlay again, because a flag left set would make the button
// ignore later presses.
TEST_F(CastleDialogsTest, PlayOnALevelTheTablesDoNotHoldIsLoggedAndCanBePressedAgain) {
    ConfigManager& config = ConfigManager::Instance();
    config.Startup();
    for (int frame = 0; frame < 600 && !config.loadDone; ++frame) world.RunFrame(false);
    ASSERT_TRUE(config.loadDone);
    std::vector<std::string> errors;
    // The listener keeps the error lines only, and holds a reference to the local list, so it has
    // to be removed before that list goes.
    const int listener = engine::AddLogListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    auto dialog = Element("intoNormal");
    auto& start = dialog->Add<CastleStartTip>();
    // Without a level record the level to play is 0, which no row holds.
    start.ClickPlay();
    // Removed before the checks, because a failing assertion leaves the test at once and would
    // leave the listener behind.
    engine::RemoveLogListener(listener);
    EXPECT_FALSE(start.hadClickPlay);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("管卡配置表读取有误"), std::string::npos);
    // The missing level is an expected outcome that is logged, not a fault of the engine.
    EXPECT_EQ(engine::FaultCount(), 0);
}

// The bubble copies a template cell for each reward and turns on the part that fits the reward's
// kind. The template's label and icon are added in a fixed order because the checks below reach
// them by index.
TEST_F(CastleDialogsTest, TheRewardBubbleShowsEachRewardByItsKindAndWidensFromFour) {
    ui.Sprites().Register("gold", {.pixelSize = {40, 40}});
    auto bubble = Element("bubble");
    auto& tip = bubble->Add<RankBoxTip>();
    tip.BtnClose = Element("close", bubble);
    tip.Layout = Element("layout", bubble);
    tip.Prefab_Item = Element("cell", bubble);
    auto& cell = tip.Prefab_Item->Add<RankRewartItem>();
    cell.Add = Element("add", tip.Prefab_Item);
    cell.Item = Element("item", tip.Prefab_Item);
    cell.Fight = Element("fight", tip.Prefab_Item);
    Element("LblCount", cell.Item)->Add<engine::Text>();
    Element("ItemIcon", cell.Item)->Add<engine::Image>();
    Element("LblCount", cell.Fight)->Add<engine::Text>();
    Element("FightIcon", cell.Fight)->Add<engine::Image>();
    tip.Prefab_Item->SetActive(false);

    // In each entry the second value is the kind, the third the count and the last the plus sign.
    // Kind 1 uses the item part, kind 2 the fight part, and 7 stands for a kind the cell has no
    // part for.
    tip.ShowTip({0, 0, 0}, {{1, 1, 5, "gold", true}, {2, 2, 3, "gold", false}, {3, 7, 1, "gold", true}});
    ASSERT_EQ(tip.Layout->ChildCount(), 3u);
    EXPECT_EQ(tip.Layout->Find<engine::UiRect>()->sizeDelta.x, 400);
    const auto& item = *tip.Layout->Child(0).Find<RankRewartItem>();
    EXPECT_TRUE(item.Add->ActiveSelf());
    EXPECT_TRUE(item.Item->ActiveSelf());
    EXPECT_FALSE(item.Fight->ActiveSelf());
    // Child 0 is the count label and child 1 the icon, in the order they were added to the
    // template.
    EXPECT_EQ(item.Item->Child(0).Find<engine::Text>()->text, "5");
    EXPECT_EQ(item.Item->Child(1).Find<engine::Image>()->sprite, "gold");
    const auto& fight = *tip.Layout->Child(1).Find<RankRewartItem>();
    EXPECT_TRUE(fight.Fight->ActiveSelf());
    EXPECT_EQ(fight.Fight->Child(0).Find<engine::Text>()->text, "3");
    // A reward of another kind shows only its plus sign.
    const auto& other = *tip.Layout->Child(2).Find<RankRewartItem>();
    EXPECT_TRUE(other.Add->ActiveSelf());
    EXPECT_FALSE(other.Item->ActiveSelf());
    EXPECT_FALSE(other.Fight->ActiveSelf());

    // A second showing replaces the cells, so four remain and not seven. The fourth reward also
    // takes the width from 400 to 518.
    tip.ShowTip({0, 0, 0}, std::vector<RankReward>(4, RankReward{1, 1, 1, "gold", false}));
    EXPECT_EQ(tip.Layout->ChildCount(), 4u);
    EXPECT_EQ(tip.Layout->Find<engine::UiRect>()->sizeDelta.x, 518);
    tip.HideTip();
    EXPECT_FALSE(tip.Layout->ActiveSelf());
    EXPECT_FALSE(tip.BtnClose->ActiveSelf());
}

// The button shows in phases 1 and 2 and only while the tip state is set. Phase 2 is the important
// one: hidden there, the button would leave an earned chest out of reach.
TEST_F(CastleDialogsTest, TheRankButtonStaysUpInTheFinishedPhaseSoThatItsChestCanBeReached) {
    auto watch = Element("watch");
    auto& watcher = watch->Add<CheckRankShowStartTip>();
    watcher.RankBtn = Element("rankBtn");
    const struct {
        int phase, tipShown;
        bool shown;
    } cases[] = {{1, 1, true}, {2, 1, true}, {0, 1, false}, {1, 0, false}, {2, 0, false}};
    for (const auto& c : cases) {
        // Phase and tip state are set together before Refresh, which reads them afresh. The same
        // watcher serves all cases and so has to switch its button both on and off.
        RankMgr::Inst().Data.ActiveState = c.phase;
        RankMgr::Inst().Data.ShowTipState = c.tipShown;
        watcher.Refresh();
        EXPECT_EQ(watcher.RankBtn->ActiveSelf(), c.shown) << c.phase << " " << c.tipShown;
    }
}

// Each tool row is in one of several states: a plus sign that leads to buying, a running free time
// with its clock, or a check mark. The test takes the time-up row from the second to the third,
// with the rocket row as the one that can be bought.
TEST_F(CastleDialogsTest, TheLevelStartsToolRowsOfferTheirBuyTipOrCountAFreeToolDown) {
    using Tandu::Game::PlayerBuff;
    ConfigManager& config = ConfigManager::Instance();
    config.Startup();
    for (int frame = 0; frame < 600 && !config.loadDone; ++frame) world.RunFrame(false);
    ASSERT_TRUE(config.loadDone);
    for (int digit = 0; digit < 10; ++digit)
        ui.Sprites().Register("d" + std::to_string(digit), {.pixelSize = {20, 30}});
    auto holder = Element("buffs");
    auto& buffs = holder->Add<Tandu::Game::PlayBuffManager>();
    // The free time is held by a shared pointer so that the test can end it later by changing its
    // duration. Its 65 seconds should read as one minute and five.
    const auto freeTimeUp = std::make_shared<PlayerBuff::TheFree>(PlayerBuff::TheFreeTp::timeUp, 65.0f);
    buffs.playerBuff.theFreeS.push_back(freeTimeUp);

    tips->buyToolTIpObj = Element("buyTool");
    auto& buyTip = tips->buyToolTIpObj->Add<Tandu::Game::BuyToolTIp>();
    buyTip.rocketSet = Element("rocket", tips->buyToolTIpObj);
    buyTip.timeUpSet = Element("timeUp", tips->buyToolTIpObj);
    tips->buyToolTIpObj->SetActive(false);
    int reopened = 0;
    // Closing a buy tip asks for the level start through this hook. Here it only counts, so the
    // dialog itself does not come back.
    manager->OnShowCastleStartTip = [&reopened] { ++reopened; };

    tips->intoCastleNormal = Element("intoNormal");
    auto& start = tips->intoCastleNormal->Add<CastleStartTip>();
    const auto part = [&](const char* name) { return Element(name, tips->intoCastleNormal); };
    start.rocketBKOrigin = part("rocketBK");
    start.rocketBKCheck = part("rocketBKCheck");
    start.rocketPlus = part("rocketPlus");
    start.rocketCheck = part("rocketCheck");
    start.rocketUnlimit = part("rocketUnlimit");
    start.timeUpBKOrigin = part("timeUpBK");
    start.timeUpBKCheck = part("timeUpBKCheck");
    start.timeUpPlus = part("timeUpPlus");
    start.timeUpCheck = part("timeUpCheck");
    start.timeUpUnLimit = part("timeUpUnlimit");
    auto clockNode = part("timeUpClock");
    auto& clock = clockNode->Add<ComTimeHMS>();
    clock.numTexS = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"};
    // Each of the six digits needs an image of its own, since the clock sets their sprites one by
    // one.
    for (auto* digit : {&clock.hour10, &clock.hour01, &clock.min10, &clock.min01, &clock.sec10, &clock.sec01})
        *digit = engine::Handle<engine::Image>(&Element("digit", clockNode)->Add<engine::Image>());
    start.timeUpComTimeHMS = engine::Handle<ComTimeHMS>(&clock);
    // Hidden before ShowIntoCastleNormal so that the rows are set up by the showing itself.
    tips->intoCastleNormal->SetActive(false);
    tips->ShowIntoCastleNormal();
    world.RunFrame(false);

    // The free time-up runs: its row counts down and offers nothing; the rocket row offers its buy.
    EXPECT_FALSE(start.timeUpPlus->ActiveSelf());
    EXPECT_TRUE(start.timeUpUnLimit->ActiveSelf());
    // 65 seconds are 1:05, so the minute's last digit is 1 and the seconds are 0 and 5.
    EXPECT_EQ(clock.min01->sprite, "d1");
    EXPECT_EQ(clock.sec10->sprite, "d0");
    EXPECT_EQ(clock.sec01->sprite, "d5");
    EXPECT_TRUE(start.rocketPlus->ActiveSelf());
    EXPECT_FALSE(start.rocketUnlimit->ActiveSelf());
    // The time-up row answers to 1 and the rocket row to -1. With the free time running, the first
    // has nothing to sell and must leave the dialog open.
    start.OnToolBKClick(1);
    EXPECT_FALSE(tips->buyToolTIpObj->ActiveSelf());
    EXPECT_TRUE(tips->intoCastleNormal->ActiveSelf());

    // The rocket row opens its buy tip in place of the dialog, and closing the tip brings the dialog back.
    start.OnToolBKClick(-1);
    EXPECT_TRUE(tips->buyToolTIpObj->ActiveSelf());
    EXPECT_TRUE(buyTip.rocketSet->ActiveSelf());
    EXPECT_FALSE(buyTip.timeUpSet->ActiveSelf());
    EXPECT_FALSE(tips->intoCastleNormal->ActiveSelf());
    // A few frames pass to show that the dialog is not asked for until the tip is closed.
    world.RunFrames(3);
    EXPECT_EQ(reopened, 0);
    buyTip.Closk();
    EXPECT_EQ(reopened, 1);
    EXPECT_FALSE(tips->buyToolTIpObj->ActiveSelf());
    // The counting hook turns no mask on, so the one still showing was kept by the close, ready
    // for the dialog that follows.
    EXPECT_TRUE(tips->maskObj->ActiveSelf());

    // When the free time is over the row shows its mark.
    tips->ShowIntoCastleNormal();
    world.RunFrame(false);
    // Setting the duration to zero ends the free time at once, without running 65 seconds of
    // frames; the row notices within the next two.
    freeTimeUp->duration = 0;
    world.RunFrames(2);
    EXPECT_TRUE(start.timeUpCheck->ActiveSelf());
    EXPECT_TRUE(start.timeUpBKCheck->ActiveSelf());
    EXPECT_FALSE(start.timeUpBKOrigin->ActiveSelf());
    EXPECT_FALSE(start.timeUpUnLimit->ActiveSelf());
    EXPECT_FALSE(clockNode->ActiveSelf());
}

TEST_F(CastleDialogsTest, TheStarCollectionListsARowForEachRewardLockedUntilItsLevel) {
    // The first argument is the level a reward asks for and the second the one reached. Level 6 is
    // still locked for 7, and reaching 7 exactly unlocks it.
    EXPECT_EQ(CollectStarTip::DoneState(7, 6), CollectStarTipItem::kLocked);
    EXPECT_EQ(CollectStarTip::DoneState(7, 7), 1);
    EXPECT_EQ(CollectStarTip::DoneState(7, 30), 1);

    tips->collectStarTipObj = Element("collectStar");
    auto& tip = tips->collectStarTipObj->Add<CollectStarTip>();
    tip.closeBtn = Element("close", tips->collectStarTipObj);
    tip.processImg = engine::Handle<engine::Image>(&Element("fill", tips->collectStarTipObj)->Add<engine::Image>());
    tip.contentRect = Element("list", tips->collectStarTipObj);
    tip.itemPrefab = Element("row", tips->collectStarTipObj);
    auto& row = tip.itemPrefab->Add<CollectStarTipItem>();
    row.lockObj = Element("lock", tip.itemPrefab);
    row.checkObj = Element("check", tip.itemPrefab);
    tip.itemPrefab->SetActive(false);
    // Without a castle module the player stands at castle index 0.
    tip.rewards = {{0, 1, 100}, {7, 10, 30}, {10, 2, 1}, {13, 4, 2}};
    // The rewards ask for levels 0, 7, 10 and 13, so at index 0 only the first is unlocked.
    tips->collectStarTipObj->SetActive(false);

    // Opened twice, because rows made anew at each opening would give eight children the second
    // time.
    for (int opening = 0; opening < 2; ++opening) {
        tips->ShowCollectStarTip();
        world.RunFrames(2);
        ASSERT_EQ(tip.contentRect->ChildCount(), 4u) << "the rows are made once";
        // One unlocked reward out of four gives a quarter.
        EXPECT_FLOAT_EQ(tip.processImg->fillAmount, 0.25f);
        EXPECT_FALSE(tip.contentRect->Child(0).Find<CollectStarTipItem>()->lockObj->ActiveSelf());
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_TRUE(tip.contentRect->Child(i).Find<CollectStarTipItem>()->lockObj->ActiveSelf()) << i;
        tip.OnClickClose();
        EXPECT_FALSE(tips->collectStarTipObj->ActiveSelf());
        EXPECT_FALSE(tips->maskObj->ActiveSelf());
    }
}

TEST_F(CastleDialogsTest, TheSettingsShowTheLanguagesPictureAndThePrivacyButtonOnlyWhereThereIsAPage) {
    // The bound is included: kLastLanguage is itself an index, so there is one picture more than
    // its value.
    for (int index = 0; index <= SettingTip::kLastLanguage; ++index)
        ui.Sprites().Register("lang" + std::to_string(index), {.pixelSize = {72, 54}});
    tips->settingObj = Element("setting");
    auto& settings = tips->settingObj->Add<SettingTip>();
    for (int index = 0; index <= SettingTip::kLastLanguage; ++index)
        settings.languageTexS.push_back("lang" + std::to_string(index));
    settings.languageImg = engine::Handle<engine::Image>(&Element("picture", tips->settingObj)->Add<engine::Image>());
    settings.delBtn = Element("delBtn", tips->settingObj);
    settings.privacyBtn = Element("privacyBtn", tips->settingObj);
    tips->settingObj->SetActive(false);
    // The current language can lie outside the pictures' range, so the expected index is clamped
    // to it before it is compared.
    const int language = std::clamp(Tandu::Game::I18Ctrl::Inst().GetLanguage(), 0, SettingTip::kLastLanguage);

    // The address is set between two cases without one, so the button must appear and go again,
    // with the delete button moving aside to -160 and back to 0. An empty address counts as none.
    const struct {
        const char* address;
        bool shown;
        float deleteX;
    } cases[] = {{nullptr, false, 0}, {"https://example.org/privacy", true, -160}, {"", false, 0}};
    for (const auto& c : cases) {
        if (c.address)
            setenv("TANDU_PRIVACY_URL", c.address, 1);
        else
            unsetenv("TANDU_PRIVACY_URL");
        // The address is read at each opening, which is why the variable is changed before this
        // call and the dialog is closed after each case.
        tips->ShowSetting();
        SCOPED_TRACE(c.address ? c.address : "unset");
        EXPECT_EQ(settings.privacyBtn->ActiveSelf(), c.shown);
        EXPECT_EQ(settings.delBtn->Find<engine::UiRect>()->anchoredPosition.x, c.deleteX);
        EXPECT_EQ(settings.languageImg->sprite, "lang" + std::to_string(language));
        // The image takes the registered size of its sprite, 72 by 54.
        EXPECT_EQ(settings.languageImg->GetNode().Find<engine::UiRect>()->sizeDelta, glm::vec2(72, 54));
        settings.CloseClick();
    }
    // The environment belongs to the whole process, so the variable is not left for later tests.
    unsetenv("TANDU_PRIVACY_URL");
}

TEST_F(CastleDialogsTest, TheMaskFadesInAndOutAndGoesOffOnlyOnceItHasFaded) {
    // The mask's image, the first below its object.
    engine::Image& dim = *tips->maskObj->Find<engine::Image>();
    // The colour the mask fades to, opaque here so that the alpha runs from 0 to 1. It is set
    // before Start.
    tips->bkMaskInitCol = engine::Colour{1, 1, 1, 1};
    tips->Start();
    tips->ShowBKTween(0.2f);
    EXPECT_TRUE(tips->maskObj->ActiveSelf());
    EXPECT_FLOAT_EQ(dim.colour.a, 0.0f);
    world.RunSeconds(0.1);
    // Half of the 0.2 seconds has passed, so the alpha should be near the middle. The wide limits
    // leave room for the curve of the fade and for the length of a frame.
    EXPECT_GT(dim.colour.a, 0.2f);
    EXPECT_LT(dim.colour.a, 0.8f);
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(dim.colour.a, 1.0f);

    // The fade must switch the object off at its end and not at its start; otherwise the mask
    // would vanish at once.
    tips->FadeBK(0.2f);
    world.RunSeconds(0.1);
    EXPECT_TRUE(tips->maskObj->ActiveSelf()) << "the mask stays while it fades";
    EXPECT_LT(dim.colour.a, 0.8f);
    world.RunSeconds(0.5);
    EXPECT_FALSE(tips->maskObj->ActiveSelf());

    // A mask that is not showing has nothing to fade and stays off.
    tips->FadeBK(0.2f);
    // Frames run here because a fade wrongly started would only show its effect over time.
    world.RunFrames(2);
    EXPECT_FALSE(tips->maskObj->ActiveSelf());
    // Turned on again it shows at full strength, not where the fade left it.
    tips->TurnMask(true);
    // The fade out left the alpha at its low end, so turning the mask on has to restore the colour
    // and not just the node.
    EXPECT_FLOAT_EQ(dim.colour.a, 1.0f);
}

TEST_F(CastleDialogsTest, TheStaminaTipsBuyButtonSaysSoForAMomentAndLeavesTheTipOpenUntilItsClose) {
    tips->Start();
    tips->needStamina = Element("stamina");
    auto& stamina = tips->needStamina->Add<BuyStaminaTip>();
    tips->needStamina->SetActive(false);
    // The word tips are taken from this pool and given back to it, so the manager needs one before
    // the button is pressed.
    manager->_PoolGameObj = engine::Handle<Qv::RDCenter::PoolGameObj>(&screen->Add<Qv::RDCenter::PoolGameObj>());
    engine::Handle<engine::Node> words = Element("words");
    auto& wordTips = words->Add<WordTipManagerEntryScene>();
    wordTips.tipPrefab = Element("word", words);
    wordTips.tipPrefab->SetActive(false);
    // Counts the active children. The template is a child as well but is switched off, so it does
    // not count.
    const auto wordsShowing = [&] {
        int shown = 0;
        for (std::size_t i = 0; i < words->ChildCount(); ++i) shown += words->Child(i).ActiveSelf();
        return shown;
    };

    // Shown twice, the tip stands in the list twice, over the mask.
    tips->ShowStaminaBuy();
    tips->ShowStaminaBuy();
    EXPECT_TRUE(tips->maskObj->ActiveSelf());
    // The list does not filter duplicates, so closing has to deal with both entries of the same
    // tip.
    EXPECT_EQ(tips->activeTipObjS.size(), 2u);
    stamina.BuyClick();
    EXPECT_EQ(wordsShowing(), 1) << "the word tip shows";
    world.RunSeconds(1.0);
    EXPECT_EQ(wordsShowing(), 1);
    // This makes 1.7 seconds in all, past the second and a half the words stay up.
    world.RunSeconds(0.7);
    EXPECT_EQ(wordsShowing(), 0) << "after a second and a half it goes back to the pool";
    EXPECT_TRUE(tips->needStamina->ActiveSelf()) << "nothing was bought and the tip stays";

    stamina.CloseClick();
    EXPECT_FALSE(tips->needStamina->ActiveSelf());
    EXPECT_FALSE(tips->maskObj->ActiveSelf());
    // The tip and the mask go at once, but the list is cleaned only with the frame, so one has to
    // run before it is empty.
    world.RunFrames(1);
    EXPECT_TRUE(tips->activeTipObjS.empty()) << "both entries go at the end of the frame";
    // The shared instance points at a component of this test. It is cleared only if it is still
    // this one, so that another's registration is not lost.
    if (WordTipManagerEntryScene::instance.Get() == &wordTips) WordTipManagerEntryScene::instance = {};
}

// The flight has two routines of the same name: without arguments it makes the burst of coins, and
// with a coin it flies that one to the money icon. The coin taken for the flight is one from the
// burst.
TEST_F(CastleDialogsTest, CoinsBurstAtTheirDepartureAndOneFliesInToTheMoneyIconWhichBounces) {
    // Scene objects of the 3D screen, outside the interface's layout.
    manager->coinInP = engine::Node::Create("coinIn");
    manager->coinInP->SetPosition({5, 7, 0});
    // The arrival point is a node made on the first call at the place of the money icon's anchor;
    // a second call has to return the same node instead of adding another.
    const engine::Handle<engine::Node> arrival = manager->GetCoinInWorldP();
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->Name(), "CoinInWorldPos");
    EXPECT_EQ(arrival->Position(), glm::vec3(5, 7, 0));
    EXPECT_EQ(manager->GetCoinInWorldP().Get(), arrival.Get()) << "made once";

    manager->coinOutP = engine::Node::Create("coinOut");
    manager->coinOutP->SetPosition({-2, -3, 4});
    manager->coinObjPrefab = engine::Node::Create("coin");
    manager->coinObjPrefab->Add<engine::Image>();
    manager->coinObjPrefab->SetActive(false);
    manager->gameBox = engine::Node::Create("box");
    // The routine starts here but makes no coin before the next frame, as the check after it
    // shows.
    manager->StartRoutine(manager->ShowCoinInMoneyCor());
    EXPECT_EQ(manager->gameBox->ChildCount(), 0u) << "the burst waits a frame";
    world.RunFrames(2);
    ASSERT_EQ(manager->gameBox->ChildCount(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const engine::Node& coin = manager->gameBox->Child(i);
        EXPECT_FLOAT_EQ(coin.LocalScale().x, 0.05f);
        // The departure is at x -2 and y -3, and each coin is scattered by up to 0.3 either way;
        // the tiny extra allows for float rounding.
        EXPECT_LE(std::abs(coin.Position().x + 2), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(coin.Position().y + 3), 0.3f + 1e-5f);
        // The departure has z 4, so one unit nearer is 3, which keeps the coins in front of what
        // stands there.
        EXPECT_FLOAT_EQ(coin.Position().z, 3) << "one unit nearer the viewer";
    }

    manager->_CastleBuildMenuControl =
        engine::Handle<CastleBuilding::CastleBuildMenuControl>(&screen->Add<CastleBuilding::CastleBuildMenuControl>());
    auto& bounce = Element("moneyIcon")->Add<TweenScale1>();
    manager->_CastleBuildMenuControl->moneyIconRootTweenScale = engine::Handle<TweenScale1>(&bounce);
    // A handle, not a pointer, because it turns empty when the coin is destroyed, and the test
    // relies on that afterwards.
    const engine::Handle<engine::Node> flying(&manager->gameBox->Child(0));
    bool arrived = false;
    manager->StartRoutine(manager->ShowCoinInMoneyCor(flying, 1, 10, 0.1f, [&arrived] { arrived = true; }));
    // Waits for the arrival callback for at most 1200 frames, 20 seconds at 60 a second, so a coin
    // that never arrives fails the test instead of blocking it.
    for (int frame = 0; frame < 20 * 60 && !arrived; ++frame) world.RunFrames(1);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(flying) << "the coin goes once it has arrived";
    // The bounce is recognised by the three scale stops set on the icon's tween, so it need not be
    // played to its end.
    EXPECT_EQ(bounce.scaleStateS.size(), 3u) << "the money icon bounces";
}

// A page starting at its fixed 750 units would already be partly visible on a wider canvas. The
// start must therefore follow the canvas width, while the end stays at the centre.
TEST_F(CastleDialogsTest, APageSlidesInFromBeyondTheEdgeOfAScreenWiderThanThePagesWereLaidOutFor) {
    // A tablet's canvas is wider than the 750 units the pages' side stops were set for.
    canvasNode->Find<engine::UiCanvas>()->matchWidthOrHeight = 1;
    ui.SetScreenSize({1536, 1334});
    world.RunFrames(1);
    // The width is read from the laid-out canvas, after a frame has applied the new screen size.
    const float width = engine::UiRect::BoxOf(*canvasNode).Size().x;
    ASSERT_GT(width, 750.0f);
    auto build = Element("build");
    auto& tween = build->Add<TweenPos>();
    tween.isAnchorPos = true;
    auto& page = build->Add<CastleBuilding::CastleBuildMenuControl>();
    page._TweenPosThis = engine::Handle<TweenPos>(&tween);
    // Side 1 brings the page in from the left, starting at minus the width, and side -1 from the
    // right. Both end at zero.
    for (int side : {1, -1}) {
        page.OnMenuSwithTween(side);
        ASSERT_EQ(tween.stateS.size(), 2u);
        EXPECT_FLOAT_EQ(std::abs(tween.stateS.front().x), width) << "side " << side;
        EXPECT_EQ(tween.stateS.front().x < 0, side == 1);
        EXPECT_EQ(tween.stateS.back(), glm::vec3(0));
    }
    // On the screen the pages were made for, their own stops stand.
    ui.SetScreenSize({750, 1334});
    world.RunFrames(1);
    // The same page is used again, so the wider start set before must not stick once the screen is
    // narrow.
    page.OnMenuSwithTween(1);
    EXPECT_FLOAT_EQ(tween.stateS.front().x, -750.0f);
}

// The first argument is the phase and the second the seconds left. Minutes are dropped, so 40
// minutes past 2 days and 3 hours still read as 2d3h. In phase 2 the time left is ignored, and a
// negative time reads as zero.
TEST(RankLabelTest, TheRankButtonReadsDaysAndHoursAndZeroOnceFinished) {
    EXPECT_EQ(CheckActiveTimeInRank::Label(1, 2 * 86400 + 3 * 3600 + 40 * 60), "2d3h");
    EXPECT_EQ(CheckActiveTimeInRank::Label(2, 2 * 86400), "0d0h");
    EXPECT_EQ(CheckActiveTimeInRank::Label(0, -1), "0d0h");
}

}  // namespace

namespace {

// A half goes to the even second: 5.5 becomes 6 but 4.5 becomes 4, where ordinary rounding would
// give 5. The hours are not wrapped into days, so 30 hours stay 30.
TEST(CastleStartTimeTest, TheMultiplierTimeRoundsItsSecondsHalfToEven) {
    EXPECT_EQ(CastleStartBtn::RewardTime(3600 + 2 * 60 + 5.5f), "01:02:06");
    EXPECT_EQ(CastleStartBtn::RewardTime(3600 + 2 * 60 + 4.5f), "01:02:04");
    EXPECT_EQ(CastleStartBtn::RewardTime(3600 + 5 * 60 + 9), "01:05:09");
    EXPECT_EQ(CastleStartBtn::RewardTime(30 * 3600 + 0.2f), "30:00:00");
    EXPECT_EQ(CastleStartBtn::RewardTime(0), "00:00:00");
}

// The start button alone, without the castle screen, the rank clock or a preference store of its
// own.
class CastleStartTimerTest : public WidgetTest {};

TEST_F(CastleStartTimerTest, TheStartButtonShowsTheRunningMultiplierAndHidesItsTimerWhenItEnds) {
    auto holder = Element("buffs");
    auto& buffs = holder->Add<Tandu::Game::PlayBuffManager>();
    // A multiplier of 2 with 65 seconds left, which the label shows as 00:01:05.
    buffs.playerBuff.rewardMultiXS.push_back(std::make_shared<Tandu::Game::PlayerBuff::TheRewardX>(2, 65.0f));
    auto node = Element("start");
    auto& start = node->Add<CastleStartBtn>();
    start.rewardTimeObj = Element("timer", node);
    start.rewardIcon = Element("icon", node);
    start.loopBoomPartical = Element("sparkle", node);
    start.rewardDurationTxt = engine::Handle<engine::Text>(&Element("time", start.rewardTimeObj)->Add<engine::Text>());
    // Shows the timer and keeps it up to date from the running multiplier; the text is filled in
    // as the frames run.
    start.FlashRewardXState();
    world.RunFrame(false);
    EXPECT_TRUE(start.rewardTimeObj->ActiveSelf());
    EXPECT_TRUE(start.loopBoomPartical->ActiveSelf());
    EXPECT_EQ(start.rewardDurationTxt->text, "00:01:05");
    // Emptying the list stands for the multiplier running out. The button has to notice this by
    // itself, since FlashRewardXState is not called again.
    buffs.playerBuff.rewardMultiXS.clear();
    world.RunFrames(2);
    EXPECT_FALSE(start.rewardTimeObj->ActiveSelf());
    EXPECT_FALSE(start.rewardIcon->ActiveSelf());
    EXPECT_FALSE(start.loopBoomPartical->ActiveSelf());

    // Without a multiplier the timer stays hidden from the start.
    start.rewardTimeObj->SetActive(true);
    // No frame runs before the check, so without a multiplier the call itself must hide the timer.
    start.FlashRewardXState();
    EXPECT_FALSE(start.rewardTimeObj->ActiveSelf());
}

// The squash is started by a message, not by a call on the button, so the button must listen while
// it lives and stop listening when it is destroyed.
TEST_F(CastleStartTimerTest, AnItemArrivingSquashesTheStartButtonAcrossAndBackUntilTheButtonGoes) {
    // This fixture has no animation system, and the squash would not move without one.
    engine::AnimationSystem animation{world};
    auto node = Element("start");
    node->Add<CastleStartBtn>();
    // Lets the button start, so that it is listening before the message is sent.
    world.RunFrame(false);
    auto& bus = Qv::RDCenter::SimpleEventManager::Inst();
    bus.DispatchMsg(Qv::RDCenter::MessageType::EFFECT_GETITEM, std::any{});
    world.RunSeconds(0.15);
    // After 0.15 seconds the button is at its narrowest, nine tenths of its width.
    EXPECT_NEAR(node->LocalScale().x, 0.9f, 0.02f);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1.0f) << "only across";
    // A second arrival mid-squash starts over from the button's own size.
    bus.DispatchMsg(Qv::RDCenter::MessageType::EFFECT_GETITEM, std::any{});
    // Checked before a frame runs: the second message puts the width back to 1 at once. Starting
    // from the squashed 0.9 instead would make the button smaller with each arrival.
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
    world.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
    // Gone, the button hears no more arrivals.
    engine::DestroyNow(engine::Handle<engine::Object>(node.Get()));
    // With the button gone the message must reach nothing, and the frames after it would expose a
    // squash still running on the destroyed node.
    bus.DispatchMsg(Qv::RDCenter::MessageType::EFFECT_GETITEM, std::any{});
    world.RunFrames(2);
}

}  // namespace
