/*
 * Opens the leaderboard, daily gift and star progress panels through the real window root and
 * checks what they show and what they send. A test first puts records or table rows into the
 * shell's modules, then opens a panel by its key, runs a few frames and reads the labels, sprites
 * and active nodes. The order matters, since a panel takes its data from the modules when it
 * opens; later changes reach it through broadcasts. The tests share the fixed clock, the list of
 * sent messages and the fault counter, which must be back at zero when the fixture goes.
 */
#include <gtest/gtest.h>
#include <map>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/StringTable.h"
#include "engine/core/Broadcast.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiSystem.h"
#include "meta/events/BakedPanels.h"
#include "meta/events/DailyGiftPackPanel.h"
#include "meta/events/LeaderboardPanels.h"
#include "meta/events/StarProgressPanels.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/StartedShell.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/RecordText.h"
#include "shell/net/records/StarProgressData.h"
#include "shell/net/records/SystemUnlockData.h"
#include "shell/net/records/WebApiProtocol.h"
#include "storage/Vlt.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Tandu::Game {
namespace {

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::UIRoot;
using T = ActivityTimeType;

/// The leaderboard and star panels from the baked content over a started shell at the fixed clock, whose business
/// server records what is sent. Every event runs from 100 s before now to 100 s after; every function is open.
class BoardPanels : public StartedShell {
public:
    // The order counts: the definitions are in place before the shell starts, the modules exist
    // only after that, and the window root comes last, when clock, unlocks and event windows are
    // set.
    BoardPanels() {
        engine::ResetFaults();
        GameInfoDef::Override(std::make_shared<GameInfoDef>());
        StartShell();
        // The same id as the UserRoleId that Hundredfold gives the player's record, which is how
        // one record among the rivals belongs to the player.
        Member().Data.RoleId = "42";
        Game& game = Game::Instance();
        game.GetModule<TimeModule>()->PresentTime = kNow;
        SystemUnlockData unlocks;
        // The loop runs from 0 up to and including MainLevel, so a function numbered above
        // MainLevel would get no entry here.
        for (int id = 0; id <= static_cast<int>(SystemFunction::MainLevel); ++id)
            unlocks.SystemUnlockList.push_back({.IsUnlock = true, .SystemId = id});
        game.GetModule<SystemUnlockModule>()->SetSystemUnlockData(WriteRecordText(unlocks));
        ActivityTimeData windows;
        // As with the functions, the last type, PlayerCompetition, is included. A type numbered
        // above it would have no window in these tests.
        for (int type = 0; type <= static_cast<int>(T::PlayerCompetition); ++type)
            windows.ActivityTimeList.push_back(
                {.ActivityTimeId = static_cast<T>(type), .EndTime = kNow + 100, .StartTime = kNow - 100});
        game.GetModule<ActivityTimeModule>()->SetActivityTimeData(WriteRecordText(windows));

        baked_.emplace(world, ui);
    }
    // The windows go first, while the services and definitions they were built over still stand.
    // Faults are counted last, so those raised during the teardown fail the test as well.
    ~BoardPanels() override {
        baked_.reset();
        ShellServices::Get() = ShellServices{};
        GameInfoDef::Override(nullptr);
        EXPECT_EQ(engine::FaultCount(), 0);
    }

    // Opens the panel and gives its view, or null if the window is not there or its view is of
    // another type. The frames let the window finish opening before a test reads it.
    template <class Panel>
    Panel* Open(std::string_view key) {
        QvVista::GetOrOpenPanelUIWindow(std::string(key));
        world.RunFrames(3);
        return View<Panel>(key);
    }
    // Looks the view up without opening anything, so a null result also serves to show that a
    // panel has closed.
    template <class Panel>
    static Panel* View(std::string_view key) {
        auto* window = QvVista::GetPanelUIWindow(std::string(key));
        return window ? dynamic_cast<Panel*>(window->viewBehaviour()) : nullptr;
    }
    // The frames let the window go before a test opens the same key again; otherwise the next Open
    // could find the old one.
    void Close(std::string_view key) {
        QvVista::ClosePanelUIWindow(std::string(key));
        world.RunFrames(3);
    }
    /// Joined hundredfold standings of `rivals` rivals, with this ladder.
    void Hundredfold(int rivals, HundredfoldCollectionProgressInfo ladder) {
        auto* module = Game::Instance().GetModule<HundredfoldCollectionModule>();
        HundredfoldCollectionData data;
        data.IsStart = true;
        data.HundredfoldCollectionProgressInfo = ladder;
        data.HundredfoldCollectionRecordData.UserRoleId = 42;
        data.HundredfoldCollectionRecordData.UserName = "me";
        module->SetHundredfoldCollectionData(WriteRecordText(data));
        // Rows of an earlier call are dropped, so a test may call this several times with
        // different numbers of rivals.
        module->hundredfoldCollectionRecordListData.clear();
        // Rival i has a count of i + 1 and the player's record has none. With 3 rivals the counts
        // are 1, 2 and 3, and the player comes fourth.
        for (int i = 0; i < rivals; ++i) {
            HundredfoldCollectionRecordData rival;
            rival.UserRoleId = 1000 + i;
            rival.UserName = "rival" + std::to_string(i);
            rival.RecordTime = {1};
            rival.RecordHundredfoldCollectionCount = {i + 1};
            module->hundredfoldCollectionRecordListData.push_back(rival);
        }
        // The player's own record is part of the list, so the standings hold one row more than
        // there are rivals.
        module->hundredfoldCollectionRecordListData.push_back(data.HundredfoldCollectionRecordData);
    }
    bool Sent(std::int32_t protocol) {
        // The space closes the number, so that a protocol such as 12 does not match a line that
        // begins with 123.
        const std::string prefix = std::to_string(protocol) + " ";
        const std::vector<std::string> sent = SentSoFar();
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& s) { return s.starts_with(prefix); });
    }

    engine::UiSystem ui{world};
    engine::AnimationSystem animation{world};
    // Optional, so that it can be built after the shell has started and taken down before the
    // services are reset.
    std::optional<events::testing::BakedPanels> baked_;
};

TEST_F(BoardPanels, TheLadderClaimsWhatItClimbedBeforeItReadsMax) {
    auto* module = Game::Instance().GetModule<HundredfoldCollectionModule>();
    // The rows are added to whatever the module already holds. That is why the last level and its
    // full count are read back from the list below instead of being taken as 3 and 30.
    for (int level = 1; level <= 3; ++level) {
        auto row = std::make_shared<Conf::Hundredfold_progress>();
        row->LevelId = level;
        row->CollectedNum = 10 * level;
        row->RewardItem = std::vector<int>{1, 100 * level};
        module->hundredfoldCollection_Progress.push_back(row);
    }
    const auto& rows = module->GetHundredfoldCollectionProgressList();
    ASSERT_GE(rows.size(), 2u);
    const int last = rows.back()->LevelId;
    const int full = rows.back()->CollectedNum;
    // The bar text is compared only where no claim is expected; in the claiming case it stays
    // empty and is not looked at.
    struct Case {
        HundredfoldCollectionProgressInfo ladder;
        bool claims;
        std::string bar;
    };
    const Case cases[] = {
        // On the last level with a climb still to acknowledge: the claim goes first, never "Max".
        {{.HundredfoldCollectionProgress = full,
          .HundredfoldCollectionProgressLevel = last,
          .HundredfoldCollectionRewardProgress = 3,
          .HundredfoldCollectionRewardProgressLevel = last - 1},
         true,
         ""},
        {{.HundredfoldCollectionProgress = full, .HundredfoldCollectionProgressLevel = last}, false, "Max"},
        {{.HundredfoldCollectionProgress = 4, .HundredfoldCollectionProgressLevel = 1},
         false,
         "4/" + std::to_string(rows.front()->CollectedNum)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        // The first case sends a claim. Left in the list, it would make the later cases look as if
        // they had claimed too.
        sent.clear();
        Hundredfold(3, c.ladder);
        auto* panel = Open<HundredfoldCollectionPanel>(UIPanelName::HundredfoldCollectionPanel);
        ASSERT_TRUE(panel);
        // The claim goes out once the waiting overlay shows.
        for (int frame = 0; frame < 60 && !Sent(WebApiProtocol::DORV_GetHundredfoldCollectionProgressReward); ++frame) {
            // The loop ends early once the claim is seen. Where none is expected all 60 frames
            // run, which gives a wrongly sent claim time to turn up.
            world.RunFrames(1);
            engine::testing::DrainFor(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(Sent(WebApiProtocol::DORV_GetHundredfoldCollectionProgressReward), c.claims);
        if (!c.claims) {
            EXPECT_EQ(panel->SliderTmp->text, c.bar);
        }
        Close(UIPanelName::HundredfoldCollectionPanel);
    }
    // The count starts afresh here, so the destructor's check does not take in faults raised while
    // the cases ran.
    engine::ResetFaults();
}

TEST_F(BoardPanels, AReopenedStandingsListShowsTheRowsOfItsOwnOpening) {
    // Twelve rivals with counts 1 to 12 and the player with none make 13 rows, the player in the
    // last. The list then shrinks to 3 rows and grows to 31, so both leftover rows and a length
    // kept from the first opening would show.
    Hundredfold(12, {.HundredfoldCollectionProgressLevel = 1});
    auto* panel = Open<HundredfoldCollectionPanel>(UIPanelName::HundredfoldCollectionPanel);
    ASSERT_TRUE(panel && panel->LoopListView);
    EXPECT_EQ(panel->LoopListView->itemCount, 13);
    EXPECT_EQ(panel->OwnHundredfoldCollectionItem->curRank, 13) << "the player has the fewest";
    Close(UIPanelName::HundredfoldCollectionPanel);
    Hundredfold(2, {.HundredfoldCollectionProgressLevel = 1});
    panel = Open<HundredfoldCollectionPanel>(UIPanelName::HundredfoldCollectionPanel);
    EXPECT_EQ(panel->LoopListView->itemCount, 3);
    for (int index : panel->LoopListView->ShownIndices())
        EXPECT_LT(index, 3) << "no row of the first opening is left over";
    Close(UIPanelName::HundredfoldCollectionPanel);
    Hundredfold(30, {.HundredfoldCollectionProgressLevel = 1});
    panel = Open<HundredfoldCollectionPanel>(UIPanelName::HundredfoldCollectionPanel);
    EXPECT_EQ(panel->LoopListView->itemCount, 31) << "a longer list than the first shows all its rows";
}

TEST_F(BoardPanels, TheDaysReloadEndsTheStandingsCountdownOnceTheRunIsOver) {
    Hundredfold(3, {.HundredfoldCollectionProgress = 1, .HundredfoldCollectionProgressLevel = 1});
    auto* panel = Open<HundredfoldCollectionPanel>(UIPanelName::HundredfoldCollectionPanel);
    ASSERT_TRUE(panel);
    const std::string finished = engine::StringTable::Get().Text("EventFinish");
    // Guards the last check: the label must not read as finished while the event still runs.
    EXPECT_NE(panel->TimeTmp->text, finished);
    // The window closes 100 s after kNow, so 200 s is past its end.
    Game::Instance().GetModule<TimeModule>()->PresentTime = kNow + 200;
    engine::Broadcast::Send("ZeroPointTimeRefresh");
    EXPECT_EQ(panel->HundredfoldCollectionState, 3) << "joined, and the window has closed";
    // The reload changes only what is checked above, the state. The label is checked after the
    // next tick of the second, which is what rewrites it.
    engine::Broadcast::Send("MN_SecondTIME_REFRESH");
    EXPECT_EQ(panel->TimeTmp->text, finished);
}

TEST_F(BoardPanels, EachDayOfTheGiftStandsOnTheCardOfItsStyleAndOnlyADueDayCanBeClaimed) {
    auto* gifts = Game::Instance().GetModule<DailyGiftPackModule>();
    // Day 1 claimed, day 2 due, day 6 still to come, and the big day claimed.
    gifts->SetDailyGiftPackData(WriteRecordText(DailyGiftPackData{.DayStateLsit = {2, 1, 0, 0, 0, 0, 2}}));
    auto* panel = Open<DailyGiftPackPanel>(UIPanelName::DailyGiftPackPanel);
    ASSERT_TRUE(panel);
    // The record has seven states but there are six cards: the seventh state is the big day, which
    // has no card in this list.
    ASSERT_EQ(panel->DailyGiftPackItemBg.size(), 6u);
    const std::string card = "events/dailyGift_bg";
    // Claimed days take the claimed card whatever their place; days 1 and 6 stand out while unclaimed.
    const std::vector<std::string> styles = {card + "3", card + "1", card + "1", card + "1", card + "1", card + "2"};
    // Days count from 0 here, so index 0 is day 1. It alone among the six is claimed, and so it
    // alone carries the sign.
    for (std::size_t day = 0; day < styles.size(); ++day) {
        EXPECT_EQ(panel->DailyGiftPackItemBg[day]->sprite, styles[day]) << day;
        EXPECT_EQ(panel->SiginSign[day]->ActiveSelf(), day == 0) << day;
    }
    // An index from 0 as well: 1 stands for day 2, the one whose state is 1, due.
    EXPECT_EQ(panel->curSiginDay, 1);
    EXPECT_TRUE(panel->GetBtn->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->GetTipTmp->ActiveSelf());
    Close(UIPanelName::DailyGiftPackPanel);

    // With days 1 and 2 claimed and the rest at 0, no state is 1. The button gives way to the tip,
    // and the card of day 2 changes from the plain style to the claimed one.
    gifts->SetDailyGiftPackData(WriteRecordText(DailyGiftPackData{.DayStateLsit = {2, 2, 0, 0, 0, 0, 0}}));
    panel = Open<DailyGiftPackPanel>(UIPanelName::DailyGiftPackPanel);
    EXPECT_EQ(panel->curSiginDay, -1) << "nothing is due";
    EXPECT_FALSE(panel->GetBtn->GetNode().ActiveSelf());
    EXPECT_TRUE(panel->GetTipTmp->ActiveSelf());
    EXPECT_EQ(panel->DailyGiftPackItemBg[1]->sprite, card + "3");
    Close(UIPanelName::DailyGiftPackPanel);
}

TEST_F(BoardPanels, RanksShowMedalsPlatesOrDigits) {
    Hundredfold(11, {.HundredfoldCollectionProgressLevel = 1});
    auto* panel = Open<HundredfoldCollectionPanel>(UIPanelName::HundredfoldCollectionPanel);
    ASSERT_TRUE(panel);
    // The player's row is filled by hand with each rank in turn, so the standings behind the panel
    // do not matter here.
    auto* row = panel->OwnHundredfoldCollectionItem.Get();
    struct Case {
        int rank;
        bool medal;
        bool plate;
        std::string digits;
    };
    // The ranks stand at the edges of the three ranges: medals from 1 to 3 without digits, a plate
    // with digits from 4 to 9, and digits alone from 10.
    for (const Case& c : {Case{1, true, true, ""}, Case{3, true, true, ""}, Case{4, false, true, "4"},
                          Case{9, false, true, "9"}, Case{10, false, false, "10"}}) {
        SCOPED_TRACE(c.rank);
        row->SetHundredfoldCollectionItem(
            c.rank, ShowHundredfoldCollectionData{.HundredfoldCollectionCount = 100 + c.rank, .UserName = "x"});
        EXPECT_EQ(row->RankIcon->GetNode().ActiveSelf(), c.medal);
        EXPECT_EQ(row->RankBox->GetNode().ActiveSelf(), c.plate);
        EXPECT_EQ(row->RankTmp->text, c.digits);
        ASSERT_TRUE(row->HundredfoldCollectionTmp) << "the row's count label is bound from its template";
        // The count is 100 more than the rank, so a label bound to the wrong field would show a
        // different number.
        EXPECT_EQ(row->HundredfoldCollectionTmp->text, std::to_string(100 + c.rank));
    }
}

TEST_F(BoardPanels, TheOlderRankRowFillsAndLooksUpItsChestAsTheFlowerRowDoes) {
    auto* flowers = Game::Instance().GetModule<FlowerRankModule>();
    auto row = std::make_shared<Conf::Flower_leaderboard>();
    row->ID = 2;
    row->RewardItem = std::vector<int>{1003, 1};
    // The board is replaced by a single row for rank 2, so the chest's contents can come only from
    // the reward set here.
    flowers->flower_Leaderboards = {row};
    // The row is put together by hand with just the two labels that this test reads, not taken
    // from a panel's template.
    auto node = engine::Node::Create("rankRow");
    auto& item = node->Add<RankItem>();
    item.RankTmp = engine::Handle<engine::Text>(&engine::Node::Create("rank", node)->Add<engine::Text>());
    item.FlowerCountTmp = engine::Handle<engine::Text>(&engine::Node::Create("count", node)->Add<engine::Text>());
    item.InitItem("items/");
    item.SetFlowerRankItemData(12, ShowFlowerRankData{.FlowerCount = 7, .UserName = "z"});
    EXPECT_EQ(node->Name(), "12");
    EXPECT_EQ(item.RankTmp->text, "12");
    EXPECT_EQ(item.FlowerCountTmp->text, "7");
    // Its chest shows what the flower board gives its rank.
    item.SetFlowerRankItemData(2, ShowFlowerRankData{.FlowerCount = 9, .UserName = "z"});
    // The chest is looked up by the rank the row was last given. It was filled anew with rank 2
    // because the board has no row for 12.
    item.LookRankBoxReward();
    world.RunFrames(3);
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::RankBoxRewardPanel));
    ASSERT_TRUE(window);
    // The chest panel gets its contents as the window's user data, a pair of the items and a
    // position; the test needs only the items not to be empty.
    const auto* record = window->GetUserData("_", false);
    ASSERT_TRUE(record);
    const auto contents = record->GetUserObject<std::pair<ItemList, glm::vec3>>();
    EXPECT_FALSE(contents.first.empty());
    Close(UIPanelName::RankBoxRewardPanel);
    // The node was created by this test outside the panels, so closing the window does not remove
    // it.
    engine::Destroy(engine::Handle<engine::Object>(node.Get()));
}

TEST_F(BoardPanels, AStandingsRowShowsItsPlayersAvatarInItsFrame) {
    // An avatar is drawn only if its sprite is known. These three are registered so that the one
    // with no picture, avatar 0 below, stands apart from them.
    for (const char* drawn : {"items/item_5003", "items/item_6001", "items/item_6002"})
        ui.Sprites().Register(drawn, {.pixelSize = {64, 64}});
    Hundredfold(3, {.HundredfoldCollectionProgressLevel = 1});
    auto* panel = Open<HundredfoldCollectionPanel>(UIPanelName::HundredfoldCollectionPanel);
    ASSERT_TRUE(panel);
    auto* row = panel->OwnHundredfoldCollectionItem.Get();
    ASSERT_TRUE(row && row->RankAvatar && row->RankAvatarBox) << "the row's avatar images are bound from its template";
    row->SetHundredfoldCollectionItem(
        4, ShowHundredfoldCollectionData{.RoleAvatar = 5003, .RoleAvatarBoxs = 6002, .UserName = "x"});
    EXPECT_EQ(row->RankAvatar->sprite, "items/item_5003");
    EXPECT_EQ(row->RankAvatarBox->sprite, "items/item_6002");
    EXPECT_TRUE(row->RankAvatar->GetNode().ActiveSelf());
    // A rival whose avatar has no picture shows none rather than the row's previous player.
    row->SetHundredfoldCollectionItem(
        5, ShowHundredfoldCollectionData{.RoleAvatar = 0, .RoleAvatarBoxs = 6001, .UserName = "y"});
    EXPECT_FALSE(row->RankAvatar->GetNode().ActiveSelf());
    // The frame moves from 6002 to 6001, which shows that the row was really filled again and did
    // not just lose its avatar.
    EXPECT_EQ(row->RankAvatarBox->sprite, "items/item_6001");
    Close(UIPanelName::HundredfoldCollectionPanel);
}
TEST_F(BoardPanels, TheGuidedStarPopUpKeepsItsCloseButtonAndItsCloseMovesTheShowOn) {
    // The guide's step is kept in the store as text. Opening the pop-up at 2 moves it to 3,
    // opening the ladder at 3 moves it to 4, and the end of the guide is 5.
    Kvt::Vlt::SetString(stars::kGuideKey, "2");
    int steps = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns.
    const auto listener = engine::Broadcast::Listen<>("MN_VictoryShow_NextStep", [&steps] { ++steps; });
    auto* start = Open<StarProgressStartPanel>(UIPanelName::StarProgressStartPanel);
    ASSERT_TRUE(start);
    EXPECT_EQ(stars::GuideStep(), "3");
    EXPECT_TRUE(start->CloseBtn->GetNode().ActiveSelf());
    start->CloseBtn->RunClickCallBack();
    world.RunFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(View<StarProgressStartPanel>(UIPanelName::StarProgressStartPanel));

    // The ladder opened in the guide shows its first milestone empty and moves the show on; a guided show that ends
    // early ends the guide and closes the ladder.
    Kvt::Vlt::SetString(stars::kGuideKey, "3");
    auto* ladder = Open<StarProgressPanel>(UIPanelName::StarProgressPanel);
    ASSERT_TRUE(ladder);
    EXPECT_EQ(stars::GuideStep(), "4");
    EXPECT_EQ(steps, 2);
    // Only the part before the slash is checked, as the milestone's size comes from the table and
    // not from this test.
    EXPECT_EQ(ladder->ProgressTmp->text.substr(0, 2), "0/");
    stars::FinishGuide();
    world.RunFrames(3);
    EXPECT_EQ(stars::GuideStep(), "5");
    EXPECT_FALSE(View<StarProgressPanel>(UIPanelName::StarProgressPanel));
    engine::Broadcast::Remove("MN_VictoryShow_NextStep", listener);
}

TEST_F(BoardPanels, AGuideStepBeyondTheGuideAnswersThatItHadNothingToPlay) {
    // Opening the ladder at step 3 starts its guided show, as in the test before this one.
    Kvt::Vlt::SetString(stars::kGuideKey, "3");
    auto* ladder = Open<StarProgressPanel>(UIPanelName::StarProgressPanel);
    ASSERT_TRUE(ladder);
    EXPECT_TRUE(ladder->PlayGuideTween2()) << "the first fills milestone 0";
    // Gives the first tween a second's worth of frames to play out before the next step is asked
    // for.
    world.RunFrames(60);
    EXPECT_TRUE(ladder->PlayGuideTween2()) << "the second ends the guide";
    world.RunFrames(3);
    EXPECT_EQ(stars::GuideStep(), "5");
    // The guide is over in the store, so this ladder opens as an ordinary one. guideIndex is then
    // moved on by hand, and the step finds nothing left to play.
    Kvt::Vlt::SetString(stars::kGuideKey, "5");
    ladder = Open<StarProgressPanel>(UIPanelName::StarProgressPanel);
    ladder->guideIndex = 1;
    EXPECT_FALSE(ladder->PlayGuideTween2()) << "a surplus step lets the show go on";
}

TEST_F(BoardPanels, EachMilestoneLettersAndFadesByWhetherItIsPassedCurrentOrAhead) {
    ui.Sprites().Register("big_item/big_item_1", {.pixelSize = {96, 96}});
    // At step 5 the guide has ended, so the ladder shows the player's real standing and not the
    // guide's empty first milestone.
    Kvt::Vlt::SetString(stars::kGuideKey, "5");
    auto* module = Game::Instance().GetModule<StarProgressModule>();
    // Cleared first, so that the ladder has exactly the three milestones made here and their names
    // are known.
    module->starProgressJson.clear();
    for (int level = 1; level <= 3; ++level) {
        auto row = std::make_shared<Conf::Star_progress>();
        row->LevelId = level;
        row->CollectedNum = 10 * level;
        row->RewardItem = std::vector<int>{1, 5};
        module->starProgressJson.push_back(row);
    }
    // StarLevel is the last milestone passed, so 1 puts the player at milestone 2 with none of its
    // stars collected.
    module->SetStarProgressData(WriteRecordText(StarProgressData{.StarCount = 0, .StarLevel = 1}));
    auto* ladder = Open<StarProgressPanel>(UIPanelName::StarProgressPanel);
    ASSERT_TRUE(ladder);
    world.RunFrames(3);
    std::map<std::string, StarProgressItem*> items;
    // Rows are keyed by their node's name, which is the level. Nodes that are not active in the
    // tree are left out, as they are not shown.
    for (auto* item : ladder->GetNode().FindAllInChildren<StarProgressItem>())
        if (item->GetNode().ActiveInTree()) items[item->GetNode().Name()] = item;
    // style is the index of both the number's gradient and its outline: 0 for passed and current,
    // 1 for ahead. Passed and current are told apart by the fade to 0.8 and by the background.
    struct Case {
        std::string level;
        int style;
        float alpha;
        std::string bg;
    };
    // Standing at milestone 2: the first is passed, the second current, the third ahead.
    for (const Case& c :
         {Case{"1", 0, 0.8f, "events/starprogress_item_bg1"}, Case{"2", 0, 1.0f, "events/starprogress_item_b2"},
          Case{"3", 1, 1.0f, "events/starprogress_item_bg1"}}) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(items.count(c.level));
        const auto& item = *items[c.level];
        ASSERT_EQ(item.TmpColorGradient.size(), 2u);
        EXPECT_EQ(item.LevelTmp->fillTop, item.TmpColorGradient[c.style].top);
        EXPECT_EQ(item.LevelTmp->outlineColour, item.TmpMaterial[c.style]);
        EXPECT_FLOAT_EQ(item.OpaqueImage.at(0)->colour.a, c.alpha);
        EXPECT_EQ(item.Bg->sprite, c.bg);
        EXPECT_EQ(item.atlas, ladder->SpriteAtlas);
    }
    // If the two gradients were equal, the style checks above would hold for either index and
    // prove nothing.
    EXPECT_NE(items["2"]->TmpColorGradient[0].top, items["2"]->TmpColorGradient[1].top)
        << "the current and passed numbers stand out from those ahead";
    // A milestone still to come shows its reward's big picture at the picture's own size.
    const auto& ahead = *items["3"];
    // The reward {1, 5} is item 1, five times: the id picks the picture and the count gives the
    // text +5.
    EXPECT_EQ(ahead.ItemCountIcon->sprite, "big_item/big_item_1");
    EXPECT_EQ(ahead.CountTmp->text, "+5");
    EXPECT_EQ(ahead.ItemCountIcon->GetNode().Find<engine::UiRect>()->sizeDelta, glm::vec2(96, 96));
}

}  // namespace
}  // namespace Tandu::Game
