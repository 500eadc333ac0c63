#include <gtest/gtest.h>

#include "engine/core/Broadcast.h"
#include "engine/core/Faults.h"
#include "engine/core/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// Waits on a timer and a promise that the test keeps after the scene has gone.
class Waiter : public Behaviour {
public:
    static inline int fired = 0;
    Promise<int> promise;

    void Start() override {
        StartRoutine(Later());
        promise.Then(*this, [this](int) { ++fired, SetScale(2); });
        Broadcast::Listen<int, std::string>("MN_Test", *this, [this](int, std::string) { ++fired, SetScale(3); });
    }
    Routine Later() {
        co_await Seconds(1);
        ++fired;
    }
};

TEST(Outliving, TimersPromisesAndBroadcastsOfAnUnloadedSceneDoNoHarm) {
    ResetFaults();
    World world;
    world.Scenes().SetSource([](const std::string&, Scene&) {}, [](const std::string&) { return true; });
    Waiter& waiter = Node::Create("waiter")->Add<Waiter>();
    world.RunFrame();
    const Promise<int> kept = waiter.promise;
    world.Scenes().Load("Next", LoadMode::Single);
    world.RunSeconds(2);
    kept.Resolve(1);
    Broadcast::Send("MN_Test", 1, std::string("after"));
    world.RunFrames(3);
    EXPECT_EQ(Waiter::fired, 0);
    EXPECT_EQ(Broadcast::Count("MN_Test"), 0u) << "a bound listener is dropped with its owner";
    EXPECT_EQ(FaultCount(), 0);

    // A name that is seldom sent keeps no listeners of gone owners either: the next listener drops them.
    const Handle<Node> owner = Node::Create("owner");
    Broadcast::Listen<int>("MN_Seldom", *owner, [](int) {});
    Destroy(owner);
    world.RunFrame();
    Broadcast::Listen<int>("MN_Seldom", [](int) {});
    EXPECT_EQ(Broadcast::Count("MN_Seldom"), 1u);

    // A listener with other argument types is a fault, and the others still hear it.
    int heard = 0;
    Broadcast::Listen<int>("MN_Mixed", [&](int) { ++heard; });
    Broadcast::Listen<std::string>("MN_Mixed", [&](std::string) { ++heard; });
    Broadcast::Send("MN_Mixed", 5);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(FaultCount(), 1);
    Broadcast::Clear();
    ResetFaults();
}

}  // namespace
}  // namespace engine
