/*
 * Checks tool buttons, goal icons, the time-up tail and the virus egg throw over the real
 * interface root, moving a test world on by frames or seconds. The fixture supplies a level
 * controller, a stock of tools and the castle guide overlay, and puts the guide at kDone so that
 * guide steps stay out of the way unless a test picks one. Tests set the controller's flags and
 * the guide's state directly, act through the view, run frames for whatever takes time and then
 * read the nodes. For the egg, the controller's pool, counted by name, tells what was given back
 * and what was reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "level/core/GoalDisplayInfo.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/MagicToolBtn.h"
#include "level/ui/OlderToolBtns.h"
#include "level/ui/PlayGuideCastleUIManager.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/BakedRoot.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Tandu::Game {
namespace {

using engine::Handle;
using engine::Node;
using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::TemplateViewAssetLoader;
using Qv::RDCenter::Vista::UIRoot;

/// A level's controller, its level-local stock and the guide overlay, over the real interface root.
class HudViews : public Qv::RDCenter::Vista::BakedRoot {
protected:
    HudViews() : BakedRoot({750, 1334}) {}
    void SetUp() override {
        BakedRoot::SetUp();

        scene = &Node::Create("LevelPlay")->Add<SceneManger>();
        stock = &Node::Create("stock")->Add<castleTempItem>();
        Node::Create("guide")->Add<PlayGuideCastleUIManager>();
        world.RunFrames(1);
        // Set after the frame above, so whatever the new components do to the state in their first
        // frame is overwritten.
        PlayerGuideManager::Instance().state = PlayerGuideManager::kDone;
    }
    void TearDown() override {
        // The manager is a shared instance; without this, kDone or a test's own step would carry
        // over into the next test.
        PlayerGuideManager::Instance().state = 0;
        BakedRoot::TearDown();
    }
    template <class T>
    T& Button() {
        Handle<Node> node = Node::Create("button");
        // The MagicToolBtn goes on before the tool button, which looks for its view on its own
        // object. The frame afterwards lets both start before a test taps.
        node->Add<MagicToolBtn>();
        T& button = node->Add<T>();
        world.RunFrames(1);
        return button;
    }
    // Returns a reference, so tests also assign the step through it.
    static int& GuideState() { return PlayerGuideManager::Instance().state; }

    SceneManger* scene = nullptr;
    castleTempItem* stock = nullptr;
};

TEST_F(HudViews, RocketSpendsItsLevelStockOnlyOnItsTurnAndOffersTheShopWhenNoneIsLeft) {
    RocketToolBtn& rocket = Button<RocketToolBtn>();
    ASSERT_TRUE(rocket._MagicToolBtn) << "the view is taken from the button's own object";
    stock->itemTempCount[rocket.TempItemID] = 1;

    // Before the rocket's guide step, and while rockets fly, the tap is refused.
    GuideState() = RocketToolBtn::kGuideState - 1;
    rocket.OnClick();
    // Each reason to refuse is tried alone: the tap above had the wrong step and no rocket flying,
    // the next has kDone and a flying rocket. The count staying at 1 shows that either is enough.
    scene->rocketTooling = true;
    GuideState() = PlayerGuideManager::kDone;
    rocket.OnClick();
    EXPECT_EQ(stock->getItemTempNum(rocket.TempItemID), 1);

    // At its guide step the tap ends the step and spends one.
    scene->rocketTooling = false;
    GuideState() = RocketToolBtn::kGuideState;
    rocket.OnClick();
    EXPECT_EQ(GuideState(), PlayerGuideManager::kDone);
    EXPECT_EQ(stock->getItemTempNum(rocket.TempItemID), 0);
    rocket.FlashNum();
    EXPECT_EQ(rocket._MagicToolBtn->curNum, 0);

    // With none left the buy panel opens on the super rocket, and nothing is spent.
    rocket.OnClick();
    world.RunFrames(3);
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::castleinBuyPanel));
    ASSERT_NE(window, nullptr);
    auto* tool = window->GetUserData("_", false);
    ASSERT_NE(tool, nullptr);
    // any_cast throws when the stored type differs, so this pins the type handed to the panel as
    // well as the tool.
    EXPECT_EQ(std::any_cast<LevelItemIdEnum>(tool->userObject), LevelItemIdEnum::SuperRocket);
    EXPECT_NE(window->GetUserData("itemType", false), nullptr);
}

TEST_F(HudViews, SpringAndFanActOnlyAtTheirOwnGuideStepAndWhileTheirToolIsIdle) {
    SpringToolBtn& spring = Button<SpringToolBtn>();
    TornadoToolBtn& fan = Button<TornadoToolBtn>();
    struct Case {
        OlderToolBtn* button;
        int step;
        // Points at the controller's flag for this tool, so one loop can switch either tool
        // between running and idle.
        bool* running;
    } cases[] = {{&spring, SpringToolBtn::kGuideState, &scene->springTooling},
                 {&fan, TornadoToolBtn::kGuideState, &scene->fanTooling}};
    for (const Case& c : cases) {
        // Another step, or the tool still running: the step stays.
        for (int other : {c.step - 2, c.step + 2, static_cast<int>(PlayerGuideManager::kDone)}) {
            GuideState() = other;
            c.button->OnClick();
            EXPECT_EQ(GuideState(), other) << c.step;
        }
        // With the right step set, the flag alone decides: the same tap leaves the step while the
        // tool runs and moves it to kDone once it is idle.
        GuideState() = c.step;
        *c.running = true;
        c.button->OnClick();
        EXPECT_EQ(GuideState(), c.step);
        *c.running = false;
        c.button->OnClick();
        EXPECT_EQ(GuideState(), PlayerGuideManager::kDone) << c.step;
    }
}

TEST_F(HudViews, AGoalIconWhoseBurstHasBegunIsLeftToItAndStillEndsGone) {
    std::vector<GoalDisplayInfo> goals{{"items/item_4", 3, "duck"}, {"items/item_5", 6, "apple"}};
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer))
        ->GetUserData("prepareToShowList", true)
        ->userObject = goals;
    world.RunFrames(30);
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer));
    ASSERT_NE(window, nullptr);
    auto* panel = dynamic_cast<CastleGoalDisplayer*>(window->viewBehaviour());
    ASSERT_TRUE(panel && panel->displayDone);
    // Kept as a handle because the icon is destroyed before the last checks; the handle then tests
    // false, where a plain pointer would dangle.
    engine::Handle<GoalPpIconBoomEffector> burst;
    for (std::size_t i = 0; i < panel->GetNode().ChildCount(); ++i)
        if (auto* icon = panel->GetNode().Child(i).Find<CastleGoalPuppetIcon>(); icon && icon->showType == "duck")
            burst = engine::Handle<GoalPpIconBoomEffector>(icon->GetNode().Find<GoalPpIconBoomEffector>());
    ASSERT_TRUE(burst) << "the goal icons carry the burst effector";

    // The goal is done and no more of it sits in the bar: the done animation, then the effector's shrink.
    panel->FlashDisplayNum("duck", 0);
    // The order matters: the call above has already begun the done animation when this one starts
    // the burst. Both aim at the same icon, which must still be removed exactly once, leaving the
    // apple.
    panel->FlashDisplayNumVirusEgg("duck", 0, false);
    EXPECT_TRUE(burst->started);
    world.RunFrames(150);
    EXPECT_FALSE(burst) << "the icon ends destroyed, so the win's wait for an empty panel ends";
    EXPECT_EQ(panel->IconCount(), 1);
}

TEST_F(HudViews, ATimeUpTailIsAimedAtTheClockAndStretchedToReachIt) {
    UIManager& hud = Node::Create("HUD")->Add<UIManager>();
    Handle<Node> clock = Node::Create("clock", Handle<Node>(&hud.GetNode()));
    hud.timeUpTargetPos = clock;
    // The expected stretch is the distance over this value, times the ratio of 1: a target 100
    // away gives 100 / 50 = 2, one 25 away gives 0.5.
    hud.timeUpEffectTailDis = 50;
    hud.timeUpEffectTailYRatio = 1;
    const struct {
        glm::vec3 target;
        // Degrees counterclockwise from straight up, so a target to the right is -90. It serves
        // only as a label in failure messages; the direction itself is checked with vectors.
        float angle;
        float length;
    } cases[] = {{{0, 100, 0}, 0, 2}, {{100, 0, 0}, -90, 2}, {{-25, 0, 0}, 90, 0.5f}};
    for (const auto& c : cases) {
        clock->SetPosition(c.target);
        Handle<Node> tail = Node::Create("tail");
        hud.RotateTimeUpTailShot(tail, glm::vec3(0));
        world.RunFrames(4);
        EXPECT_NEAR(glm::length(tail->Position()), 0, 1e-4f);
        // Turns the tail's up axis by its rotation. A dot product of 1 with the unit vector to the
        // target means that both point the same way, whichever form the rotation is stored in.
        const glm::vec3 along = tail->LocalRotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::dot(along, glm::normalize(c.target)), 1, 1e-4f) << c.angle;
        EXPECT_NEAR(tail->LocalScale().y, c.length, 1e-4f) << c.angle;
    }
}

/// The HUD with a burst point, and the controller's virus egg and burst templates.
class VirusEggThrow : public HudViews {
protected:
    void SetUp() override {
        HudViews::SetUp();
        hud = &Node::Create("HUD")->Add<UIManager>();
        hud->virusBoomP = Node::Create("virusBoomP", Handle<Node>(&hud->GetNode()));
        hud->virusBoomP->SetPosition({4, -3, 1});
        scene->virusEggPrefab = Node::Create("virusEgg");
        scene->virusEggPrefab->SetActive(false);
        // The egg's full size, which the sizes in the tests are multiples of: 0.01 of it is 0.005
        // at the start, three times it is 1.5 on landing.
        scene->virusEggPrefab->SetLocalScale(glm::vec3(0.5f));
        scene->virusEggBoomEffectPrefab = Node::Create("virusEggBoom");
        scene->virusEggBoomEffectPrefab->SetActive(false);
        world.RunFrames(1);
    }
    Handle<Node> CanvasEgg() {
        Handle<Node> egg = Node::Create("canvasEgg", Handle<Node>(&hud->GetNode()));
        egg->SetPosition(start);
        return egg;
    }
    // Looks under the controller by the template's name. A pooled copy stays there, switched off,
    // and is still found, so a null result means that none was ever made.
    Node* Flying() const { return scene->GetNode().FindChild("virusEgg"); }
    Node* Burst() const { return scene->GetNode().FindChild("virusEggBoom"); }
    std::size_t Pooled(const char* name) const { return scene->_PoolGameObj->Count(name); }

    UIManager* hud = nullptr;
    const glm::vec3 start{-2, 1, 0};
    // Two units above the burst point at {4, -3, 1}: the egg ends its flight here, while the burst
    // plays at the point itself.
    const glm::vec3 landing{4, -1, 1};
};

TEST_F(VirusEggThrow, TheEggFliesInAnArcGrowingAndTumblingBurstsAtTheBurstPointAndIsPooled) {
    Handle<Node> canvasEgg = CanvasEgg();
    int done = 0;
    hud->VirusEggThrowBoom(canvasEgg, [&done] { ++done; });
    world.RunFrames(1);
    EXPECT_FALSE(canvasEgg) << "the canvas egg is destroyed";
    Node* egg = Flying();
    ASSERT_NE(egg, nullptr);
    EXPECT_LT(glm::distance(egg->Position(), start), 0.5f);
    EXPECT_LT(egg->LocalScale().x, 0.2f) << "starts near 0.01 of its size";

    float highest = egg->Position().y;
    bool turned = false;
    int frames = 0;
    // The cap of 300 frames makes a flight that never ends fail at the ASSERT below instead of
    // hanging the run.
    while (egg->ActiveSelf() && frames++ < 300) {
        highest = std::max(highest, egg->Position().y);
        // The dot product with the identity rotation is the cosine of half the angle turned, so
        // below 0.99 means more than about 16 degrees. The absolute value is needed because a
        // quaternion and its negative are the same rotation.
        turned = turned || std::abs(glm::dot(egg->Rotation(), glm::quat(1, 0, 0, 0))) < 0.99f;
        // The callback must not come while the egg is still in the air.
        EXPECT_EQ(done, 0);
        world.RunFrames(1);
    }
    world.RunFrames(1);
    ASSERT_FALSE(egg->ActiveSelf()) << "the flight ends";
    EXPECT_GT(highest, start.y + 0.5f) << "it rises over its start before it falls";
    EXPECT_TRUE(turned);
    EXPECT_LT(glm::distance(egg->Position(), landing), 0.1f);
    EXPECT_NEAR(egg->LocalScale().x, 1.5f, 0.1f) << "lands at three times its size";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Pooled("virusEgg"), 1u);

    Node* burst = Burst();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_LT(glm::distance(burst->Position(), hud->virusBoomP->Position()), 1e-4f);
    world.RunSeconds(1.5);
    EXPECT_TRUE(burst->ActiveSelf()) << "the burst plays for two seconds";
    // Brings the total to about 2.5 seconds, past the end of the burst.
    world.RunSeconds(1);
    EXPECT_FALSE(burst->ActiveSelf());
    EXPECT_EQ(Pooled("virusEggBoom"), 1u);

    // A second throw takes the same egg back, at its starting size again.
    hud->VirusEggThrowBoom(CanvasEgg(), [&done] { ++done; });
    world.RunFrames(1);
    // The same node and an empty pool together prove reuse: a fresh copy would leave the pooled
    // egg behind and the count at 1.
    EXPECT_EQ(Flying(), egg);
    EXPECT_TRUE(egg->ActiveSelf());
    EXPECT_EQ(Pooled("virusEgg"), 0u);
    // The pooled egg was left at 1.5, so a small size now shows that the throw sets the scale
    // again and does not carry on from the landing.
    EXPECT_LT(egg->LocalScale().x, 0.2f);
    world.RunFrames(300);
    EXPECT_EQ(done, 2);
    EXPECT_LT(glm::distance(egg->Position(), landing), 0.1f);
    EXPECT_NEAR(egg->LocalScale().x, 1.5f, 0.1f);
    EXPECT_EQ(Pooled("virusEgg"), 1u);
    world.RunSeconds(2.5);
    EXPECT_EQ(Burst(), burst) << "the burst is reused as well";
    EXPECT_EQ(Pooled("virusEggBoom"), 1u);
}

TEST_F(VirusEggThrow, AWinUnderTheFlyingEggHidesAndPoolsItWithoutABurst) {
    int done = 0;
    hud->VirusEggThrowBoom(CanvasEgg(), [&done] { ++done; });
    world.RunFrames(10);
    Node* egg = Flying();
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(egg->ActiveSelf());
    // Taken just before the win is set. The later check allows 0.5 around it, since the egg may
    // still move a little before it notices the win.
    const glm::vec3 stopped = egg->Position();
    scene->gameWinState = SceneManger::Won;
    world.RunFrames(200);
    EXPECT_FALSE(egg->ActiveSelf());
    EXPECT_GT(glm::distance(egg->Position(), landing), 1.0f) << "it stops where the win found it";
    EXPECT_LT(glm::distance(egg->Position(), stopped), 0.5f);
    // The callback still comes, once, so whoever waits for the throw is not held up by the win.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Pooled("virusEgg"), 1u);
    EXPECT_EQ(Burst(), nullptr);
}

TEST(GoalBurst, TakesFewerGoalModelsAsTheLevelsGoOn) {
    // The levels sit on both sides of each change, 20 and 21, then 40 and 41, so a boundary moved
    // by one level fails.
    const struct {
        int level;
        float ratio;
    } cases[] = {{1, 2}, {20, 2}, {21, 0.2f}, {40, 0.2f}, {41, 0.1f}, {1000, 0.1f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GoalPpIconBoomEffector::GoalRatio(c.level), c.ratio) << c.level;
}

}  // namespace
}  // namespace Tandu::Game
