/*
 * Checks a set that keeps its items in a list together with the position of each, and a queue that
 * serves by priority level. Removal from the set does not keep the order, so the tests compare the
 * full contents and also ask each item for its index, since the two can go wrong separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/collections/IndexedSet.h"
#include "framework/collections/LimitedPriorityQueue.h"

namespace Qv::RDCenter {
namespace {

std::vector<std::string> Items(const IndexedSet<std::string>& set) {
    return {set.begin(), set.end()};
}

// A correct list with a stale position map would pass a comparison of contents but fails here.
void ExpectPositionsAgree(const IndexedSet<std::string>& set) {
    for (int i = 0; i < set.Count(); ++i) EXPECT_EQ(set.IndexOf(set[i]), i) << set[i];
}

IndexedSet<std::string> Abcd() {
    IndexedSet<std::string> set;
    for (const char* item : {"a", "b", "c", "d"}) set.Add(item);
    return set;
}

TEST(IndexedSetTest, RemovalMovesTheLastItemIntoTheGap) {
    auto set = Abcd();
    EXPECT_TRUE(set.Remove("b"));
    // "b" leaves index 1 and "d" moves there from index 3, so a, b, c, d becomes a, d, c.
    EXPECT_EQ(Items(set), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(set.IndexOf("d"), 1);
    EXPECT_FALSE(set.Remove("b"));
    set.RemoveAt(2);
    EXPECT_EQ(Items(set), (std::vector<std::string>{"a", "d"})) << "removing the last item moves nothing";
    ExpectPositionsAgree(set);

    EXPECT_FALSE(set.AddUnique("a"));
    set.Add("a");
    EXPECT_EQ(set.Count(), 2);
    // Index 0 is valid and "z" is not held, so it is the insertion itself that is refused.
    EXPECT_THROW(set.Insert(0, "z"), std::logic_error);
    EXPECT_THROW(set.RemoveAt(5), std::out_of_range);
}

TEST(IndexedSetTest, RemoveAllAndSortKeepTheMapRight) {
    auto set = Abcd();
    set.RemoveAll([](const std::string& item) { return item == "b" || item == "d"; });
    EXPECT_EQ(Items(set), (std::vector<std::string>{"a", "c"}));

    IndexedSet<std::string> letters;
    for (const char* item : {"q", "e", "x", "a"}) letters.Add(item);
    letters.Sort([](const std::string& x, const std::string& y) { return x < y; });
    EXPECT_EQ(Items(letters), (std::vector<std::string>{"a", "e", "q", "x"}));
    ExpectPositionsAgree(letters);

    std::vector<std::string> copy{"-"};
    // Copying starts at index 1 and the target grows from one element to five, keeping its first.
    letters.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<std::string>{"-", "a", "e", "q", "x"}));
}

TEST(IndexedSetTest, IndexerWriteOfAHeldItemIsRefusedWithoutChange) {
    auto set = Abcd();
    set.Set(1, "z");
    EXPECT_EQ(Items(set), (std::vector<std::string>{"a", "z", "c", "d"}));
    EXPECT_FALSE(set.Contains("b"));
    // "c" is held at index 2. Writing it at 0 would give one item two positions, so the call
    // throws before changing anything.
    EXPECT_THROW(set.Set(0, "c"), std::invalid_argument);
    EXPECT_EQ(Items(set), (std::vector<std::string>{"a", "z", "c", "d"}));
    ExpectPositionsAgree(set);
    set.Set(2, "c");  // the same item at its own place
    EXPECT_EQ(set.IndexOf("c"), 2);
}

TEST(LimitedPriorityQueueTest, ServesHighestLevelFirstAndFifoWithin) {
    LimitedPriorityQueue<char, EnumPriority> queue(std::make_shared<EnumPriorityConverter>());
    queue.Enqueue('x', EnumPriority::low);
    queue.Enqueue('y', EnumPriority::high);
    queue.Enqueue('z', EnumPriority::medium);
    queue.Enqueue('w', EnumPriority::high);
    std::string served;
    char item = 0;
    while (queue.Dequeue(item)) served += item;
    // Both high items come first in order of arrival, y then w, followed by medium z and low x.
    EXPECT_EQ(served, "ywzx");
    // The failed call that ends the loop also clears the output, which until then held 'x'.
    EXPECT_EQ(item, '\0');
    EXPECT_EQ(queue.Dequeue(), '\0');
    EXPECT_THROW(queue.Enqueue('v', EnumPriority::count), std::out_of_range);
}

}  // namespace
}  // namespace Qv::RDCenter
