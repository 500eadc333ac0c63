#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/assets/LoadAASAsyncAgent.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"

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

TEST_F(AssetAgent, AViewPathLoadsAsALocalTemplate) {
    IAsyncOperation* op = Load("UI/Main");
    EXPECT_EQ(op->AssetPath(), "Assets/ABAsset/UI/Main.json");
    std::vector<std::string> calls;
    op->AddCompleted([&](IAsyncOperation& done) { calls.push_back("first " + Name(done)); });
    op->AddCompleted([&](IAsyncOperation&) { calls.push_back("second"); });
    ASSERT_TRUE(DrainUntilDone([&] { return op->IsDone(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first main", "second"}));

    op->AddCompleted([&](IAsyncOperation&) { calls.push_back("late"); });
    EXPECT_EQ(calls.size(), 2u) << "never inside the add";
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls.back(), "late");
    EXPECT_TRUE(op->AsyncTask().IsResolved());
    EXPECT_EQ(agent.LoadAssetAsync("UI/Main", typeid(int)), nullptr);
    EXPECT_EQ(ErrorsWith("no load of the type"), 1);
    agent.ReleaseOperation(op);
}

TEST_F(AssetAgent, ALoadThatDidNotStartCompletesWithoutResult) {
    IAsyncOperation* op = Load("../outside");
    EXPECT_EQ(ErrorsWith("Invalid AAS LoadData with handle:0"), 1);
    EXPECT_FALSE(op->IsValid());
    EXPECT_EQ(op->WaitResult().value, nullptr);
    bool called = false;
    op->AddCompleted([&](IAsyncOperation& done) { called = !done.GetResultAsObject(); });
    engine::DrainMainThreadQueue();
    EXPECT_TRUE(called) << "its handlers run, with no result";
    agent.ReleaseOperation(op);
}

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
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls, std::vector<std::string>{"tip"});

    agent.ReleaseOperation(second);
}

}  // namespace
}  // namespace content::testing
