/*
 * Flies objects along curves and checks when and where they arrive. The first tests call the
 * physics step by hand, which makes arrival a plain step count. The later ones run the pooled
 * model flights on simulated frames and watch promises and the number of active models. Switching
 * an object off is the sign of arrival throughout, and it also makes a pooled model free for
 * reuse.
 */
#include "WidgetFixture.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Text.h"
#include "framework/timer/TimerMgr.h"
#include "ui/widgets/BezierFlyers.h"
#include "ui/widgets/ModelFly2Point.h"

namespace {

class FlyersTest : public WidgetTest {
protected:
    /// Steps a flyer until its object switches off; the number of steps taken, or -1 after `limit`.
    template <class Flyer>
    int StepsToArrive(Flyer& flyer, int limit = 1000) {
        for (int step = 1; step <= limit; ++step) {
            flyer.OnPhysicsStep();
            // Checked after the step, so the step that arrives is included in the count.
            if (!flyer.GetNode().ActiveSelf()) return step;
        }
        return -1;
    }
};

TEST_F(FlyersTest, FlightsArriveAfterTheirStepsAndSpeedCarriesOver) {
    auto node = engine::Node::Create("reward");
    node->SetPosition({1, 2, 3});
    auto& flyer = node->Add<CustLinear1>();
    bool finished = false;
    flyer.Init(
        {11, 2, 3}, [&] { finished = true; }, false, 0.02f, 0.0005f);
    // The way along x is 10 long, so the control points lie 3 and 6 along it from the start at 1.
    // Both are then shifted by 1 in x and in z, which gives x = 5 and x = 8.
    EXPECT_EQ(flyer.flight.point1, glm::vec3(1 + 3 + 1, 2, 3 + 1));
    EXPECT_EQ(flyer.flight.point2, glm::vec3(1 + 6 + 1, 2, 3 + 1));
    flyer.Sleep();
    flyer.OnPhysicsStep();
    EXPECT_EQ(flyer.flight.process, 0) << "a sleeping flyer stands still";
    // Cleared by hand so that the flight can go on from process 0.
    flyer.sleep = false;
    // A speed of 0.02 that grows by 0.0005 a step covers the whole way in 35 steps: 35 x 0.02 is
    // 0.7, and the growth adds about 0.3.
    EXPECT_EQ(StepsToArrive(flyer) + 1, 36) << "35 steps of its own after the one it slept through";
    EXPECT_TRUE(finished);
    EXPECT_NEAR(node->Position().x, 11, 0.1f);

    // The plain flyer keeps the speed it grew to, so a second flight is quicker.
    auto coin = engine::Node::Create("coin");
    auto& plain = coin->Add<CustLinear>();
    plain.moveSpeed = 0.02f;
    plain.needLookAt = true;
    plain.targetPos = {0, 0, 10};
    plain.Init();
    const int first = StepsToArrive(plain);
    EXPECT_EQ(first, 35);
    // Arrival switched the coin off and left it at the target, so both are undone before the
    // second flight. The speed is left alone, because its carrying over is what the test measures.
    coin->SetActive(true);
    coin->SetPosition({0, 0, 0});
    plain.Init();
    EXPECT_LT(StepsToArrive(plain), first);
}

TEST_F(FlyersTest, AFollowedTargetIsWhereTheFlightEndsAndScaleKeysSpreadOverIt) {
    auto goal = engine::Node::Create("counter");
    auto node = engine::Node::Create("coin");
    auto& flyer = node->Add<CustLinear>();
    flyer.target = goal;
    flyer.moveSpeed = 0.1f;
    // Without growth the flight takes about ten steps of 0.1, well inside the loop's limit of 20,
    // and the middle scale key falls at about the fifth.
    flyer.speedUp = 0;
    flyer.needLookAt = false;
    flyer.scaleS = {glm::vec3(1), glm::vec3(3), glm::vec3(1)};
    flyer.Init();
    float largest = 0;
    for (int step = 0; step < 20 && node->ActiveSelf(); ++step) {
        // The goal moves before each step, so a flight that kept the place it saw at Init would
        // end somewhere else.
        goal->SetPosition({static_cast<float>(step), 5, 0});
        flyer.OnPhysicsStep();
        largest = std::max(largest, node->LocalScale().x);
    }
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_NEAR(node->Position().x, goal->Position().x, 0.05f) << "the target's place on the last step";
    EXPECT_NEAR(node->Position().y, 5, 0.05f);
    EXPECT_NEAR(largest, 3, 0.01f) << "the middle key is reached half way";
    EXPECT_LT(node->LocalScale().x, 1.3f) << "and the last one near the end";
}

// Sets up a pool with one inactive model for each of three kinds. Models are told apart by the
// kind number that keys the dictionary, and each carries a text label as a child.
class ModelFlights : public FlyersTest {
protected:
    void SetUp() override {
        FlyersTest::SetUp();
        fly = &engine::Node::Create("fly")->Add<ModelFly2Point>();
        for (const auto& [kind, name] : std::vector<std::pair<int, std::string>>{
                 {1, "coin"}, {ModelFly2Point::kStar, "card"}, {ModelFly2Point::kBoomtrellis, "boom"}}) {
            auto model = engine::Node::Create(name, fly->NodeHandle());
            // A scale other than 1 lets the tests see whether clones and the pop-in respect the
            // template's own scale.
            model->SetLocalScale(2);
            engine::Node::Create("label", model)->Add<engine::Text>();
            model->SetActive(false);
            fly->modelDic[kind] = {model};
        }
        fly->initAllModel();
        timers = &Qv::RDCenter::TimerMgr::Instance();
    }
    int ActiveOf(int kind) const {
        int count = 0;
        // The method is const, so it looks the kind up with at(), which throws for a kind without
        // an entry. Empty handles in the list are passed over.
        for (const auto& model : fly->modelDic.at(kind)) count += model && model->ActiveSelf() ? 1 : 0;
        return count;
    }
    ModelFly2Point* fly = nullptr;
    Qv::RDCenter::TimerMgr* timers = nullptr;
};

TEST_F(ModelFlights, ThePopInOvershootsAndSettlesBeforeTheFlight) {
    const std::vector<float> factors = ModelFly2Point::ShowFactors(4);
    ASSERT_EQ(factors.size(), 6u);
    const float expected[] = {0.0001f, 0.7375f, 1.15f, 1.2375f, 1, 1};
    for (std::size_t i = 0; i < factors.size(); ++i) EXPECT_NEAR(factors[i], expected[i], 1e-5f) << i;

    auto model = engine::Node::Create("pop");
    model->SetLocalScale(2);
    bool done = false;
    // 0.4 s over 4 steps makes 0.1 s a step, and the six factors then take 0.6 s. Each factor
    // multiplies the model's scale of 2: the first gives 0.0002, the fourth 2 x 1.2375 = 2.475.
    fly->startShow(
        model, [&] { done = true; }, 0.4f, 4);
    EXPECT_FLOAT_EQ(model->LocalScale().x, 0.0002f);
    world.RunFrames(20);
    EXPECT_NEAR(model->LocalScale().x, 2.475f, 1e-4f) << "at the overshoot in the fourth tenth";
    // At 60 frames a second this is frame 34, or 0.57 s, just short of the end. Three more frames
    // pass 0.6 s.
    world.RunFrames(14);
    EXPECT_FALSE(done);
    world.RunFrames(3);
    EXPECT_TRUE(done) << "six steps of 0.1 s";
    EXPECT_FLOAT_EQ(model->LocalScale().x, 2);
}

TEST_F(ModelFlights, ModelsComeFromThePoolSpawnInTurnAndBurstAtBothEnds) {
    engine::Node* first = fly->getModel(1);
    ASSERT_EQ(first, fly->modelDic.at(1)[0].Get());
    engine::Node* clone = fly->getModel(1);
    ASSERT_EQ(fly->modelDic.at(1).size(), 2u) << "all busy: one clone is added";
    EXPECT_FLOAT_EQ(clone->LocalScale().x, 2) << "at the template's scale";
    first->SetActive(false);
    EXPECT_EQ(fly->getModel(1), first) << "a model that came back is taken again";
    // Both models are freed, so the flight below starts with two idle ones and needs one more for
    // its third coin.
    first->SetActive(false);
    clone->SetActive(false);
    EXPECT_EQ(fly->getModel(99), nullptr);

    engine::Promise<> spawned;
    // The spawn interval of 0.1 s is six frames, so models leave at frames 0, 6 and 12. The
    // promise waits one more interval, to frame 18, and the checks below have run 19 frames by
    // then.
    fly->moneyFly(1, 3, {0, 0, 0}, {5, 5, 0}, spawned, 0.1f, 2, 0.05f, 0.001f);
    EXPECT_EQ(ActiveOf(1), 1) << "the first at once";
    world.RunFrames(6);
    EXPECT_EQ(ActiveOf(1), 2) << "the next a tenth of a second later";
    world.RunFrames(6);
    EXPECT_EQ(ActiveOf(1), 3);
    EXPECT_TRUE(spawned.IsPending()) << "the wait after the third spawn comes first";
    world.RunFrames(7);
    EXPECT_TRUE(spawned.IsResolved());
    EXPECT_GE(ActiveOf(1), 2) << "before the models arrive";
    EXPECT_GE(ActiveOf(ModelFly2Point::kBoomtrellis), 1);
    // Two seconds leave time for the last flight and for the burst that follows it.
    world.RunFrames(120);
    EXPECT_EQ(ActiveOf(1), 0) << "every model arrived and went back to the pool";
    EXPECT_EQ(ActiveOf(ModelFly2Point::kBoomtrellis), 0) << "the bursts last a second";

    engine::Promise<> arrived;
    fly->modelFlyWithNum(1, 25, {0, 0, 0}, {5, 0, 0}, arrived, 0.1f, 2, 0.05f, 0.001f);
    // The label can be read straight away, and the pool's first entry is the one used because the
    // earlier flight freed it.
    EXPECT_EQ(fly->modelDic.at(1)[0]->FindInChildren<engine::Text>()->text, "25");
    world.RunFrames(12);
    // Twelve frames are two intervals, so this promise, unlike the one from moneyFly, does not
    // resolve when spawning is over.
    EXPECT_TRUE(arrived.IsPending());
    world.RunFrames(60);
    EXPECT_TRUE(arrived.IsResolved()) << "resolved on arrival";

    Tandu::Game::Conf::Collection_card card;
    card.ModelID = 7;
    engine::Promise<> cards = fly->cardFly({card}, {0, 0, 0}, {1, 1, 0}, 0.1f, 2, 0.05f, 0.001f);
    // Seven frames just pass the single 0.1 s interval that one card needs.
    world.RunFrames(7);
    EXPECT_TRUE(cards.IsResolved());
}

}  // namespace
