/*
 * Checks that a Signal copes with listeners removed during a raise, with an owner that is
 * destroyed and with a listener that throws.
 */
#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "engine/core/Signal.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(Signals, ListenerRemovingItselfAndOthersAndOwnersThatGo) {
    ResetFaults();
    World world;
    Signal<int> signal;
    std::vector<int> calls;
    ListenerId second = 0;
    ListenerId self = 0;
    self = signal.Add([&](int value) {
        calls.push_back(value);
        signal.Remove(self);
        signal.Remove(second);
    });
    second = signal.Add([&](int) { calls.push_back(-1); });
    Handle<Node> owner = Node::Create("owner");
    signal.Add(*owner, [&](int value) { calls.push_back(value * 10); });
    signal.Add([](int) { throw std::runtime_error("listener broke"); });
    signal.Raise(1);
    DestroyNow(owner);
    signal.Raise(2);
    // The first raise gives 1 and 10, since `second` is removed before its turn. By the second
    // raise only the throwing listener is left, hence two faults in all.
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    EXPECT_EQ(FaultCount(), 2);
    ResetFaults();
}

}  // namespace
}  // namespace engine
