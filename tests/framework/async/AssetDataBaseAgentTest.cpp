/*
 * Runs the agent with three delays: the default, a negative one and one released before it can
 * finish. A counter of error lines lives for the whole test, so its total covers all three loads.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "framework/async/AssetDataBaseAsyncOperation.h"
#include "support/DrainUntil.h"

namespace Qv::RDCenter {
namespace {

/// Counts the error lines naming the authoring database.
struct DatabaseErrors {
    DatabaseErrors() {
        // The listener captures this, so the object must stay where it was built and unregister
        // before it goes.
        id = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error && text.find("AssetDatabase is supported ONLY") != text.npos) ++count;
        });
    }
    ~DatabaseErrors() { engine::RemoveLogListener(id); }
    int id = 0;
    int count = 0;
};

TEST(AssetDataBaseAgent, LoadsFailAfterTheirDelayAndAReleaseStopsThem) {
    DatabaseErrors errors;
    LoadAssetDataBaseAgent agent;
    IAsyncOperation* op = agent.LoadAssetAsync<std::string>("UI/Main");
    EXPECT_EQ(op->OperationHandle(), 1);
    bool called = false;
    // The flag turns true only if the handler runs and finds an empty result.
    op->AddCompleted([&](IAsyncOperation& done) { called = !done.GetResultAsObject(); });
    ASSERT_TRUE(engine::testing::DrainUntil([&] { return op->IsDone(); }));
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(errors.count, 1);
    agent.ReleaseOperation(op);

    LoadAssetDataBaseAgent immediate(-1);
    IAsyncOperation* done = immediate.LoadAssetAsync<std::string>("UI/Tip");
    EXPECT_TRUE(done->IsDone()) << "a negative delay completes inside the call";
    immediate.ReleaseOperation(done);

    LoadAssetDataBaseAgent slow(10);
    IAsyncOperation* stopped = slow.LoadAssetAsync<std::string>("UI/Slow");
    bool stoppedCalled = false;
    stopped->AddCompleted([&](IAsyncOperation&) { stoppedCalled = true; });
    slow.ReleaseOperation(stopped);
    engine::testing::DrainFor(std::chrono::milliseconds(5));
    EXPECT_FALSE(stoppedCalled);
    // The first load and the immediate one each logged a line; the released load added none during
    // the 5 ms wait.
    EXPECT_EQ(errors.count, 2);
}

}  // namespace
}  // namespace Qv::RDCenter
