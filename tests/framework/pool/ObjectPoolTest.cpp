/*
 * Checks the plain object pool and the collections built on it, mostly by comparing counts and
 * pointers. An object is either active (handed out) or inactive (waiting in the pool), and the
 * total is the sum of both. The pool hands back the most recently released object first, which is
 * why the tests can predict the pointer they get. Objects still out at the end are deleted by the
 * tests.
 */
#include <gtest/gtest.h>

#include "framework/pool/ObjectPool.h"
#include "framework/pool/PooledCollections.h"

namespace Qv::RDCenter {
namespace {

/// Counts the pool hooks it receives.
struct Hooked : IGetFromPool, IReleaseToPool {
    int gets = 0;
    int releases = 0;
    void onGetFromPool(IObjectPool*) override { ++gets; }
    void onReleaseToPool(IObjectPool*) override { ++releases; }
};

TEST(ObjectPoolTest, CountsAndMostRecentlyReleasedFirst) {
    ObjectPool<Hooked> pool;
    EXPECT_EQ(pool.CountAll(), 0);
    Hooked* a = pool.GetObject();
    Hooked* b = pool.GetObject();
    EXPECT_EQ(pool.countActive(), 2);
    EXPECT_EQ(a->gets, 1);
    pool.ReleaseObject(a);
    // This form also sets the caller's pointer to null, so it cannot be used by mistake after the
    // object has gone back.
    pool.ReleaseAndClear(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(pool.countInactive(), 2);
    // b went back last and comes out first. Its counters read one release and two gets: the one at
    // its creation and this one.
    Hooked* first = pool.GetObject();
    EXPECT_EQ(first->releases, 1);
    EXPECT_EQ(first->gets, 2);
    EXPECT_EQ(pool.GetObject(), a) << "released first, handed out last";
    // A null pointer is ignored: it neither adds an idle entry nor changes the count.
    pool.ReleaseObject(nullptr);
    EXPECT_EQ(pool.countInactive(), 0);
    delete first;
    delete a;
}

TEST(ObjectPoolTest, PreloadAndClearRunNoHooks) {
    ObjectPool<Hooked> pool;
    pool.PreloadCache(3);
    // A negative number adds nothing, so the total stays at 3.
    pool.PreloadCache(-1);
    EXPECT_EQ(pool.CountAll(), 3);
    EXPECT_EQ(pool.countActive(), 0);
    Hooked* taken = pool.GetObject();
    EXPECT_EQ(taken->gets, 1);
    EXPECT_EQ(taken->releases, 0);
    Hooked* more[4];
    // One of the three preloaded objects is already out. These four take the other two and force
    // two new ones, which makes 5 in total.
    for (Hooked*& each : more) each = pool.GetObject();
    pool.ReleaseObject(more[0]);
    pool.ReleaseObject(more[1]);
    EXPECT_EQ(pool.CountAll(), 5);
    // Destroys the two idle objects, so the total drops from 5 to 3 and the three objects still
    // out are unaffected.
    pool.ClearCache();
    EXPECT_EQ(pool.CountAll(), 3);
    EXPECT_EQ(pool.countActive(), 3);
    // The pool never counted this object when it was made, so the total stays 3 while one becomes
    // idle. That leaves 2 active, and clearing then takes the total to 2 as well.
    pool.ReleaseObject(new Hooked());
    pool.ClearCache();
    EXPECT_EQ(pool.countActive(), 2) << "a stranger lowers the count of active objects";
    delete taken;
    delete more[2];
    delete more[3];
}

TEST(ObjectPoolTest, TheUntypedFormsTakeOnlyThePooledType) {
    ObjectPool<Hooked> typed;
    IObjectPool& pool = typed;
    const std::any handedOut = pool.GetObjectUntyped();
    // The cast succeeds only for the exact stored type, so the pool has to wrap a pointer to the
    // pooled type and not to a base. The result points into the value above and lives as long as
    // it does.
    Hooked* const* object = std::any_cast<Hooked*>(&handedOut);
    ASSERT_NE(object, nullptr) << "the object travels as a pointer to the pooled type";
    EXPECT_EQ((*object)->gets, 1);
    EXPECT_EQ(typed.countActive(), 1);

    // Anything else counts as none: another type, a null pointer, an empty value.
    int stranger = 0;
    for (const std::any& other : {std::any(&stranger), std::any(static_cast<Hooked*>(nullptr)), std::any()}) {
        pool.ReleaseObject(other);
    }
    EXPECT_EQ(typed.countInactive(), 0);

    pool.ReleaseObject(handedOut);
    EXPECT_EQ(typed.countInactive(), 1);
    EXPECT_EQ((*object)->releases, 1);
    EXPECT_EQ(std::any_cast<Hooked*>(pool.GetObjectUntyped()), *object) << "the untyped get reuses idle objects";
    delete *object;
}

TEST(ObjectPoolTest, PooledCollectionsComeBackEmptyAndOnlyOnce) {
    auto& pool = ListFromPool<int>::InstancePool();
    ListFromPool<int>* list = pool.GetObject();
    // Counted while the list is out: other framework code shares this pool and may have left idle lists in it.
    const int idleBefore = pool.countInactive();
    EXPECT_EQ(list->Pool(), &pool);
    list->assign({1, 2, 3});
    const std::size_t capacity = list->capacity();
    list->Dispose();
    // If a second call put the list back again, the pool could hand the same list to two holders.
    list->Dispose();
    EXPECT_EQ(pool.countInactive(), idleBefore + 1) << "a second give-back does nothing";
    ListFromPool<int>* again = pool.GetObject();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), capacity) << "clearing keeps the grown capacity";
    again->Dispose();

    // A list made directly has no pool to go back to. Dispose then does nothing, and even its
    // contents stay.
    ListFromPool<int> unpooled;
    unpooled.push_back(1);
    unpooled.Dispose();
    EXPECT_EQ(pool.countInactive(), idleBefore + 1);
    EXPECT_EQ(unpooled.size(), 1u);

    using Map = DictionaryFromPool<int, int>;
    Map* map = ObjectPool<Map>::Instance().GetObject();
    (*map)[1] = 2;
    // Given back by a holder that knows it only as something to dispose of.
    IDisposable& held = *map;
    held.Dispose();
    Map* reused = ObjectPool<Map>::Instance().GetObject();
    EXPECT_TRUE(reused->empty());
    reused->Dispose();
}

}  // namespace
}  // namespace Qv::RDCenter
