/*
 * Exercises asynchronous asset loads in two ways: through an agent that hands out operations, and
 * through front-end operations taken straight from a pool. The tests start a load, attach handlers
 * and then drain the main-thread queue until the operation reports done, because completion is
 * delivered there and not inside the calls. Each operation goes back to the agent or pool it came
 * from, after which it may be handed out again.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ContentFixture.h"
#include "content/assets/AddressableAsyncOperation.h"
#include "content/assets/LoadAASAsyncAgent.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "support/DrainUntil.h"

using Qv::RDCenter::IAsyncOperation;

namespace content::testing {
namespace {

class AssetAgent : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("UI/Main.json", R"({"name": "main"})");
        Write("UI/Tip.json", R"({"name": "tip"})");
    }
    // Links the operation to the agent by hand before returning it. The type is fixed to
    // engine::Json, since a type without a typed load, such as int below, yields nullptr instead
    // of an operation.
    IAsyncOperation* Load(const std::string& path) {
        IAsyncOperation* op = agent.LoadAssetAsync(path, typeid(engine::Json));
        op->AsyncAgent = &agent;
        return op;
    }
    static std::string Name(const IAsyncOperation& op) {
        const auto json = op.GetResult<engine::Json>();
        return json ? (*json)["name"].AsText() : "<none>";
    }
    LoadAASAsyncAgent agent;
};

// The short path gains both a prefix and an extension: "UI/Main" becomes
// "Assets/ABAsset/UI/Main.json". Handlers run in the order they were added.
TEST_F(AssetAgent, AViewPathLoadsAsALocalTemplate) {
    IAsyncOperation* op = Load("UI/Main");
    EXPECT_EQ(op->AssetPath(), "Assets/ABAsset/UI/Main.json");
    std::vector<std::string> calls;
    op->AddCompleted([&](IAsyncOperation& done) { calls.push_back("first " + Name(done)); });
    op->AddCompleted([&](IAsyncOperation&) { calls.push_back("second"); });
    ASSERT_TRUE(DrainUntilDone([&] { return op->IsDone(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first main", "second"}));

    // A handler added to a finished operation is queued, so the count stays at 2 until the drain
    // delivers "late".
    op->AddCompleted([&](IAsyncOperation&) { calls.push_back("late"); });
    EXPECT_EQ(calls.size(), 2u) << "never inside the add";
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls.back(), "late");
    EXPECT_TRUE(op->AsyncTask().IsResolved());
    EXPECT_EQ(agent.LoadAssetAsync("UI/Main", typeid(int)), nullptr);
    EXPECT_EQ(ErrorsWith("Miss Generic Method:LoadAssetAsync"), 1);
    agent.ReleaseOperation(op);

    // The first load has already used the cache, so clearing it makes the next load look up its
    // typed method anew.
    LoadAASAsyncAgent::ClearMethodInfoCache();
    IAsyncOperation* again = Load("UI/Tip");
    ASSERT_NE(again, nullptr) << "a forgotten typed load is found again";
    ASSERT_TRUE(DrainUntilDone([&] { return again->IsDone(); }));
    EXPECT_EQ(Name(*again), "tip");
    agent.ReleaseOperation(again);
}

TEST_F(AssetAgent, ALoadThatDidNotStartCompletesWithoutResult) {
    IAsyncOperation* op = Load("../outside");
    EXPECT_EQ(ErrorsWith("Invalid AAS LoadData with handle:0"), 1);
    EXPECT_FALSE(op->IsValid());
    EXPECT_EQ(op->WaitResult().value, nullptr);
    bool called = false;
    // The flag turns true only if the handler runs and also sees a null result, so one check
    // covers both.
    op->AddCompleted([&](IAsyncOperation& done) { called = !done.GetResultAsObject(); });
    engine::DrainMainThreadQueue();
    EXPECT_TRUE(called) << "its handlers run, with no result";
    agent.ReleaseOperation(op);
}

// The first load is released before anything is drained, and the pool returns the same object for
// the second. A completion still pending for "UI/Main" must therefore not reach the handlers of
// "UI/Tip".
TEST_F(AssetAgent, AReusedOperationIgnoresItsEarlierLoad) {
    IAsyncOperation* first = Load("UI/Main");
    const int firstHandle = first->OperationHandle();
    agent.ReleaseOperation(first);
    EXPECT_EQ(Qv::RDCenter::AASystem::AAS::GetLoaderDataBase(firstHandle), nullptr) << "the handle went with it";
    IAsyncOperation* second = Load("UI/Tip");
    ASSERT_EQ(second, first);
    std::vector<std::string> calls;
    second->AddCompleted([&](IAsyncOperation& done) { calls.push_back(Name(done)); });
    ASSERT_TRUE(DrainUntilDone([&] { return second->IsDone(); }));
    // One more drain gives a stale completion the chance to appear; it would add a second entry to
    // calls.
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls, std::vector<std::string>{"tip"});

    agent.ReleaseOperation(second);
}

TEST_F(AssetAgent, AFrontEndOperationLoadsAtOnceOrAfterItsDelay) {
    auto& pool = AddressableAsyncOperation::OperationPool();
    AddressableAsyncOperation* now = pool.GetObject();
    now->Init<engine::Json>("UI/Main.json", 0, 7);
    std::vector<std::string> calls;
    now->AddCompleted([&](IAsyncOperation& done) { calls.push_back(Name(done)); });
    EXPECT_FALSE(now->IsDone());
    EXPECT_EQ(now->GetResultAsObject().value, nullptr);
    EXPECT_TRUE(now->IsValid());
    // Waiting does not block here: an unfinished operation gives null and logs an error, and the
    // load still completes through the drain.
    EXPECT_EQ(now->WaitResult().value, nullptr);
    EXPECT_EQ(ErrorsWith("[AAS] need Update"), 1);
    ASSERT_TRUE(DrainUntilDone([&] { return now->IsDone(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"main"});

    AddressableAsyncOperation* later = pool.GetObject();
    // Taken before Init so that the measured span contains the whole delay: 0.05 seconds must give
    // at least 50 milliseconds.
    const auto start = std::chrono::steady_clock::now();
    later->Init<engine::Json>("UI/Tip.json", 0.05f, 8);
    ASSERT_TRUE(DrainUntilDone([&] { return later->IsDone(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(Name(*later), "tip");

    AddressableAsyncOperation* missing = pool.GetObject();
    missing->Init<engine::Json>("UI/None.json", 0, 9);
    ASSERT_TRUE(DrainUntilDone([&] { return missing->IsDone(); })) << "a failed load is done, without asset";
    EXPECT_EQ(missing->GetResultAsObject().value, nullptr);

    AddressableAsyncOperation* dropped = pool.GetObject();
    dropped->Init<engine::Json>("UI/Main.json", 0.01f, 10);
    bool heard = false;
    dropped->AddCompleted([&](IAsyncOperation&) { heard = true; });
    // Released while its 0.01 second delay is still pending. Draining for 100 milliseconds, ten
    // times that delay, leaves ample time for a handler that was wrongly kept.
    pool.ReleaseObject(dropped);
    EXPECT_FALSE(engine::testing::DrainUntil([&] { return heard; }, std::chrono::milliseconds(100)))
        << "a released operation is not told";
    for (AddressableAsyncOperation* op : {now, later, missing}) pool.ReleaseObject(op);
}

}  // namespace
}  // namespace content::testing
