/*
 * Drives tweens and sequences frame by frame and checks positions, callbacks and the number of
 * live tweens. The tweens functions make a motion that the AnimationSystem moves on as the world
 * runs its frames, until it completes, is killed or loses its node. Options such as ease, loops
 * and delay are chained on right after creation, before the first frame runs. Faults are counted
 * for the whole process, so the fixture resets them first and expects none at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Euler.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Faults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int kFramesPerSecond = 60;
/// Frames in a quarter of 0.4 s, the length of the motions that are checked midway.
constexpr int kQuarter = 6;
constexpr float kShort = 0.4f;

class Tweens : public testing::Test {
protected:
    void SetUp() override { ResetFaults(); }
    void TearDown() override { EXPECT_EQ(FaultCount(), 0); }
    float X() const { return node->LocalPosition().x; }

    World world;
    AnimationSystem animation{world};
    Handle<Node> node = Node::Create("mover");
};

TEST_F(Tweens, MoveLandsExactlyOnItsEndAtItsDuration) {
    const glm::vec3 end(3.1f, -2.7f, 5.3f);
    int completions = 0;
    tweens::Move(node, end, 1.0f)->OnComplete([&] { ++completions; });
    world.RunFrames(kFramesPerSecond - 1);
    EXPECT_NE(node->LocalPosition(), end);
    EXPECT_EQ(animation.TweenCount(), 1u);
    world.RunFrame();
    // Compared without tolerance: the last frame must set the end itself and not a value eased
    // close to it.
    EXPECT_EQ(node->LocalPosition(), end);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(animation.TweenCount(), 0u) << "a completed tween is dropped";
    world.RunFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, DelayThenYoyoLoopsReturnExactly) {
    std::vector<std::string> log;
    auto tween = tweens::MoveX(node, 1.0f, 0.5f);
    // In frames: 30 of delay, 30 out to 1, 30 back to 0. OnStep fires at the end of each pass, so
    // twice, and the automatic kill brings OnKill after OnComplete.
    tween->SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::InOutCubic)
        .OnStart([&] { log.push_back("start"); })
        .OnStep([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    world.RunFrames(kFramesPerSecond / 2 - 1);
    EXPECT_TRUE(log.empty()) << "nothing starts during the delay";
    world.RunFrame();
    EXPECT_EQ(X(), 0.0f) << "the first frame after the delay is the exact start";
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(X(), 1.0f);
    world.RunFrames(kFramesPerSecond / 4);
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 1.0f);
    world.RunFrames(kFramesPerSecond / 4);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    EXPECT_TRUE(tween->Finished().IsResolved());
}

TEST_F(Tweens, LoopKindsAndRelativeEndsAndSpeed) {
    struct Case {
        LoopType type;
        int loops;
        bool relative;
        float expected;
    };
    // The start is x = 1. Three yoyo passes go 1 to 2, back to 1 and on to 2, while Restart ends
    // at 2 after any number of loops.
    const Case cases[] = {
        {LoopType::Restart, 3, false, 2.0f},
        {LoopType::Incremental, 3, false, 4.0f},  // 1 -> 2, then on by 1 a loop
        {LoopType::Yoyo, 3, false, 2.0f},
        {LoopType::Restart, 1, true, 3.0f},  // 1 + 2
    };
    for (const Case& each : cases) {
        // The case before leaves the node at its own end, and a relative end is counted from where
        // the node stands.
        node->SetLocalPosition(glm::vec3(1, 0, 0));
        auto tween = tweens::MoveX(node, 2.0f, 0.25f);
        tween->SetLoops(each.loops, each.type).SetRelative(each.relative);
        world.RunFrames(kFramesPerSecond);
        EXPECT_EQ(X(), each.expected) << static_cast<int>(each.type) << " x" << each.loops;
    }

    node->SetLocalPosition(glm::vec3(0));
    // Four units a second over two units takes half a second.
    auto fast = tweens::Move(node, glm::vec3(2, 0, 0), 4.0f);
    // SetSpeedBased makes the last argument units a second, so Duration becomes 2 / 4 = 0.5 s.
    // Without the automatic kill the tween is still there to restart after its end.
    fast->SetSpeedBased().SetAutoKill(false);
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_FLOAT_EQ(fast->Duration(), 0.5f);
    EXPECT_TRUE(fast->IsComplete());
    EXPECT_EQ(animation.TweenCount(), 1u) << "a kept tween stays for a restart";
    fast->Restart();
    world.RunFrame();
    EXPECT_LT(X(), 1.0f);
}

TEST_F(Tweens, RealTimeRunsWhileTheGameIsFrozen) {
    Handle<Node> other = Node::Create("other");
    tweens::MoveX(node, 1.0f, 1.0f)->SetRealTime();
    tweens::MoveX(other, 1.0f, 1.0f);
    world.GetClock().SetTimeScale(0);
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(other->LocalPosition().x, 0.0f);
    // At scale 2, 30 frames give one game second, the full length of the tween that stood still at
    // scale 0.
    world.GetClock().SetTimeScale(2);
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(other->LocalPosition().x, 1.0f);
}

TEST_F(Tweens, SequenceLaysOutAppendJoinInsertAndCallbacksInOrder) {
    std::vector<std::string> log;
    auto sequence = tweens::MakeSequence();
    auto along = tweens::MoveX(node, 1.0f, 1.0f);
    along->SetEase(Ease::Linear).OnComplete([&] { log.push_back("x done"); });
    auto up = tweens::MoveY(node, 2.0f, 1.0f);
    up->OnComplete([&] { log.push_back("y done"); });
    auto back = tweens::MoveX(node, 5.0f, 0.5f);
    back->OnStart([&] { log.push_back("back start"); });
    // The line runs: begin at 0, x and y together until 1 s, a gap until 1.5 s, back until 2 s,
    // then end. Join starts along with the tween appended before it and InsertCallback takes a
    // time on the line, so neither adds to the 2 s.
    sequence->AppendCallback([&] { log.push_back("begin"); })
        .Append(along)
        .Join(up)
        .AppendInterval(0.5f)
        .Append(back)
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .AppendCallback([&] { log.push_back("end"); });
    sequence->OnComplete([&] { log.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
    EXPECT_EQ(animation.TweenCount(), 1u) << "appended tweens belong to the sequence";

    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(node->LocalPosition().y, 2.0f);
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(X(), 1.0f) << "the interval holds";
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(X(), 5.0f);
    // Things that fall at the same time keep the order in which they were added: x before y at 1
    // s, and end before the sequence's own completion at 2 s.
    EXPECT_EQ(log,
              (std::vector<std::string>{"begin", "quarter", "x done", "y done", "back start", "end", "sequence done"}));
    EXPECT_THROW(sequence->Append(tweens::MoveX(node, 0, 1)), std::logic_error);
    EXPECT_THROW(tweens::MakeSequence()->Append(up), std::invalid_argument) << "a tween goes in one sequence only";
    auto endless = tweens::MoveX(node, 0, 1);
    // An endless tween has no end after which a next part could be placed.
    endless->SetLoops(Tween::kEndless);
    EXPECT_THROW(tweens::MakeSequence()->Append(endless), std::invalid_argument);
    endless->Kill();
}

TEST_F(Tweens, NestedLoopingSequenceRestartsItsChildren) {
    int begins = 0;
    auto inner = std::make_shared<Sequence>();
    inner->Append(tweens::MoveX(node, 1.0f, 0.25f)).AppendCallback([&] { ++begins; });
    auto outer = tweens::MakeSequence();
    outer->AppendInterval(0.25f).Append(inner);
    outer->SetLoops(2, LoopType::Restart);
    // One outer loop is a gap of 0.25 s and 0.25 s of inner. 15 + 4 frames stand 4 frames into the
    // inner move; the next 11 reach frame 30, the border between the loops.
    world.RunFrames(kFramesPerSecond / 4 + kFramesPerSecond / 15);
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 1.0f);
    world.RunFrames(kFramesPerSecond / 4 - kFramesPerSecond / 15);
    EXPECT_EQ(X(), 0.0f) << "the second loop put the child back to its start";
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(begins, 2);
}

TEST_F(Tweens, YoyoSequencePlaysItsLineBackwards) {
    std::vector<std::string> log;
    auto sequence = tweens::MakeSequence();
    auto along = tweens::MoveX(node, 1.0f, 0.5f);
    along->SetEase(Ease::Linear);
    auto up = tweens::MoveY(node, 1.0f, 0.5f);
    up->SetEase(Ease::Linear);
    sequence->Append(along).AppendCallback([&] { log.push_back("middle"); }).Append(up);
    sequence->SetLoops(2, LoopType::Yoyo);
    // 75 frames are 1.25 s on a line of 1 s, so 0.25 s into the way back. y is half undone, while
    // x, whose way back begins at 1.5 s, is still 1.
    world.RunFrames(kFramesPerSecond + kFramesPerSecond / 4);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_NEAR(node->LocalPosition().y, 0.5f, 1e-5f) << "the second tween runs back first";
    world.RunFrames(kFramesPerSecond - kFramesPerSecond / 4);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(0));
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "middle"})) << "a callback fires when crossed either way";

    // The length of a speed-based tween depends on the distance, so it has no fixed span to lay
    // out in a sequence.
    auto fast = tweens::MoveX(node, 1.0f, 2.0f);
    fast->SetSpeedBased();
    EXPECT_THROW(tweens::MakeSequence()->Append(fast), std::invalid_argument);
}

TEST_F(Tweens, KillWithCompleteFiresCompletionOnce) {
    int completions = 0;
    int kills = 0;
    auto tween = tweens::MoveX(node, 4.0f, 2.0f);
    tween->OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    world.RunFrames(10);
    tween->Kill(true);
    // Further calls on a dead tween must change nothing: completions and kills both stay at 1.
    tween->Kill(true);
    tween->Complete();
    EXPECT_EQ(X(), 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween->IsPlaying());
    world.RunFrames(kFramesPerSecond * 2);
    EXPECT_EQ(completions, 1);

    auto plain = tweens::MoveX(node, 0.0f, 1.0f);
    plain->OnComplete([&] { ++completions; });
    // Finished resolves here too, so it tells that the tween is over, not that it reached its end.
    plain->Kill();
    EXPECT_EQ(completions, 1) << "a plain kill does not complete";
    EXPECT_TRUE(plain->Finished().IsResolved());
}

TEST_F(Tweens, ControlPauseGotoAndKillByIdOrTarget) {
    auto tween = tweens::MoveX(node, 1.0f, 1.0f);
    tween->SetEase(Ease::Linear).SetId("slide");
    // Goto sets the time and leaves the tween paused. With a linear ease over 1 s, x equals the
    // time, so 0.5 plus 15 frames after Play gives 0.75.
    tween->Goto(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_FALSE(tween->IsPlaying());
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(X(), 0.5f) << "a paused tween stays";
    tween->Play();
    world.RunFrames(kFramesPerSecond / 4);
    EXPECT_FLOAT_EQ(X(), 0.75f);

    Handle<Node> other = Node::Create("other");
    tweens::Scale(other, 2.0f, 1.0f);
    tweens::Rotate(other, glm::vec3(0, 0, 90), 1.0f);
    EXPECT_EQ(animation.TweensOf(other).size(), 2u);
    EXPECT_EQ(animation.KillById("slide"), 1);
    // The second argument completes the tweens as they die, so scale and angle reach their ends
    // without a frame being run.
    EXPECT_EQ(animation.KillTarget(other, true), 2);
    EXPECT_EQ(other->LocalScale(), glm::vec3(2));
    EXPECT_NEAR(EulerDegrees(other->LocalRotation()).z, 90.0f, 1e-3f);
    world.RunFrame();
    EXPECT_EQ(animation.TweenCount(), 0u);
}

TEST_F(Tweens, TweenOnADestroyedNodeStopsWithoutFault) {
    int completions = 0;
    auto tween = tweens::Move(node, glm::vec3(1), 1.0f);
    tween->OnComplete([&] { ++completions; });
    Handle<Node> second = Node::Create("second");
    auto sequence = tweens::MakeSequence();
    // The two parts move different nodes, so the sequence outlives one of them: second is moved
    // first, and the part on the destroyed node has nothing left to move.
    sequence->Append(tweens::MoveX(second, 1.0f, 0.5f)).Append(tweens::MoveX(node, 3.0f, 0.5f));
    world.RunFrames(10);
    DestroyNow(node);
    world.RunFrames(kFramesPerSecond * 2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween->IsKilled());
    EXPECT_TRUE(tween->Finished().IsResolved()) << "a routine waiting on it is let go";
    EXPECT_EQ(second->LocalPosition().x, 1.0f) << "the sequence goes on past its dead part";
    EXPECT_EQ(animation.TweenCount(), 0u);
    // The handle is still held but names no living node, and a new tween on it is refused.
    EXPECT_THROW(tweens::Move(node, glm::vec3(0), 1.0f), std::invalid_argument);
}

TEST_F(Tweens, CallbackThatThrowsIsAFaultAndTheTweenGoesOn) {
    auto tween = tweens::MoveX(node, 1.0f, 0.5f);
    tween->OnStart([] { throw std::runtime_error("broken start"); });
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(FaultCount(), 1);
    EXPECT_EQ(X(), 1.0f);
    ResetFaults();
}

TEST_F(Tweens, ValuesNumbersPathsJumpsPunchesAndShakes) {
    // The getter and setter reach the local by reference, so it must live as long as the tween;
    // the 24 frames run below cover its 0.4 s.
    Colour colour = kWhite;
    tweens::ColourTo([&] { return colour; }, [&](const Colour& value) { colour = value; }, kClear, kShort);
    int shown = 0;
    std::vector<int> counts;
    tweens::Number([&] { return shown; },
                   [&](int value) {
                       shown = value;
                       counts.push_back(value);
                   },
                   7, kShort)
        ->SetEase(Ease::Linear);
    Handle<Node> walker = Node::Create("walker");
    // The path starts where the walker stands: two units in x, then two in z. A quarter of the
    // time is one unit of four, so x is 1; half of it is the corner at x 2, z 0.
    tweens::Path(walker, {{2, 0, 0}, {2, 0, 2}}, kShort, PathMode::Linear)->SetEase(Ease::Linear);
    Handle<Node> curver = Node::Create("curver");
    tweens::Path(curver, {{1, 1, 0}, {2, 0, 0}}, kShort, PathMode::CatmullRom)->OrientToPath();
    Handle<Node> hopper = Node::Create("hopper");
    // Two hops in 0.4 s take 0.2 s each, so the first peaks at 0.1 s, one kQuarter, and lands at
    // 0.2 s.
    tweens::Jump(hopper, glm::vec3(4, 0, 0), 1.0f, 2, kShort)->SetEase(Ease::Linear);
    Handle<Node> puncher = Node::Create("puncher");
    tweens::PunchScale(puncher, glm::vec3(0.5f), kShort);
    Handle<Node> shaker = Node::Create("shaker");
    // A start away from the origin shows that the shake returns to where it began and not to zero.
    shaker->SetLocalPosition(glm::vec3(1, 2, 3));
    tweens::ShakePosition(shaker, glm::vec3(0.3f), kShort);

    world.RunFrames(kQuarter);
    EXPECT_NEAR(walker->LocalPosition().x, 1.0f, 1e-5f) << "a path shares its time by length";
    EXPECT_NEAR(hopper->LocalPosition().y, 1.0f, 1e-5f) << "the top of the first hop";
    EXPECT_NE(puncher->LocalScale(), glm::vec3(1));
    EXPECT_NE(shaker->LocalPosition(), glm::vec3(1, 2, 3));
    world.RunFrames(kQuarter);
    EXPECT_NEAR(walker->LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(walker->LocalPosition().z, 0.0f, 1e-5f);
    EXPECT_NEAR(hopper->LocalPosition().y, 0.0f, 1e-5f);
    world.RunFrames(2 * kQuarter);
    EXPECT_EQ(colour, kClear);
    EXPECT_EQ(shown, 7);
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GE(counts[i], counts[i - 1]);
    EXPECT_EQ(walker->LocalPosition(), glm::vec3(2, 0, 2));
    EXPECT_EQ(curver->LocalPosition(), glm::vec3(2, 0, 0));
    // Turns the z axis by the curver's rotation. The path lies in the xy plane, so a node facing
    // along it points well away from z.
    EXPECT_GT(glm::length(curver->LocalRotation() * glm::vec3(0, 0, 1) - glm::vec3(0, 0, 1)), 0.1f)
        << "the curver turned to face along its path";
    EXPECT_EQ(hopper->LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(puncher->LocalScale(), glm::vec3(1)) << "a punch ends at rest";
    EXPECT_EQ(shaker->LocalPosition(), glm::vec3(1, 2, 3));
}

/// Waits for a tween in a routine.
class Waiter : public Behaviour {
public:
    bool done = false;
    // The tween is taken by value, so the coroutine keeps its own pointer across the wait.
    // Finished also resolves on a kill, so done means the tween is over, not that it completed.
    Routine Wait(TweenPtr tween) {
        co_await tween->Finished().Settled();
        done = true;
    }
};

TEST_F(Tweens, RoutineWaitsForATween) {
    Waiter& waiter = node->Add<Waiter>();
    auto tween = tweens::MoveX(node, 1.0f, 0.5f);
    waiter.StartRoutine(waiter.Wait(tween));
    world.RunFrames(kFramesPerSecond / 4);
    EXPECT_FALSE(waiter.done);
    // The tween ends at frame 30; the extra frame leaves room for the routine to resume after
    // that.
    world.RunFrames(kFramesPerSecond / 4 + 1);
    EXPECT_TRUE(waiter.done);
}

}  // namespace
}  // namespace engine
