/*
 * Drives the base operation through a subclass that a test finishes by hand, so no loader or
 * timing is involved. One operation goes from running through completion to release, and its
 * handlers run inside the finish, at a later drain or not at all, depending on when they were
 * added.
 */
#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "framework/async/DefaultBaseAsyncOperation.h"

namespace Qv::RDCenter {
namespace {

/// An operation that a test finishes by hand.
class ManualOperation : public DefaultBaseAsyncOperation {
public:
    void Finish(std::string text) {
        result = AssetObject::Of(std::make_shared<const std::string>(std::move(text)));
        done = true;
        // GetResultAsObject gives an empty object while done is false, so both fields must be set
        // before completion is announced.
        onInternalOpCompleted();
    }
    AssetObject GetResultAsObject() const override { return done ? result : AssetObject{}; }
    AssetObject WaitResult() override { return GetResultAsObject(); }
    void Release() override {
        DefaultBaseAsyncOperation::Release();
        done = false;
        result = {};
    }

    bool done = false;
    AssetObject result;

protected:
    float doGetProgress() const override { return done ? 1.0f : 0.0f; }
    bool doIsDone() const override { return done; }
    bool doIsValid() const override { return true; }
};

TEST(DefaultBaseAsyncOperation, CompletesHandlersAndTaskOnceAndForgetsThemOnRelease) {
    ManualOperation op;
    op.InitBase("UI/Main", typeid(std::string), 1);
    std::vector<std::string> calls;
    std::string taskResult;
    op.AsyncTask().Then([&](const AssetObject& asset) { taskResult = *asset.As<std::string>(); });
    op.AddCompleted([&](IAsyncOperation&) { calls.push_back("running"); });
    op.Finish("main");
    EXPECT_EQ(calls, std::vector<std::string>{"running"}) << "a handler added while running runs at completion";
    EXPECT_EQ(taskResult, "main");

    op.AddCompleted([&](IAsyncOperation&) { calls.push_back("late"); });
    // A handler added to a finished operation waits for the next drain, so the count is still 1
    // here.
    EXPECT_EQ(calls.size(), 1u);
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls.back(), "late");

    op.AddCompleted([&](IAsyncOperation&) { calls.push_back("released first"); });
    op.Release();
    engine::DrainMainThreadQueue();
    EXPECT_EQ(calls.size(), 2u) << "a release before the deferred step runs nothing";
    // doIsValid returns true throughout, so this false comes from the base's own state after the
    // release.
    EXPECT_FALSE(op.IsValid());
    EXPECT_EQ(op.AssetPath(), "");
}

}  // namespace
}  // namespace Qv::RDCenter
