/*
 * Plays the reward show step by step over a started game and checks what flies, where it lands and
 * when the next step begins. A test fills the item module's show data and step order, opens the
 * show panel, then advances the world by frames and reads the panel's cells. The queues built here
 * end with a Reward step, so the appearance of RewardPanel marks the moment the step before it, or
 * the opening wait, is over. Data and order sit in a module of the one game instance, so they have
 * to be set before the panel opens.
 */
#include <gtest/gtest.h>

#include <memory>

#include <set>

#include "MenuRoot.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "level/ui/daeMainPanel.h"
#include "meta/cards/CardPanels.h"
#include "meta/menu/MainPanel.h"
#include "meta/menu/TopPanel.h"
#include "meta/menu/rewards/VictoryShowPanel.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/NoServerRoads.h"
#include "shell/ShellServices.h"
#include "shell/modules/CodexModule.h"
#include "shell/modules/ItemModule.h"

namespace {

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::ModelOrderType;

/// The reward show from its template over the started shell without a server, with the main menu's bars open.
class RewardShowSteps : public menu::testing::MenuRoot {
protected:
    void SetUp() override {
        MenuRoot::SetUp();
        tandu::testing::NoServerRoads();
        Tandu::Game::GameInfoDef::Override(std::make_shared<Tandu::Game::GameInfoDef>());
        // The modules read the tables as they start: the cards and the kinds of the items.
        ConfigManager& config = ConfigManager::Instance();
        // Loading moves on with the world's frames, so they are run one at a time until loadDone
        // is set. After 600 frames, ten seconds at 60 a second, the assertion below fails instead
        // of the test hanging, and the test body is then skipped.
        for (int frame = 0; frame < kLoadFrames && !config.loadDone; ++frame) world.RunFrames(1);
        ASSERT_TRUE(config.loadDone);
        Tandu::Game::Game::Instance().Startup();
        // The module can be fetched only once Startup has run. This is a bare pointer that the
        // fixture does not own, so it must not be used after DestroySelf in TearDown.
        items = Tandu::Game::Game::Instance().GetModule<Tandu::Game::ItemModule>();
        OpenBars();
        Seconds(0.1f);
    }
    // The services, the game and the overridden info are process-wide, so each is put back before
    // the next test. This also runs when the assertion in SetUp has failed.
    void TearDown() override {
        Tandu::Game::ShellServices::Get() = Tandu::Game::ShellServices{};
        Tandu::Game::Game::Instance().DestroySelf();
        Tandu::Game::GameInfoDef::Override(nullptr);
        MenuRoot::TearDown();
    }
    static constexpr int kLoadFrames = 600;
    // Turns seconds into frames at 60 a second, so 0.3 runs 18 frames. The cast drops any
    // fraction: 0.01 would run none.
    void Seconds(float seconds) { world.RunFrames(static_cast<int>(seconds * 60)); }
    victoryShowPanel* Show() { return ViewOf<victoryShowPanel>("victoryShowPanel"); }
    static Tandu::Game::ItemRef Item(int id, int count) {
        // Designated initialisers must keep the order in which the struct declares its fields, so
        // ItemCount stays ahead of ItemId.
        return std::make_shared<ItemData>(ItemData{.ItemCount = count, .ItemId = id});
    }
    /// A reward list after the steps under test, so that the show stays open behind it.
    void QueueAndOpen(std::vector<ModelOrderType> steps) {
        // The show needs its data and order before it opens, so a test sets its own cards, stars
        // or points before calling this. {Star} becomes Star, Reward; an empty list leaves Reward
        // alone. Two frames have already passed when this returns, which counts towards the
        // timings in the tests.
        items->GetReturnMainShowData().RewardData = {Item(4, 1)};
        steps.push_back(ModelOrderType::Reward);
        items->GetReturnMainShowOrder() = std::move(steps);
        QvVista::GetOrOpenPanelUIWindow("victoryShowPanel");
        world.RunFrames(2);
    }
    /// A picture the registry knows, at its own size; the test root loads no atlas.
    static void Picture(const std::string& name, glm::vec2 size) {
        engine::SpriteInfo info;
        info.pixelSize = size;
        engine::UiSystem::Current()->Sprites().Register(name, info);
    }
    static int Flying(const std::vector<VictoryShowCardItem>& cells) {
        int flying = 0;
        // A cell whose CardObj is not set counts as not flying; otherwise the bool adds 0 or 1.
        for (const auto& cell : cells) flying += cell.CardObj && cell.CardObj->ActiveSelf();
        return flying;
    }

    // Base classes are built before members, so the inherited world is ready when this takes it,
    // and this is destroyed before the base.
    engine::AnimationSystem animation{world};
    Tandu::Game::ItemModule* items = nullptr;
};

TEST_F(RewardShowSteps, CardsBeyondTheCellsStayBehindAndTheShowGoesOnWhenTheLastHasLanded) {
    std::vector<int> cards;
    // Seventeen cards, 1201 to 1217, are two more than the fifteen that fly.
    for (int id = 1201; id < 1201 + 17; ++id) cards.push_back(id);
    cards[1] = 999999;  // unknown to the tables: it flies face down
    items->GetReturnMainShowData().ModelFlyCardList = cards;
    QueueAndOpen({ModelOrderType::LevelCard});
    ASSERT_NE(Show(), nullptr);
    const auto& cells = Show()->VictoryShowCard->cardShowList;
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(VictoryShowCard::kCells));
    // Fifteen take off 0.1 s apart, and the next step starts 1.7 s after the last.
    std::set<const engine::Node*> flown;
    // A card is active only during its flight, so the cells are sampled after each frame. The set
    // keeps each node once however many frames it is seen in, while this holds the highest number
    // in the air at one time.
    int most = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        world.RunFrames(1);
        for (const auto& cell : cells)
            if (cell.CardObj->ActiveSelf()) flown.insert(cell.CardObj.Get());
        most = std::max(most, Flying(cells));
    }
    EXPECT_EQ(flown.size(), cells.size()) << "every cell flies, and no more";
    EXPECT_LE(most, VictoryShowCard::kCells);
    EXPECT_EQ(cells[0].CardNameTmp->key, "Card_1201_Name") << "the name follows the language";
    EXPECT_EQ(cells[0].CardIcon->sprite, "cards/card_icon_1034") << "the duck, by its model id";
    // The second cell carries the unknown id 999999, so its sprite is the face-down one.
    EXPECT_EQ(cells[1].CardBg->sprite, "cards/bg_0");
    // The name is outlined in its quality's entry of the step's list.
    const auto& step = *Show()->VictoryShowCard;
    const auto* codex = Tandu::Cards::Codex();
    ASSERT_TRUE(codex && codex->GetCardDicJson().count(1201));
    const int quality = codex->GetCardDicJson().at(1201)->Quality;
    // Quality counts from 1 and the list from 0, so quality 3 reads entry 2. Both ends are
    // asserted before the list is indexed.
    ASSERT_GE(quality, 1);
    ASSERT_LE(quality, static_cast<int>(step.TmpMaterial.size()));
    EXPECT_EQ(cells[0].CardNameTmp->outlineColour, step.TmpMaterial[static_cast<std::size_t>(quality - 1)]);
    EXPECT_EQ(step.tweenSequenceList.size(), cells.size()) << "each flight is kept until the reset";
    EXPECT_EQ(QvVista::GetPanelUIWindow("RewardPanel"), nullptr) << "the cards' step still plays";
    // The fifteenth card starts at 1.4 s, so the next step is due at 3.1 s. The two opening frames
    // and the 3 s loop stop at about 3.03 s, just short of it; these 0.3 s reach 3.33 s.
    Seconds(0.3f);
    EXPECT_NE(QvVista::GetPanelUIWindow("RewardPanel"), nullptr);
    EXPECT_EQ(Flying(cells), 0) << "all have landed";
    // The reset is due 0.7 s after 3.1 s, at 3.8 s, and this brings the time to about 4.03 s.
    Seconds(0.7f);
    EXPECT_TRUE(step.tweenSequenceList.empty()) << "the reset, 0.7 s into the next step, let go of the flights";
}

TEST_F(RewardShowSteps, OneStarFliesWhateverTheCountAndTheNextStepStartsAsItLands) {
    items->GetReturnMainShowData().StarCount = 3;
    QueueAndOpen({ModelOrderType::Star});
    ASSERT_NE(Show(), nullptr);
    VictoryShowStar& star = *Show()->VictoryShowStar;
    EXPECT_TRUE(star.Star->ActiveSelf());
    EXPECT_EQ(star.StarCountTmp->text, "+3");
    // With the two opening frames this is about 1.23 s, when the star is still on its way. The
    // next 0.2 s reach 1.43 s, so landing and handover must both fall between the two.
    Seconds(1.2f);
    EXPECT_EQ(QvVista::GetPanelUIWindow("RewardPanel"), nullptr);
    Seconds(0.2f);
    EXPECT_FALSE(star.Star->ActiveSelf()) << "landed";
    EXPECT_NE(QvVista::GetPanelUIWindow("RewardPanel"), nullptr);
    // The star is read again through the same reference after the close, so this check relies on a
    // closed panel keeping its nodes.
    QvVista::ClosePanelUIWindow("victoryShowPanel");
    world.RunFrames(2);
    EXPECT_EQ(star.StarContent->LocalScale(), glm::vec3(0)) << "the close resets the star";
}

TEST_F(RewardShowSteps, ItemsLandWhereTheyAreUsedAndTheCellsShowWhatFits) {
    // The goose menu's panel open beside the main menu's, for the targets there.
    QvVista::GetOrOpenPanelUIWindow("DaEMainPanel");
    Seconds(0.1f);
    QueueAndOpen({});
    ASSERT_NE(Show(), nullptr);
    VictoryShowRewardItem& show = *Show()->VictoryShowRewardItem;
    // The queue holds no item step, so the test prepares this one by hand and later starts its
    // routine directly.
    show.LevelInit();
    auto* top = ViewOf<TopPanel>("TopPanel");
    auto* main = ViewOf<MainPanel>("MainPanel");
    ASSERT_TRUE(top && main);
    // The counter is found by position, the fourth child of the first child, so reordering the top
    // panel's template changes what this reads.
    const glm::vec3 power = top->GetNode().Child(0).Child(3).Position();
    const glm::vec3 start = main->LevelTmp->GetNode().Position();
    const glm::vec3 goose = main->ChallengeTmp->GetNode().Position();
    const glm::vec3 middle = show.GetNode().Position();
    auto* gooseMenu = ViewOf<Tandu::Game::daeMainPanel>("DaEMainPanel");
    ASSERT_NE(gooseMenu, nullptr);
    const glm::vec3 gooseStart = gooseMenu->btnStart->GetNode().Position();
    const glm::vec3 gooseLevel = gooseMenu->btnLevel->GetNode().Position();
    // Expected targets are read from the live nodes, not written as numbers, so the layout may
    // move without breaking the table. The same id can have two targets: item 4 goes to one start
    // button in the main menu and to another in the goose menu.
    const struct {
        int id;
        bool mainMenu;
        glm::vec3 target;
        bool punches;
    } cases[] = {
        {2, true, power, true},         // power to the power counter
        {4, true, start, true},         // a tool to the start button, which punches
        {31, true, goose, true},        // a goose item to the goose button
        {1, true, middle, false},       // gold is the coins' business
        {1015, true, middle, false},    // a chest lands in the middle
        {4, false, gooseStart, true},   // in the goose menu, to its start button
        {31, false, gooseLevel, true},  // and to its level button
    };
    for (const auto& item : cases) {
        const auto landing = show.LandingOf(ItemData{.ItemCount = 1, .ItemId = item.id}, item.mainMenu);
        // No frame runs between reading the targets and this call, so nothing has moved and the
        // positions can be compared exactly.
        EXPECT_EQ(landing.target, item.target)
            << item.id << (item.mainMenu ? " in the main menu" : " elsewhere") << " at " << landing.target.x << ","
            << landing.target.y << " not " << item.target.x << "," << item.target.y;
        // The punch is only checked for being set; it is not run here.
        EXPECT_EQ(static_cast<bool>(landing.punch), item.punches) << item.id;
    }

    // Registered before the routine starts, so the size is known when the cell takes its picture.
    Picture("big_item/big_item_4", {96, 90});
    Tandu::Game::ItemList many;
    // Ids alternate between 4 and 5 while counts rise from 1: the first cell gets item 4 once, the
    // second item 5 twice, hence the empty text and "+2" below. Three more items are queued than
    // there are cells.
    for (int i = 0; i < VictoryShowRewardItem::kCells + 3; ++i) many.push_back(Item(4 + i % 2, 1 + i));
    show.StartRoutine(show.PlayRewardItemTween(many, Show()->getBoomEffect(), false));
    std::set<const engine::Node*> up;
    for (int frame = 0; frame < 2 * 60; ++frame) {
        world.RunFrames(1);
        for (const auto& cell : show.rewardItemShowList)
            if (cell.RewardItemObj->ActiveSelf()) up.insert(cell.RewardItemObj.Get());
    }
    EXPECT_EQ(up.size(), static_cast<std::size_t>(VictoryShowRewardItem::kCells)) << "what fits flies";
    EXPECT_EQ(show.rewardItemShowList[0].RewardItemTmp->text, "") << "a single tool shows no count";
    EXPECT_EQ(show.rewardItemShowList[1].RewardItemTmp->text, "+2");
    EXPECT_EQ(show.rewardItemShowList[0].RewardItemIcon->sprite, "big_item/big_item_4") << "the item's big picture";
    EXPECT_EQ(show.rewardItemShowList[0].RewardItemIcon->GetNode().Find<engine::UiRect>()->sizeDelta,
              glm::vec2(96, 90));
}

}  // namespace

namespace {

TEST_F(RewardShowSteps, AfterAWinTheFirstStepWaitsHalfASecondAndAShowClosedMeanwhilePlaysNothing) {
    const auto openAfterWin = [this] {
        items->GetReturnMainShowData().RewardData = {Item(4, 1)};
        items->GetReturnMainShowOrder() = {ModelOrderType::Reward};
        // QueueAndOpen runs frames straight after opening, which leaves no room to set this
        // number. Here it is in place before the first frame runs.
        QvVista::GetOrOpenPanelUIWindow("victoryShowPanel")->GetUserData("_", true)->userNumber = 1;
        world.RunFrames(2);
    };
    openAfterWin();
    // About 0.33 s after opening, still inside the half second; the following 0.4 s bring it to
    // 0.73 s, past the wait.
    Seconds(0.3f);
    EXPECT_EQ(QvVista::GetPanelUIWindow("RewardPanel"), nullptr) << "the first step waits";
    Seconds(0.4f);
    EXPECT_NE(QvVista::GetPanelUIWindow("RewardPanel"), nullptr);
    // Both panels are closed so that the second round starts afresh and a RewardPanel found later
    // can only come from it.
    QvVista::ClosePanelUIWindow("RewardPanel");
    QvVista::ClosePanelUIWindow("victoryShowPanel");
    Seconds(0.5f);

    openAfterWin();
    Seconds(0.2f);
    // Closed at about 0.23 s, before the first step was due.
    QvVista::ClosePanelUIWindow("victoryShowPanel");
    // Rewards queued meanwhile wait for the next show.
    items->GetReturnMainShowData().RewardData = {Item(4, 1)};
    // The queue is filled again so that a timer surviving the close would have something to play
    // and would open RewardPanel within the second that follows.
    items->GetReturnMainShowOrder() = {ModelOrderType::Reward};
    Seconds(1.0f);
    EXPECT_EQ(QvVista::GetPanelUIWindow("RewardPanel"), nullptr) << "the closed show's timers are gone with it";
}

TEST_F(RewardShowSteps, EventPointsJumpIntoTheirEntryAndOnlyEntriesShownGetThem) {
    auto* main = ViewOf<MainPanel>("MainPanel");
    ASSERT_NE(main, nullptr);
    // Visibility is set by hand, one entry shown and one hidden, before the show looks for places
    // to land.
    main->FlowerRankBtn->GetNode().SetActive(true);
    main->PlayerCompetitionBtn->GetNode().SetActive(false);
    world.RunFrames(2);
    auto& points = items->GetReturnMainShowData().ModelActivityDic;
    points[Tandu::Game::ModelType::Playercompetition] = 5;  // its entry is hidden: nothing flies for it
    points[Tandu::Game::ModelType::Flower] = 12;
    Picture("events/flower_Item", {70, 52});
    QueueAndOpen({ModelOrderType::Activity});
    ASSERT_NE(Show(), nullptr);
    const auto& cells = Show()->VictoryShowActivity->activityShowList;
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(VictoryShowActivity::kCells));
    // Two kinds of points were queued but one entry is shown, so the flower takes the first cell
    // and the second stays idle.
    EXPECT_TRUE(cells[0].ActivityObj->ActiveSelf());
    EXPECT_FALSE(cells[1].ActivityObj->ActiveSelf());
    // The flower's icon from the show's atlas, at the picture's own size.
    EXPECT_EQ(cells[0].ActivityIcon->sprite, Show()->VictoryShowActivity->UIAtlas + "flower_Item");
    EXPECT_EQ(cells[0].ActivityIcon->GetNode().Find<engine::UiRect>()->sizeDelta, glm::vec2(70, 52));
    EXPECT_EQ(cells[0].ActivityCountTmp->text, "+12");
    // The icon lands on the entry, a little below its middle, 0.9 s after it took off.
    Seconds(0.95f);
    EXPECT_FALSE(cells[0].ActivityIcon->GetNode().ActiveSelf());
    // The landing point is off the entry's middle, so the check allows a distance of up to 50.
    EXPECT_LT(glm::distance(cells[0].ActivityIcon->GetNode().Position(), main->FlowerRankBtn->GetNode().Position()),
              50.0f);
    EXPECT_EQ(QvVista::GetPanelUIWindow("RewardPanel"), nullptr);
    Seconds(0.6f);
    EXPECT_NE(QvVista::GetPanelUIWindow("RewardPanel"), nullptr) << "the next step, 1.5 s after the start";
}

}  // namespace
