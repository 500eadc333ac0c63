/*
 * Tests the menu's smaller parts without the whole menu: the power display, the mascot, the reward
 * show, the reward panel and its cells, and the shop's choice of background. Nodes are built by
 * hand, and state reaches the code through the shell's modules, the functions in MenuRoads or
 * direct calls. The shell, MenuRoads and the content folder are shared by the whole process, so
 * what a test replaces there has to be put back. Parts that work over time are driven by running
 * the world's frames, and the tests then read the nodes and states left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/config/ConfigManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/ContentFolder.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "level/ui/GameWinTipV1.h"
#include "meta/menu/MallPanel.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MisilaAnimCon.h"
#include "meta/menu/PowerBtn.h"
#include "meta/menu/rewards/RewardPanel.h"
#include "meta/menu/rewards/VictoryShowPanel.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/NoServerRoads.h"
#include "shell/ShellServices.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "storage/StoreFixture.h"

namespace {

using Tandu::Game::Game;

/// The shell with its modules and no server: the menu reads what a test hands the modules.
class MenuTest : public Kvt::testing::StoreFixture {
protected:
    MenuTest() {
        tandu::testing::NoServerRoads();
        Tandu::Game::GameInfoDef::Override(std::make_shared<Tandu::Game::GameInfoDef>());
        Game::Instance().Startup();
        ConfigManager::Instance().MaxPowerCount = kMaxPower;
        // MenuRoads is one shared object, so the function found here is kept and given back in the
        // destructor.
        savedUnlimited_ = MenuRoads::Get().unlimitedPowerSeconds;
        // A level won earlier in the process leaves its win for the menu it returns to; this menu opens without one.
        Tandu::Game::GameWinTipV1::CurWin = false;
    }
    ~MenuTest() override {
        Tandu::Game::ShellServices::Get() = Tandu::Game::ShellServices{};
        MenuRoads::Get().unlimitedPowerSeconds = savedUnlimited_;
        // The shell's modules listen to broadcasts: they go with the shell, before the next test.
        Game::Instance().DestroySelf();
        Tandu::Game::GameInfoDef::Override(nullptr);
    }

    static void SetPower(int count) {
        // The text lists "count,id" pairs: SetPower(4) gives "500,1|4,2", which is 4 of item 2,
        // the power, beside 500 of item 1.
        Game::Instance().GetModule<Tandu::Game::ItemModule>()->SetItemData("500,1|" + std::to_string(count) + ",2");
    }

    static constexpr int kMaxPower = 5;
    engine::World world;
    std::function<std::int64_t()> savedUnlimited_;
};

/// A power display built as the top bar's asset builds it, with every look's object.
struct PowerDisplay {
    PowerDisplay() {
        root = engine::Node::Create("PowerBtn");
        power = &root->Add<PowerBtn>();
        const auto child = [this](const char* name) { return engine::Node::Create(name, root); };
        engine::Handle<engine::Node> timeBtn = child("PowerTimeBtn");
        power->PowerTimeBtn = engine::Handle<UIButton>(&timeBtn->Add<UIButton>());
        // The time text hangs under its button, so it shows and hides with the button and is not
        // listed in Look(). It has a rectangle of its own because the display shifts it sideways.
        engine::Handle<engine::Node> time = engine::Node::Create("PowerTimeTmp", timeBtn);
        time->Add<engine::UiRect>();
        power->PowerTimeTmp = engine::Handle<engine::Text>(&time->Add<engine::Text>());
        power->PowerCountTmp = engine::Handle<engine::Text>(&child("PowerCountTmp")->Add<engine::Text>());
        power->AddPower = child("AddPower");
        power->PowerFullShow = child("PowerFullShow");
        power->PowerFullTmp = child("PowerFullTmp");
        power->LimitPowerTimeShow = child("LimitPowerTimeShow");
        power->LimitPowerTimeTmp = engine::Handle<engine::Text>(&child("LimitPowerTimeTmp")->Add<engine::Text>());
    }
    // The names come out in the order of this list, joined by spaces, whatever order they were
    // switched on in, so a look can be compared as one string. It reads each object's own flag,
    // not its parents'.
    std::string Look() const {
        std::string shown;
        for (const char* name :
             {"PowerTimeBtn", "AddPower", "PowerFullShow", "PowerFullTmp", "LimitPowerTimeShow", "LimitPowerTimeTmp"})
            if (root->FindChild(name)->ActiveSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
    float TimeX() const { return power->PowerTimeTmp->GetNode().Find<engine::UiRect>()->anchoredPosition.x; }

    engine::Handle<engine::Node> root;
    PowerBtn* power = nullptr;
};

TEST_F(MenuTest, ThePowerDisplayShowsFullRecoveringOrEmptyByTheCount) {
    struct Case {
        int count;
        std::string look;
        float timeX;
    };
    // At or above the maximum the display is full; below it counts down, and at 0 offers more.
    const std::vector<Case> cases = {{5, "PowerFullShow PowerFullTmp", 0},
                                     {7, "PowerFullShow PowerFullTmp", 0},
                                     {4, "PowerTimeBtn", 19.7f},
                                     {1, "PowerTimeBtn", 19.7f},
                                     {0, "PowerTimeBtn AddPower", 3.7f}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.count);
        SetPower(each.count);
        PowerDisplay display;
        display.power->Init();
        EXPECT_EQ(display.Look(), each.look);
        EXPECT_EQ(display.power->isPowerTime, each.count < kMaxPower);
        // The full cases, 5 and 7, have no countdown to check; the 0 in their timeX column is
        // never compared.
        if (each.count < kMaxPower) {
            EXPECT_FLOAT_EQ(display.TimeX(), each.timeX);
            EXPECT_EQ(display.power->PowerCountTmp->text, std::to_string(each.count));
            // No recovery is pending: the countdown reads zero for that second.
            EXPECT_EQ(display.power->PowerTimeTmp->text, "00:00");
        }
        // Closing ends the display's listening, so one case's display does not react to broadcasts
        // sent during the next.
        display.power->CloseView();
    }
}

TEST_F(MenuTest, AnUnlimitedPowerBuffCountsDownThenTheCountReturns) {
    SetPower(2);
    std::int64_t left = 90;
    // The function reads `left` by reference, so the test moves the buff's time on by assigning to
    // it and sending a tick.
    MenuRoads::Get().unlimitedPowerSeconds = [&left] { return left; };
    PowerDisplay display;
    display.power->Init();
    EXPECT_EQ(display.Look(), "LimitPowerTimeShow LimitPowerTimeTmp");
    // 90 seconds read as one minute and 30 seconds.
    EXPECT_EQ(display.power->LimitPowerTimeTmp->text, "01:30");
    left = 1;
    engine::Broadcast::Send("MN_SecondTIME_REFRESH");
    EXPECT_EQ(display.power->LimitPowerTimeTmp->text, "00:01");
    // At zero the buff is over and the look falls back to the count: 2 is below the maximum of 5,
    // so the recovery countdown shows.
    left = 0;
    engine::Broadcast::Send("MN_SecondTIME_REFRESH");
    EXPECT_FALSE(display.power->isInfinitePowerTime);
    EXPECT_EQ(display.Look(), "PowerTimeBtn");
    display.power->CloseView();
    // Closed, the display hears no more ticks.
    left = 50;
    // With 50 seconds left, a display still listening would switch to the unlimited look here.
    engine::Broadcast::Send("MN_RefreshLimitItem");
    EXPECT_EQ(display.Look(), "PowerTimeBtn");
}

TEST_F(MenuTest, TheMascotAlternatesTricksAndGesturesAndPointsAtTheGooseOnlyWhenItIsOpen) {
    engine::Handle<engine::Node> node = engine::Node::Create("Model1");
    auto& mascot = node->Add<MisilaAnimCon>();
    mascot.SpecialAnimQuene = {MisilaAnimCon::PushLeg, MisilaAnimCon::somersault, MisilaAnimCon::PushLeg,
                               MisilaAnimCon::hit};
    // A count of 1 makes the next state a gesture, so the sequence below starts with one and then
    // alternates.
    mascot.specialStateCount = 1;
    // Goose mode is locked for a new player: every gesture points at the start button.
    std::vector<std::string> order;
    std::vector<int> bounces;
    for (int step = 0; step < 10; ++step) {
        // Starts at a value that is not expected back, which shows that NextState sets the bounce
        // at each step.
        int bounce = -1;
        order.push_back(mascot.NextState(bounce));
        bounces.push_back(bounce);
    }
    const std::string left = MisilaAnimCon::leftDown;
    // The tricks start from the queue's second entry and wrap around: entries 1, 2, 3, 0 and 1
    // give somersault, PushLeg, hit, PushLeg, somersault.
    EXPECT_EQ(order, (std::vector<std::string>{left, MisilaAnimCon::somersault, left, MisilaAnimCon::PushLeg, left,
                                               MisilaAnimCon::hit, left, MisilaAnimCon::PushLeg, left,
                                               MisilaAnimCon::somersault}));
    // A gesture to the left gives bounce 1 and a trick gives 0.
    EXPECT_EQ(bounces, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));

    std::string unlocked;
    // Function 8 alone is unlocked: "False,1|...|True,8|...|False,17". The assertion after it
    // confirms that this is the goose mode.
    for (int function = 1; function <= 17; ++function)
        unlocked +=
            std::string(unlocked.empty() ? "" : "|") + (function == 8 ? "True," : "False,") + std::to_string(function);
    Game::Instance().GetModule<Tandu::Game::SystemUnlockModule>()->SetSystemUnlockData(unlocked);
    ASSERT_TRUE(Game::Instance().GetModule<Tandu::Game::SystemUnlockModule>()->IsSystemUnlock(
        Tandu::Game::SystemFunction::GooseMode));
    int towardsGoose = 0;
    constexpr int kGestures = 200;
    for (int gesture = 0; gesture < kGestures; ++gesture) {
        // Set back to 1 before each draw, so all 200 draws are gestures and no trick comes between
        // them.
        mascot.specialStateCount = 1;
        int bounce = 0;
        const std::string state = mascot.NextState(bounce);
        EXPECT_EQ(bounce, state == MisilaAnimCon::rightDown ? 2 : 1);
        towardsGoose += bounce == 2;
    }
    // The choice between the two buttons is random, so only a range is checked: more than 50 and
    // fewer than 150 of 200. An even choice would land near 100 with a spread of about 7, far
    // inside these bounds.
    EXPECT_GT(towardsGoose, kGestures / 4);
    EXPECT_LT(towardsGoose, kGestures * 3 / 4);
}

TEST_F(MenuTest, TheRewardShowPassesOverStepsWithNothingToPlayAndStopsAtOneThatPlays) {
    using Tandu::Game::ModelOrderType;
    auto* items = Game::Instance().GetModule<Tandu::Game::ItemModule>();
    engine::Handle<engine::Node> node = engine::Node::Create("victoryShowPanel");
    auto& show = node->Add<victoryShowPanel>();
    engine::Handle<engine::Node> coins = engine::Node::Create("coins", node);
    show.VictoryShowCoin = engine::Handle<VictoryShowCoin>(&coins->Add<VictoryShowCoin>());
    show.VictoryShowRewardItem =
        engine::Handle<VictoryShowRewardItem>(&engine::Node::Create("items", node)->Add<VictoryShowRewardItem>());
    // No treasure coins, no stars, an unknown kind and no reward items: none of them may hold the show up.
    items->GetReturnMainShowData().LevelCoinCount = 30;
    // The first call passes over the four steps with nothing to play, takes LevelCoin with its 30
    // coins and stops there, which leaves the last Star in the queue.
    items->GetReturnMainShowOrder() = {ModelOrderType::HundredTreasureCoin, ModelOrderType::Star,
                                       static_cast<ModelOrderType>(99),     ModelOrderType::RewardItem,
                                       ModelOrderType::LevelCoin,           ModelOrderType::Star};
    show.PlayTween();
    EXPECT_EQ(items->GetReturnMainShowOrder(), std::vector<ModelOrderType>{ModelOrderType::Star});
    // Once the coins' step ends, the next step has nothing either and the queue runs out.
    show.PlayTween();
    // Steps are taken out of the queue as they are passed over, so a run with nothing left to play
    // ends with an empty queue rather than a waiting one.
    EXPECT_TRUE(items->GetReturnMainShowOrder().empty());
}

TEST_F(MenuTest, AQuicklyReopenedMenuRunsOneCycleOfTricksWhichGoesOn) {
    // The baked clips next to the test program.
    const std::filesystem::path previous = engine::ContentFolder();
    // The path is worked out from the running program through Linux's /proc, so the test does not
    // depend on the directory it is started from. The folder is a process-wide setting and is put
    // back at the end.
    engine::SetContentFolder(std::filesystem::canonical("/proc/self/exe").parent_path() / "content");
    engine::Handle<engine::Node> node = engine::Node::Create("Model1");
    // The node is inactive while its components and clips are set up, so its first activation
    // comes in the loop below with everything in place.
    node->SetActive(false);
    auto& player = node->Add<engine::ClipPlayer>();
    player.clips = {"mascot/idle", "mascot/greet", "mascot/tap",        "mascot/victory",    "mascot/stretch",
                    "mascot/flip", "mascot/punch", "mascot/point_left", "mascot/point_right"};
    auto& mascot = node->Add<MisilaAnimCon>();
    // Open, close and open again within a frame or two, as a player tapping through tabs does.
    for (bool active : {true, false, true}) {
        // Every opening could start a cycle of its own. If the first one survived the close, two
        // would run side by side from here on.
        node->SetActive(active);
        world.RunFrames(2);
    }
    std::vector<std::string> entered;
    constexpr int kSeconds = 60;
    for (int frame = 0; frame < kSeconds * 60; ++frame) {
        world.RunFrames(1);
        const std::string& state = player.CurrentState();
        // The rest pose and the greeting belong to neither kind of turn and are left out. A state
        // that lasts many frames is entered once.
        if (state != MisilaAnimCon::stand && state != MisilaAnimCon::greet &&
            (entered.empty() || entered.back() != state))
            entered.push_back(state);
    }
    // One cycle: a trick, then a gesture, in turn; a second cycle would crowd in more states and break the turns.
    ASSERT_GE(entered.size(), 4u);
    EXPECT_LE(entered.size(), 10u);
    // Tricks stand at the even places and gestures at the odd ones. Goose mode is locked here, so
    // a gesture can only be leftDown.
    for (std::size_t i = 0; i < entered.size(); ++i)
        EXPECT_EQ(entered[i] == MisilaAnimCon::leftDown, i % 2 == 1) << i << " " << entered[i];
    EXPECT_EQ(entered.front(), MisilaAnimCon::PushLeg);
    engine::SetContentFolder(previous);
    (void)mascot;
}

TEST_F(MenuTest, AfterAWinTheMascotCheersAndGoesOnWithTheNextTrickUnlessTheGuideHasTheScreen) {
    const std::filesystem::path previous = engine::ContentFolder();
    engine::SetContentFolder(std::filesystem::canonical("/proc/self/exe").parent_path() / "content");
    // The whole set of functions is copied, since three of them are replaced below.
    const MenuRoads saved = MenuRoads::Get();
    bool guiding = false;
    int winState = 1;
    // This flag stays true after the win has been taken, so what ends the cheering is the win
    // state, which gives 1 once and 0 from then on.
    MenuRoads::Get().peekWinFlag = [] { return true; };
    MenuRoads::Get().guideGuiding = [&guiding] { return guiding; };
    MenuRoads::Get().takeWinState = [&winState] { return std::exchange(winState, 0); };
    // The states the mascot enters while shown for `seconds`, leaving out its rest pose.
    const auto watch = [this](float seconds) {
        // Each watch has a mascot of its own, so nothing it played before carries over; only the
        // win state and the guide flag are shared between watches.
        engine::Handle<engine::Node> node = engine::Node::Create("Model1");
        node->SetActive(false);
        auto& player = node->Add<engine::ClipPlayer>();
        player.clips = {"mascot/idle", "mascot/greet", "mascot/tap",        "mascot/victory",    "mascot/stretch",
                        "mascot/flip", "mascot/punch", "mascot/point_left", "mascot/point_right"};
        node->Add<MisilaAnimCon>();
        node->SetActive(true);
        std::vector<std::string> entered;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.RunFrames(1);
            const std::string& state = player.CurrentState();
            // The greeting is not left out here, unlike in the test before, so a mascot that
            // greeted instead of cheering would fail the check on the first state.
            if (!state.empty() && state != MisilaAnimCon::stand && (entered.empty() || entered.back() != state))
                entered.push_back(state);
        }
        engine::Destroy(node);
        return entered;
    };
    const std::vector<std::string> cheered = watch(30);
    ASSERT_GE(cheered.size(), 3u);
    EXPECT_EQ(cheered[0], MisilaAnimCon::vectory);
    // The victory counts as a gesture: the next trick of the queue follows, then a gesture.
    EXPECT_EQ(cheered[1], MisilaAnimCon::somersault);
    EXPECT_EQ(cheered[2], MisilaAnimCon::leftDown);
    // The win was taken: nothing is stored now, and a guided menu plays nothing either.
    EXPECT_TRUE(watch(20).empty());
    // The win is put back first, so the empty result that follows is due to the guide and not to a
    // missing win.
    winState = 1;
    guiding = true;
    EXPECT_TRUE(watch(20).empty());
    // The replaced functions refer to this test's local variables, so they have to be gone before
    // it returns.
    MenuRoads::Get() = saved;
    engine::SetContentFolder(previous);
}

TEST(RewardPanelTest, LayoutsFollowTheirCountAndAListBeyondTwelveShowsWhatFits) {
    EXPECT_EQ(RewardPanel::LayoutFor(1).Position, std::vector<glm::vec2>{glm::vec2(0, -84)});
    // With eight items the bottom row fills right to left.
    EXPECT_EQ(RewardPanel::LayoutFor(8).Position[6], glm::vec2(109, -342));
    EXPECT_EQ(RewardPanel::LayoutFor(8).Position[7], glm::vec2(-109, -342));
    // Fill needs one position for each item, so every count up to the maximum must have a layout
    // of exactly that many.
    for (std::size_t count = 1; count <= RewardPanel::kMaxItems; ++count)
        EXPECT_EQ(RewardPanel::LayoutFor(count).Position.size(), count);

    engine::World world;
    engine::Handle<engine::Node> root = engine::Node::Create("RewardPanel");
    auto& panel = root->Add<RewardPanel>();
    engine::Handle<engine::Node> grid = engine::Node::Create("grid", root);
    // The template cell itself lies in the grid, so the counts below include it whenever it is
    // active.
    engine::Handle<engine::Node> cell = engine::Node::Create("cell", grid);
    cell->Add<engine::UiRect>();
    cell->Add<ShowRewardItem>();
    panel.GridTransform = grid;
    panel.ShowItemObject = cell;
    Tandu::Game::ItemList items;
    // Thirteen items are one more than the panel shows, so the last has no place.
    for (int id = 1; id <= 13; ++id)
        items.push_back(std::make_shared<ItemData>(ItemData{.ItemCount = 2, .ItemId = id}));
    panel.Fill(items);
    int shown = 0;
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) shown += grid->Child(i).ActiveSelf();
    EXPECT_EQ(shown, 12);
    items.resize(2);
    // The second fill is shorter, and cells from the first must not stay in sight. They may remain
    // in the grid as long as they are inactive, which is why active children are counted.
    panel.Fill(items);
    shown = 0;
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) shown += grid->Child(i).ActiveSelf();
    EXPECT_EQ(shown, 2);
}

// A reward cell with its icon, and a panel object holding the count template the cell makes its label from.
struct RewardCell {
    // The order of these members matters: the UI system needs the world, the nodes come after
    // both, and the two references are bound to components added to nodes declared above them.
    engine::World world;
    engine::UiSystem ui{world};
    engine::Handle<engine::Node> panel = engine::Node::Create("panel");
    engine::Handle<engine::Node> node = engine::Node::Create("reward", panel);
    engine::Handle<engine::Node> tmpNode = engine::Node::Create("ItemCountTmp", panel);
    ShowRewardItem& cell = node->Add<ShowRewardItem>();
    engine::Text& tmp = tmpNode->Add<engine::Text>();
    RewardCell() {
        engine::Handle<engine::Node> icon = engine::Node::Create("icon", node);
        icon->Add<engine::UiRect>().sizeDelta = {190, 190};
        cell.icon = engine::Handle<engine::Image>(&icon->Add<engine::Image>());
        tmp.size = 45;
        // The template stays hidden, so the label made from it has to be switched on by the cell
        // itself.
        tmpNode->SetActive(false);
    }
    // Counts the panel's direct children that carry a text, leaving out the template, so a second
    // label would be noticed even if the cell no longer pointed at it.
    std::size_t Labels() const {
        std::size_t labels = 0;
        for (std::size_t i = 0; i < panel->ChildCount(); ++i)
            labels += panel->Child(i).Find<engine::Text>() != nullptr && &panel->Child(i) != tmpNode.Get();
        return labels;
    }
};

TEST(ShowRewardItemTest, TheFirstInitItemMakesTheOneCountLabelAndLaterOnesChangeNothing) {
    RewardCell fixture;
    ShowRewardItem& cell = fixture.cell;
    EXPECT_EQ(cell.GetCountTmp(), nullptr);
    // Without a template the cell keeps no label, and a later call may still give it one.
    cell.InitItem("cards/", nullptr, fixture.panel.Get());
    EXPECT_EQ(cell.GetCountTmp(), nullptr);
    // This is the first call with a template, and it settles the label, its parent and the folder.
    // The "cards/" of the call before does not last: Atlas() reads "items/" at the end.
    cell.InitItem("items/", &fixture.tmp, fixture.panel.Get());
    engine::Text* label = cell.GetCountTmp();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label, &fixture.tmp) << "the label is a copy, not the template";
    EXPECT_EQ(label->GetNode().Parent(), fixture.panel.Get());
    EXPECT_EQ(label->size, 45);
    engine::Handle<engine::Node> elsewhere = engine::Node::Create("elsewhere");
    cell.InitItem("cards/", &fixture.tmp, elsewhere.Get());
    EXPECT_EQ(cell.GetCountTmp(), label);
    EXPECT_EQ(cell.Atlas(), "items/");
    EXPECT_EQ(fixture.Labels(), 1u);
    EXPECT_EQ(elsewhere->ChildCount(), 0u);

    struct Case {
        int count;
        bool forced;
        std::string shown;
    };
    // A single item shows no number unless it is forced: count 1 gives "x1" or an empty text,
    // while 3 gives "x3" either way. The label stays active even when its text is empty.
    for (const Case& each : std::vector<Case>{{1, true, "x1"}, {1, false, ""}, {3, true, "x3"}, {3, false, "x3"}}) {
        cell.SetShowRewardItemData("1", ItemData{.ItemCount = each.count, .ItemId = 4}, -1, {0, 0}, each.forced,
                                   ImageScaleSizeType::Auto);
        EXPECT_EQ(label->text, each.shown) << each.count << (each.forced ? " forced" : "");
        EXPECT_TRUE(label->GetNode().ActiveSelf());
    }
    // The label is a child of the panel, not of the cell's node, so switching off the node alone
    // would leave the number standing.
    cell.HideItem();
    EXPECT_FALSE(fixture.node->ActiveSelf());
    EXPECT_FALSE(label->GetNode().ActiveSelf()) << "a label outside the cell hides with it";

    // A new template takes the place of the label: there is still one.
    cell.SetCountTmp(&fixture.tmp);
    // The frame is run before counting, so that a replaced label whose removal waits for the frame
    // is no longer in the panel.
    fixture.world.RunFrames(1);
    EXPECT_NE(cell.GetCountTmp(), nullptr);
    EXPECT_EQ(fixture.Labels(), 1u);
}

TEST(ShowRewardItemTest, TheIconComesFromTheCellsAtlasAtItsOwnSizeThenTheSizeAlongTheSideItsKindKeeps) {
    RewardCell fixture;
    // Registers a name with a size and no picture data, which is enough for choosing and sizing an
    // icon.
    const auto picture = [&](const std::string& name, glm::vec2 size) {
        engine::SpriteInfo info;
        info.pixelSize = size;
        fixture.ui.Sprites().Register(name, info);
    };
    picture("items/item_4", {200, 100});
    picture("items/item_5", {100, 200});
    picture("big_item/big_item_5", {120, 240});
    picture("cards/item_4", {64, 64});
    ShowRewardItem& cell = fixture.cell;
    cell.InitItem("items/", &fixture.tmp, fixture.panel.Get());
    const auto size = [&] { return cell.icon->GetNode().Find<engine::UiRect>()->sizeDelta; };
    // An image size of -1 asks for the picture's own size.
    const auto show = [&](const std::string& kind, int id, float imageSize, ImageScaleSizeType type) {
        cell.SetShowRewardItemData(kind, ItemData{.ItemCount = 1, .ItemId = id}, imageSize, {0, 0}, true, type);
    };
    // A picture not drawn has no size of its own: the icon keeps its size, and takes the size asked for.
    show("1", 9, -1, ImageScaleSizeType::Auto);
    EXPECT_EQ(size(), glm::vec2(190, 190));
    show("1", 9, 80, ImageScaleSizeType::Auto);
    EXPECT_EQ(size(), glm::vec2(80, 80));
    struct Case {
        int id;
        float imageSize;
        ImageScaleSizeType type;
        glm::vec2 after;
    };
    // Proportions are kept throughout. Auto sets the longer side: 200 by 100 at 80 gives 80 by 40,
    // and 100 by 200 gives 40 by 80. Height and Width set the named side: 200 by 100 at height 50
    // gives 100 by 50. With -1 the picture keeps its own size whatever the kind.
    for (const Case& each : std::vector<Case>{{4, -1, ImageScaleSizeType::Auto, {200, 100}},
                                              {4, 80, ImageScaleSizeType::Auto, {80, 40}},
                                              {5, 80, ImageScaleSizeType::Auto, {40, 80}},
                                              {4, 50, ImageScaleSizeType::Height, {100, 50}},
                                              {5, 50, ImageScaleSizeType::Width, {50, 100}},
                                              {5, -1, ImageScaleSizeType::Width, {100, 200}}}) {
        show("1", each.id, each.imageSize, each.type);
        EXPECT_EQ(size(), each.after) << each.id << " at " << each.imageSize << " kind " << static_cast<int>(each.type);
    }
    // The kinds of picture: small, big (from the big pictures' own folder, the small one standing in where there is
    // no big one), or a name of its own, looked up in the cell's folder unless it names a folder itself.
    struct Kind {
        std::string kind;
        int id;
        std::string sprite;
    };
    // Item 4 has no big picture, so kind "2" falls back to the small one. Item 9 has no picture at
    // all and gets "menu/gift".
    for (const Kind& each : std::vector<Kind>{{"1", 5, "items/item_5"},
                                              {"2", 5, "big_item/big_item_5"},
                                              {"2", 4, "items/item_4"},
                                              {"item_4", 1, "items/item_4"},
                                              {"cards/item_4", 1, "cards/item_4"},
                                              {"1", 9, "menu/gift"}}) {
        show(each.kind, each.id, -1, ImageScaleSizeType::Auto);
        EXPECT_EQ(cell.icon->sprite, each.sprite) << each.kind << " " << each.id;
    }
    EXPECT_EQ(ShowRewardItem::IconOf("1", 4, "cards/"), "cards/item_4") << "the folder given is the one looked in";
}

// A chest panel's cell: the count runs along the cell's foot until it is placed under the icon.
class CountPlacing : public testing::Test {
protected:
    void SetUp() override {
        // The screen and the canvas's reference resolution are equal, so positions need no
        // scaling.
        ui.SetScreenSize({750, 1334});
        engine::Handle<engine::Node> canvas = engine::Node::Create("canvas");
        canvas->Add<engine::UiCanvas>().referenceResolution = {750, 1334};
        node = engine::Node::Create("reward", canvas);
        node->Add<engine::UiRect>().sizeDelta = {150, 150};
        cell = &node->Add<ShowRewardItem>();
        engine::Handle<engine::Node> icon = engine::Node::Create("icon", node);
        auto& iconRect = icon->Add<engine::UiRect>();
        // The icon lies off the cell's centre, so a count placed under the cell instead of under
        // the icon would end up elsewhere.
        iconRect.anchoredPosition = {20, 8};
        iconRect.sizeDelta = {100, 100};
        cell->icon = engine::Handle<engine::Image>(&icon->Add<engine::Image>());
        engine::Handle<engine::Node> count = engine::Node::Create("ItemCountTmp", canvas);
        auto& tmpRect = count->Add<engine::UiRect>();
        // The anchors span the cell's foot, which makes the width relative: the cell's 150 less 16
        // gives 134.
        tmpRect.anchorMin = {0, 0};
        tmpRect.anchorMax = {1, 0};
        tmpRect.pivot = {0.5f, 0};
        tmpRect.anchoredPosition = {0, 6};
        tmpRect.sizeDelta = {-16, 40};
        const auto& tmp = count->Add<engine::Text>();
        count->SetActive(false);
        // Here the label goes under the cell's own node, so its anchors refer to the cell's
        // rectangle.
        cell->InitItem("items/", &tmp, node.Get());
        // A plain pointer into the label, valid only while the cell's node exists; the test that
        // destroys the cell does not read it.
        label = cell->GetCountTmp()->GetNode().Find<engine::UiRect>();
    }
    // Placing moves both anchors to the cell's centre, while the template's lie at the foot, so
    // the anchors alone tell the two states apart.
    bool Placed() const { return label->anchorMin == glm::vec2(0.5f) && label->anchorMax == glm::vec2(0.5f); }

    engine::World world;
    engine::UiSystem ui{world};
    engine::Handle<engine::Node> node;
    ShowRewardItem* cell = nullptr;
    engine::UiRect* label = nullptr;
};

TEST_F(CountPlacing, TheCountMovesUnderTheIconOnlyOnceTheDelayHasRun) {
    cell->SetShowRewardItemData("1", ItemData{.ItemCount = 3, .ItemId = 4}, -1, {5, -43}, true,
                                ImageScaleSizeType::Auto);
    cell->SetTmpShow(0.25f);
    // 0.1 seconds is short of the 0.25 asked for; the 0.3 run further down brings the total to
    // 0.4, past it.
    world.RunSeconds(0.1);
    EXPECT_FALSE(Placed());
    EXPECT_EQ(label->anchoredPosition, glm::vec2(0, 6));
    EXPECT_FALSE(label->GetNode().ActiveSelf()) << "a count not placed yet is out of sight";
    world.RunSeconds(0.3);
    ASSERT_TRUE(Placed());
    EXPECT_TRUE(label->GetNode().ActiveSelf());
    // The icon's centre, 14 down, then the offset; the label keeps the width it had along the foot.
    EXPECT_EQ(label->anchoredPosition, glm::vec2(25, 8 - 14 - 43));
    // With both anchors at one point the size is no longer relative to the cell, so the 134 that
    // the label had along the foot must now be written out in full.
    EXPECT_EQ(label->sizeDelta, glm::vec2(134, 40));
}

TEST_F(CountPlacing, ACellHiddenOrShownAgainBeforeTheDelayKeepsItsCountWhereItIs) {
    // Hidden: the pending placing is dropped, also when the cell is shown again later without one.
    cell->SetShowRewardItemData("1", ItemData{.ItemCount = 3, .ItemId = 4}, -1, {0, -43}, true,
                                ImageScaleSizeType::Auto);
    cell->SetTmpShow(0.25f);
    cell->HideItem();
    // Twice the delay, so a placing that survived the hiding would have run by now.
    world.RunSeconds(0.5);
    EXPECT_FALSE(Placed());
    // Reused for another reward: only the placing asked for it counts, with its own offset and its own delay.
    cell->SetTmpShow(0.25f);
    world.RunSeconds(0.1);
    // Giving the cell new data drops the placing asked for 0.1 seconds earlier, and no new one is
    // asked for until the wait below is over.
    cell->SetShowRewardItemData("1", ItemData{.ItemCount = 2, .ItemId = 5}, -1, {0, -10}, true,
                                ImageScaleSizeType::Auto);
    world.RunSeconds(0.5);
    EXPECT_FALSE(Placed()) << "the earlier reward's placing ran on the new one";
    cell->SetTmpShow(0.25f);
    world.RunSeconds(0.1);
    // Asked again after 0.1 seconds. At the next check 0.3 seconds have passed since the first
    // call but only 0.2 since this one, so a delay that had not started again would have placed
    // the count.
    cell->SetTmpShow(0.25f);
    world.RunSeconds(0.2);
    EXPECT_FALSE(Placed()) << "a second call starts the delay again";
    world.RunSeconds(0.2);
    ASSERT_TRUE(Placed());
    // The new reward's offset of -10 is used, not the earlier -43: 8 less 14 less 10 gives -16.
    EXPECT_EQ(label->anchoredPosition, glm::vec2(20, 8 - 14 - 10));
    EXPECT_TRUE(label->GetNode().ActiveSelf()) << "asked twice, the count still shows once placed";
}

TEST_F(CountPlacing, ACellDestroyedBeforeTheDelayIsNotTouched) {
    cell->SetShowRewardItemData("1", ItemData{.ItemCount = 3, .ItemId = 4}, -1, {0, -43}, true,
                                ImageScaleSizeType::Auto);
    cell->SetTmpShow(0.25f);
    // The node goes at once, while the placing is still pending. The half second after it runs
    // past the delay, so a placing that still reached for the cell would do so there.
    engine::DestroyNow(engine::Handle<engine::Object>(node.Get()));
    world.RunSeconds(0.5);
    EXPECT_FALSE(node);
}

}  // namespace

namespace {

// Colours count from 1: with two backgrounds, 1 and 2 take the first and the second, while 0, 3
// and -1 lie outside the list and give an empty name instead of reading past it.
TEST(MallPanelTest, AGiftPackTakesTheBackgroundOfItsColourAndAColourWithoutOneKeepsTheCells) {
    engine::World world;
    engine::Handle<engine::Node> node = engine::Node::Create("MallPanel");
    auto& shop = node->Add<MallPanel>();
    shop.bgSprites = {"cells/pack_1", "cells/pack_2"};
    Tandu::Game::Conf::Shop_cash row;
    for (const auto& [colour, shown] : std::vector<std::pair<int, std::string>>{
             {1, "cells/pack_1"}, {2, "cells/pack_2"}, {0, ""}, {3, ""}, {-1, ""}}) {
        row.BGColor = colour;
        EXPECT_EQ(shop.BackgroundOf(row), shown) << colour;
    }
}

}  // namespace
