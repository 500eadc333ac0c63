/*
 * Loads small text files from a temporary content folder through the agent and checks when
 * completion handlers run relative to drains of the main thread queue. The fixture writes the
 * files, points the content folder at them and puts the old one back afterwards. The tests load,
 * add handlers, drain and release, and also cover pooled reuse, a handler that adds another and a
 * missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/MainThread.h"
#include "framework/async/ResourceAsyncOperation.h"

namespace Qv::RDCenter {
namespace {

class ResourceLoads : public ::testing::Test {
protected:
    void SetUp() override {
        // Work that an earlier test left queued runs now, in its own content folder, and its faults are not ours.
        engine::DrainMainThreadQueue();
        engine::ResetFaults();
        previous_ = engine::ContentFolder();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("resources-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "UI");
        std::ofstream(folder_ / "UI" / "Main.txt") << "main";
        std::ofstream(folder_ / "UI" / "Tip.txt") << "tip";
        engine::SetContentFolder(folder_);
    }
    void TearDown() override {
        // Queued work must run while the files exist and the folder is still set. Faults are
        // checked last, so one raised by this drain fails the test too.
        engine::DrainMainThreadQueue();
        engine::SetContentFolder(previous_);
        std::filesystem::remove_all(folder_);
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    IAsyncOperation* Load(const std::string& path) {
        IAsyncOperation* op = agent.LoadAssetAsync<std::string>(path);
        op->AsyncAgent = &agent;
        return op;
    }
    static std::string Text(const IAsyncOperation& op) {
        const auto text = op.GetResult<std::string>();
        // The placeholder avoids reading through a null result and shows up plainly in a failed
        // comparison.
        return text ? *text : "<none>";
    }

    // GoogleTest builds a new fixture for each test, so the agent is new as well and its first
    // load gets handle 1.
    LoadResourceAsyncAgent agent;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(ResourceLoads, HandlersRunOnceAndNeverInsideTheAdd) {
    IAsyncOperation* first = Load("UI/Main.txt");
    IAsyncOperation* second = Load("UI/Tip.txt");
    EXPECT_EQ(first->OperationHandle(), 1);
    EXPECT_EQ(second->OperationHandle(), 2);
    EXPECT_TRUE(first->MoveNext()) << "a running load keeps a waiting routine waiting";

    std::vector<std::string> calls;
    first->AddCompleted([&](IAsyncOperation& op) { calls.push_back("early " + Text(op)); });
    const auto removed = first->AddCompleted([&](IAsyncOperation&) { calls.push_back("removed"); });
    first->RemoveCompleted(removed);
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls, std::vector<std::string>{"early main"});
    EXPECT_FALSE(first->MoveNext());
    EXPECT_TRUE(first->AsyncTask().IsResolved()) << "a task asked for after completion is already complete";

    first->AddCompleted([&](IAsyncOperation&) { calls.push_back("late 1"); });
    first->AddCompleted([&](IAsyncOperation&) { calls.push_back("late 2"); });
    EXPECT_EQ(calls.size(), 1u);
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"early main", "late 1", "late 2"}));

    agent.ReleaseOperation(first);
    EXPECT_EQ(first->OperationHandle(), 0);
    EXPECT_FALSE(first->IsValid());
    EXPECT_FALSE(first->UserData.has_value());
    EXPECT_EQ(first->AsyncAgent, nullptr);
    EXPECT_EQ(first->WaitResult().value, nullptr);
    EXPECT_EQ(*second->WaitResult().As<std::string>(), "tip") << "a blocking read while the request runs";
    agent.ReleaseOperation(second);
}

TEST_F(ResourceLoads, ADeferredCompletionBelongsToItsOwnLoad) {
    IAsyncOperation* op = Load("UI/Main.txt");
    engine::DrainMainThreadQueue();
    std::vector<std::string> calls;
    op->AddCompleted([&](IAsyncOperation&) { calls.push_back("first load"); });
    agent.ReleaseOperation(op);

    // The pool hands the same object out again, for another load, before the deferred step has run.
    IAsyncOperation* reused = Load("UI/Tip.txt");
    // The test stops here if the pool gives another object, since only a reused one can show
    // whether the first load's queued step reaches the second load's handlers.
    ASSERT_EQ(reused, op);
    reused->AddCompleted([&](IAsyncOperation& done) { calls.push_back("second load " + Text(done)); });
    engine::DrainMainThreadQueue();
    // A single entry proves two things: the first load's handler never ran, and the second load's
    // handler ran only once.
    EXPECT_EQ(calls, std::vector<std::string>{"second load tip"});
    agent.ReleaseOperation(reused);
}

TEST_F(ResourceLoads, AHandlerAddedByAHandlerRunsToo) {
    IAsyncOperation* op = Load("UI/Main.txt");
    std::vector<std::string> calls;
    op->AddCompleted([&](IAsyncOperation& done) {
        calls.push_back("outer");
        done.AddCompleted([&](IAsyncOperation&) { calls.push_back("inner"); });
    });
    engine::DrainMainThreadQueue();
    // The inner handler is added when the operation is already complete, so it is left for the
    // next drain: "outer" after the first, then "outer", "inner" after the second.
    EXPECT_EQ(calls, std::vector<std::string>{"outer"});
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));

    IAsyncOperation* missing = Load("UI/Absent.txt");
    bool called = false;
    missing->AddCompleted([&](IAsyncOperation& done) { called = !done.GetResultAsObject(); });
    engine::DrainMainThreadQueue();
    EXPECT_TRUE(called) << "a missing resource completes without an asset";
    agent.ReleaseOperation(op);
    agent.ReleaseOperation(missing);
}

}  // namespace
}  // namespace Qv::RDCenter
