/*
 * Tests object reuse and two-stage disposal. The pool tests follow one object through Get, Release
 * and Get again, watching the counts and hooks. The disposal test uses Holder, whose hooks raise
 * counters that outlive it, so what ran during destruction can still be read afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/sarnow/DisposeBase.h"
#include "framework/sarnow/ObjectPool.h"

namespace Sarnow::Memories {
namespace {

struct Item {
    int gets = 0;
};

TEST(SarnowPoolTest, CountsReuseAndTheDoubleReleaseGuard) {
    int released = 0;
    // The first hook runs on every Get, for new and reused objects alike, and the second on each
    // accepted Release.
    ObjectPool<Item> pool([](Item& item) { ++item.gets; }, [&released](Item&) { ++released; });
    auto first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);

    std::vector<std::string> errors;
    // The listener writes into a local vector, so it must be removed before that vector goes out
    // of scope.
    const int id = engine::AddLogListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    pool.Release(first);
    // The second release of the same object is refused: it logs one error, does not run the
    // release hook and does not store the object twice, which would let two callers get it.
    pool.Release(first);
    engine::RemoveLogListener(id);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 0);

    auto again = pool.Get();
    EXPECT_EQ(again, first) << "the idle object comes back, nothing new is made";
    EXPECT_EQ(again->gets, 2);
    EXPECT_EQ(pool.countAll(), 1);
}

TEST(SarnowPoolTest, ListsComeBackEmpty) {
    auto list = CollectionPools::ListPool<int>::Get();
    list->assign({1, 2, 3});
    CollectionPools::ListPool<int>::Recycle(list);
    // The same list object returns, so its old contents must have been cleared on the way through
    // the pool.
    auto next = CollectionPools::ListPool<int>::Get();
    EXPECT_EQ(next, list);
    EXPECT_TRUE(next->empty());
}

/// Counts its hooks into the counters it is given, and finalises in its destructor.
class Holder : public DisposeBase {
public:
    Holder(int& managed, int& unmanaged, bool failFree = false)
        : managed(managed), unmanaged(unmanaged), failFree(failFree) {}
    // Finalise has to be called here, not in the base destructor: by then the Holder part is gone
    // and virtual calls would no longer reach its hooks.
    ~Holder() override { Finalise(); }

protected:
    void doDisposeManagedObjects() override { ++managed; }
    void doFreeUnmanagedResources() override {
        ++unmanaged;
        // Thrown after the counter is raised, so the hook counts as run even when it fails.
        if (failFree) throw std::runtime_error("cannot free");
    }

private:
    int& managed;
    int& unmanaged;
    bool failFree;
};

TEST(SarnowDisposeTest, HooksRunOnceAndDestructionFreesOnlyWhatWasNotDisposed) {
    int managed = 0, unmanaged = 0;
    {
        Holder holder(managed, unmanaged);
        holder.Dispose();
        holder.Dispose();
        EXPECT_TRUE(holder.disposed());
    }
    EXPECT_EQ(managed, 1);
    EXPECT_EQ(unmanaged, 1) << "a disposed object's destruction runs nothing";

    managed = unmanaged = 0;
    { Holder forgotten(managed, unmanaged); }
    EXPECT_EQ(managed, 0);
    EXPECT_EQ(unmanaged, 1);

    // Destructors are noexcept by default, so an exception leaving ~Holder would end the program;
    // Finalise must keep it in.
    EXPECT_NO_THROW({ Holder failing(managed, unmanaged, true); }) << "a failing hook does not stop destruction";
}

}  // namespace
}  // namespace Sarnow::Memories
