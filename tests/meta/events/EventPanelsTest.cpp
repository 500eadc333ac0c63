/*
 * Runs the treasure climb, the race and their start panel against a business server that stays
 * silent unless a test queues a reply. Data goes in through the modules as record text, the panel
 * is opened by its key, and the tests then follow it by frames, sent messages and broadcasts. What
 * a panel plays depends on what its module remembers from the record before, so the number and
 * order of the Set calls are part of each test's setup. Faults are counted from the end of the
 * constructor to the start of the destructor.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/config/ConfigManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/StringTable.h"
#include "engine/core/Broadcast.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiSystem.h"
#include "meta/events/ActivityStartPanel.h"
#include "meta/events/BakedPanels.h"
#include "meta/events/HundredTreasurePanels.h"
#include "meta/events/PlayerCompetitionPanel.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/StartedShell.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/HundredTreasureData.h"
#include "shell/net/records/PlayerCompetitionData.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace {

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::UIRoot;
using Qv::RDCenter::Vista::UIWindow;
using namespace Tandu::Game;
using T = ActivityTimeType;

// The last stone and the size of the field are written into the config by the fixture, so texts
// such as 7/7 and 100/100 follow from these two numbers.
constexpr int kLastPlatform = 7;
constexpr int kField = 100;

/// The treasure and race panels from the baked content in a started shell, over a business server that records
/// what is sent and answers nothing unless told. Both events run from 100 s before now to a day after.
class EventPanels : public StartedShell {
protected:
    EventPanels() {
        GameInfoDef::Override(std::make_shared<GameInfoDef>());
        ConfigManager& config = ConfigManager::Instance();
        // Set before the shell starts, so that the modules find these limits from their first use
        // on.
        config.HundredTreasureMaxLevel = kLastPlatform;
        config.HundredTreasureMaxCount = kField;
        StartShell();
        Member().Data.RoleId = "42";
        Game& game = Game::Instance();
        game.GetModule<TimeModule>()->PresentTime = kNow;
        ActivityTimeData windows;
        for (T type : {T::HundredTreasure, T::PlayerCompetition})
            windows.ActivityTimeList.push_back(
                {.ActivityTimeId = type, .EndTime = kNow + 86400, .StartTime = kNow - 100});
        game.GetModule<ActivityTimeModule>()->SetActivityTimeData(WriteRecordText(windows));
        treasure = game.GetModule<HundredTreasureModule>();
        race = game.GetModule<PlayerCompetitionModule>();

        baked_.emplace(world, ui);
        // Comes last, so that only faults raised by the test itself are counted, not those of the
        // setup.
        engine::ResetFaults();
    }
    ~EventPanels() override {
        // Checked before the teardown starts, so that faults raised while things are taken down do
        // not count.
        EXPECT_EQ(engine::FaultCount(), 0);
        baked_.reset();
        ShellServices::Get() = ShellServices{};
        GameInfoDef::Override(nullptr);
    }

    static HundredTreasureData Treasure(int level, int survivors, bool joined, std::string reward = {}) {
        HundredTreasureData data;
        data.CurLevel = level;
        data.ResidualNumber = survivors;
        data.IsStart = joined;
        data.ActivityReward = std::move(reward);
        // Fourteen rivals, who with the player make the 15 figures that the climb shows. Their
        // avatars run from 5001 to 5006 and then start over.
        for (int i = 0; i < 14; ++i) data.HundredTreasureAIList.push_back({.Avatar = 5001 + i % 6, .AvatarBox = 6001});
        return data;
    }
    template <class Panel>
    Panel* Open(std::string_view key) {
        QvVista::GetOrOpenPanelUIWindow(std::string(key));
        world.RunFrames(3);
        UIWindow* window = QvVista::GetPanelUIWindow(std::string(key));
        return window ? dynamic_cast<Panel*>(window->viewBehaviour()) : nullptr;
    }
    /// Runs frames, letting replies in, until `done` or five seconds of frames have passed.
    bool RunUntil(const std::function<bool()>& done) {
        // At 60 frames a second, 300 frames make the five seconds. Each frame also waits a few
        // real milliseconds, as replies do not arrive by frames.
        for (int frame = 0; frame < 5 * 60 && !done(); ++frame) {
            world.RunFrames(1);
            engine::testing::DrainUntil(done, std::chrono::milliseconds(5));
        }
        // Asked once more, so a wait that ran out gives false and one whose condition came true in
        // the last frame still gives true.
        return done();
    }
    bool Sent(int protocol) {
        // The number is matched with the space after it, so a longer number with the same
        // beginning does not count.
        for (const std::string& line : SentSoFar())
            if (line.rfind(std::to_string(protocol) + " ", 0) == 0) return true;
        return false;
    }

    engine::UiSystem ui{world};
    engine::AnimationSystem animation{world};
    HundredTreasureModule* treasure = nullptr;
    PlayerCompetitionModule* race = nullptr;
    std::optional<events::testing::BakedPanels> baked_;
};

TEST_F(EventPanels, AWaitingTreasureIsClaimedByTheClimbWhenItOpens) {
    // The step to the last stone was seen before, but its claim failed: the treasure still waits.
    treasure->SetHundredTreasureData(WriteRecordText(Treasure(kLastPlatform, 3, false, "333")));
    // A single record leaves no earlier number to step from, and 0 stands for no step to play. The
    // climb therefore goes straight to the claim.
    ASSERT_EQ(treasure->GetHundredTreasureOldResidualNumber(), 0);
    auto* climb = Open<HundredTreasurePanel>(UIPanelName::HundredTreasurePanel);
    ASSERT_NE(climb, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Sent(3252); })) << "the claim is sent as the climb opens";
    EXPECT_FALSE(climb->Playing());
    EXPECT_EQ(climb->Survivors().size(), 15u) << "the winners stand on the last stone";
    EXPECT_EQ(climb->LevelTmp->text, "7/7");
    // The waiting overlay goes once the claim has ended. The panel is looked at only then, since
    // before that the claim could still close it.
    RunUntil([&] { return QvVista::GetPanelUIWindow("waittingPanel") == nullptr; });
    EXPECT_NE(QvVista::GetPanelUIWindow(std::string(UIPanelName::HundredTreasurePanel)), nullptr)
        << "a failed claim leaves the climb open";
}

TEST_F(EventPanels, AStepFromTheBottomStonePlaysFromItAndCountsDown) {
    // Two records in a row make a step: the first leaves 100 as the old number and the second
    // brings 90, so the climb has a drop of ten to play.
    treasure->SetHundredTreasureData(WriteRecordText(Treasure(0, kField, true)));
    treasure->SetHundredTreasureData(WriteRecordText(Treasure(0, 90, true)));
    ASSERT_EQ(treasure->GetHundredTreasureOldResidualNumber(), kField);
    auto* climb = Open<HundredTreasurePanel>(UIPanelName::HundredTreasurePanel);
    ASSERT_NE(climb, nullptr);
    EXPECT_TRUE(climb->Playing());
    // The 15 figures stand for the whole field: 12 stay and 3 fall, although the numbers drop from
    // 100 to 90.
    EXPECT_EQ(climb->Survivors().size(), 12u);
    EXPECT_EQ(climb->Fallers().size(), 3u);
    // While the step plays, the label still starts from the old number; the new one is read after
    // the four seconds of frames below.
    EXPECT_EQ(climb->RemainingPeopleTmp->text, "100/100");
    world.RunFrames(4 * 60);
    EXPECT_FALSE(climb->Playing());
    EXPECT_EQ(climb->RemainingPeopleTmp->text, "90/100");
    EXPECT_FALSE(Sent(3252)) << "nothing to claim below the last stone";
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::HundredTreasurePanel));
    world.RunFrames(2);
    // Closing the panel clears the old number, so opening it again would not repeat the step.
    EXPECT_EQ(treasure->GetHundredTreasureOldResidualNumber(), 0) << "the step plays once";
}

TEST_F(EventPanels, TheDaysReloadEndsAnOpenPanelsCountdownOnceItsEventIsOver) {
    treasure->SetHundredTreasureData(WriteRecordText(Treasure(2, 60, true)));
    PlayerCompetitionData joined;
    joined.IsStart = true;
    joined.StartActivityTime = kNow - 50;
    joined.PlayerCompetitionRecordData.UserRoleId = 42;
    race->SetPlayerCompetitionData(WriteRecordText(joined));
    auto* climb = Open<HundredTreasurePanel>(UIPanelName::HundredTreasurePanel);
    auto* racing = Open<PlayerCompetitionPanel>(UIPanelName::PlayerCompetitionPanel);
    ASSERT_TRUE(climb && racing);
    const std::string finished = engine::StringTable::Get().Text("EventFinish");
    // The countdowns are written on the tick of the second, so one is sent before they are read.
    // The clock stands still at kNow, which leaves exactly the 86400 s up to the windows' end.
    engine::Broadcast::Send("MN_SecondTIME_REFRESH");
    for (engine::Text* countdown : {climb->TimeTmp.Get(), racing->TimeTmp.Get()})
        EXPECT_EQ(countdown->text, TimeModule::FormatRemainingTime(86400));
    // Past the windows' end the reload finds both runs over: the modules move on, and the panels say so.
    Game::Instance().GetModule<TimeModule>()->PresentTime = kNow + 86400 + 10;
    engine::Broadcast::Send("ZeroPointTimeRefresh");
    // 3 is the state of a player who joined an event that is now over. The reload sets it; the
    // labels are read after another tick.
    EXPECT_EQ(climb->hundredTreasureState, 3);
    engine::Broadcast::Send("MN_SecondTIME_REFRESH");
    for (engine::Text* countdown : {climb->TimeTmp.Get(), racing->TimeTmp.Get()})
        EXPECT_EQ(countdown->text, finished) << "no countdown after the end";
}

TEST_F(EventPanels, TheRaceRuleTipClosesFromItsButtonOncePerOpening) {
    // Nothing in the menus opens the tip; by its key it opens and closes like any panel.
    for (int opening = 0; opening < 2; ++opening) {
        auto* tip = Open<PlayerCompetitionTip>(UIPanelName::playerCompetitionTip);
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(tip->CloseBtn);
        // The second round shows that the button still closes the tip when the panel has been
        // opened before.
        tip->CloseBtn->RunClickCallBack();
        world.RunFrames(3);
        EXPECT_EQ(QvVista::GetPanelUIWindow(std::string(UIPanelName::playerCompetitionTip)), nullptr);
    }
}

TEST_F(EventPanels, ARaceJoinSpinsWhileItWaitsAndOneWhoseRivalsCannotBeFetchedOpensNothing) {
    race->SetPlayerCompetitionData(WriteRecordText(PlayerCompetitionData{}));
    // State 2 is an event that runs and has not been joined, the state in which the start panel
    // offers the join.
    ASSERT_EQ(race->GetPlayerCompetitionState(), 2);
    auto* start = Open<ActivityStartPanel>(UIPanelName::ActivityStartPanel);
    ASSERT_NE(start, nullptr);
    // The start panel serves more than one event, so it has to be told which one before its button
    // is used.
    start->RankCheck(T::PlayerCompetition);
    PlayerCompetitionData joined;
    joined.IsStart = true;
    // One reply is queued, for the join. The request that follows it for the rivals gets none, and
    // this is how the test reaches the failure.
    replies = {R"({"Code":0,"Msg":"","PlayerCompetitionData":")" + WriteRecordText(joined) + R"("})"};
    start->StartBtn->RunClickCallBack();
    // Checked before a frame has run: the click itself must swap the button for the spinner, so a
    // second tap finds nothing to press.
    EXPECT_TRUE(start->LoadingImage->GetNode().ActiveSelf());
    EXPECT_FALSE(start->StartBtn->GetNode().ActiveSelf());
    world.RunFrames(1);
    const glm::quat turned = start->LoadingImage->GetNode().LocalRotation();
    world.RunFrames(1);
    EXPECT_NE(start->LoadingImage->GetNode().LocalRotation(), turned) << "the spinner turns while the join waits";
    // The join goes through; the rivals' details find no server.
    ASSERT_TRUE(RunUntil([&] { return Sent(3451) && QvVista::GetPanelUIWindow("waittingPanel") == nullptr; }));
    world.RunFrames(30);
    // The rivals are asked for only after the join was answered, so this line shows that the join
    // itself went through.
    EXPECT_TRUE(Sent(3453));
    EXPECT_EQ(QvVista::GetPanelUIWindow(std::string(UIPanelName::PlayerCompetitionPanel)), nullptr);
    // A failed join gives the start button back, to try again.
    EXPECT_FALSE(start->LoadingImage->GetNode().ActiveSelf());
    EXPECT_TRUE(start->StartBtn->GetNode().ActiveSelf());
}

TEST_F(EventPanels, ARaceRewardThatWaitsIsOfferedWhileNoCartMoves) {
    PlayerCompetitionData data;
    data.IsStart = true;
    // A reward waits from the start, so the panel has to offer it without a race being run first.
    data.ActivityReward = "1";
    data.StartActivityTime = kNow - 50;
    data.PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount = 10;
    data.PlayerCompetitionRecordData.UserRoleId = 42;
    race->SetPlayerCompetitionData(WriteRecordText(data));
    // Shown before with nothing left to play, as after a restart.
    race->animactionState = PlayerCompetitionModule::kNothing;
    auto* panel = Open<PlayerCompetitionPanel>(UIPanelName::PlayerCompetitionPanel);
    ASSERT_NE(panel, nullptr);
    // No cart is on the move, which is what allows the reward to be offered at once.
    EXPECT_EQ(panel->playerTweenCount, 0);
    EXPECT_TRUE(panel->RewardBtnRectTransform->ActiveSelf());
    EXPECT_TRUE(panel->RewardBtn->GetNode().ActiveInTree()) << "the reward button is there to tap";
    // Opening the panel moved the state on from kNothing, so the second opening below starts from
    // a different state and must still offer the reward.
    EXPECT_EQ(std::get<0>(race->GetPlayerCompetitionInfo()), PlayerCompetitionModule::kRewardShown);
    // Reopened, the reward is offered again at once.
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::PlayerCompetitionPanel));
    world.RunFrames(2);
    panel = Open<PlayerCompetitionPanel>(UIPanelName::PlayerCompetitionPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->RewardBtn->GetNode().ActiveInTree());
}

}  // namespace
