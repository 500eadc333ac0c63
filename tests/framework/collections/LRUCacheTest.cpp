/*
 * Checks a cache that discards its oldest item when full, a set of list helpers and the copying of
 * event arguments. The cache tests record what the discard event reports and compare it with what
 * remains, so both the choice of item and the moment of the event are covered. The helper tests
 * concentrate on duplicates, null pointers and empty input.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/collections/CollectionExt.h"
#include "framework/collections/LRUCache.h"

namespace Qv::RDCenter {
namespace {

std::vector<std::string> Items(const LRUCache<std::string>& cache) {
    return {cache.begin(), cache.end()};
}

TEST(LRUCacheTest, DiscardsTheOldestAfterTheNewItemIsIn) {
    LRUCache<std::string> cache(2);
    std::vector<std::string> discarded;
    // With a capacity of 2, adding "c" to a, b raises the event once "a" is out, so the handler
    // sees a count of 2 again.
    cache.DiscardingOldestItem.push_back([&discarded](const LRUCache<std::string>& sender, const auto& args) {
        EXPECT_EQ(sender.Count(), 2) << "the new item is in when the handler runs";
        EXPECT_FALSE(sender.Contains(args.arg));
        discarded.push_back(args.arg);
    });
    for (const char* item : {"a", "b", "c"}) cache.Add(item);
    EXPECT_EQ(discarded, std::vector<std::string>{"a"});
    EXPECT_EQ(Items(cache), (std::vector<std::string>{"b", "c"}));

    // Adding a held item makes it the newest: b, c becomes c, b. Adding "d" then pushes out "c"
    // and leaves b, d.
    cache.Add("b");
    cache.Add("d");
    EXPECT_EQ(discarded, (std::vector<std::string>{"a", "c"})) << "a refreshed item is not the oldest";
    EXPECT_EQ(cache.Oldest(), "b");
    EXPECT_FALSE(cache.Remove("zz"));
    EXPECT_TRUE(cache.Remove("b"));
    cache.Clear();
    EXPECT_EQ(discarded.size(), 2u) << "removing and clearing raise nothing";
}

TEST(LRUCacheTest, CapacityRules) {
    EXPECT_EQ(LRUCache<int>().capacity(), 1000);
    EXPECT_THROW(LRUCache<int>(-1), std::invalid_argument);
    // Zero means no limit. The loop goes past the default of 1000, so falling back to that default
    // would show up as discards.
    LRUCache<int> unlimited(0);
    int discards = 0;
    unlimited.DiscardingOldestItem.push_back([&discards](const auto&, const auto&) { ++discards; });
    for (int i = 0; i < 3000; ++i) unlimited.Add(i);
    EXPECT_EQ(unlimited.Count(), 3000);
    EXPECT_EQ(discards, 0);
    EXPECT_THROW(LRUCache<int>(1).Oldest(), std::out_of_range);
}

TEST(CollectionHelpersTest, UniqueAddsRangesAndNulls) {
    std::vector<int> list{3};
    EXPECT_FALSE(CollectionExt::AddUnique(list, 3));
    const std::vector<int> range{1, 2, 2, 3};
    // 3 is held already, 1 and the first 2 are added, and the second 2 is then a duplicate, so the
    // result is 2.
    EXPECT_EQ(CollectionExt::AddUniqueRange(list, &range), 2);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
    // A null range counts as empty. The element type is spelled out for this call.
    EXPECT_EQ(CollectionExt::AddUniqueRange<int>(list, nullptr), 0);
    std::vector<int> twice;
    CollectionExt::AddRange(twice, {1, 1});
    EXPECT_EQ(twice.size(), 2u);

    int a = 0;
    int b = 0;
    // One null lies between the items and one at the end; the remaining pointers must keep their
    // order.
    std::vector<int*> pointers{&a, nullptr, &b, nullptr};
    CollectionExt::RemoveAllNulls(pointers);
    EXPECT_EQ(pointers, (std::vector<int*>{&a, &b}));

    EXPECT_TRUE(CollectionUtil::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_TRUE(CollectionUtil::IsNullOrEmpty(&pointers) == false);
    const int plain[2] = {1, 2};
    const std::map<int, int> noPairs;
    EXPECT_FALSE(CollectionUtil::IsNullOrEmptyTypeless(&plain));
    EXPECT_TRUE(CollectionUtil::IsNullOrEmptyTypeless(&noPairs));
    EXPECT_TRUE((CollectionUtil::IsNullOrEmptyTypeless<std::map<int, int>>(nullptr)));
    std::unique_ptr<std::vector<int>> held;
    // An empty holder receives a new list. A holder that has one keeps the same object and loses
    // only the contents, so references to it stay valid.
    std::vector<int>& made = CollectionUtil::ClearOrNewList(held);
    EXPECT_EQ(&made, held.get());
    held->assign({1, 2, 3});
    EXPECT_EQ(&CollectionUtil::ClearOrNewList(held), &made);
    EXPECT_TRUE(made.empty());
}

TEST(EventArgsTest, ShallowCloneSharesThePointer) {
    int target = 1;
    EventArgs_TObject<int*> args;
    args.arg = &target;
    // The clone comes back through a base pointer, hence the cast. It is a separate object, but
    // its pointer still leads to the same target.
    auto clone = args.ShallowClone();
    auto* typed = dynamic_cast<EventArgs_TObject<int*>*>(clone.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(typed, &args);
    EXPECT_EQ(typed->arg, &target);
}

}  // namespace
}  // namespace Qv::RDCenter
