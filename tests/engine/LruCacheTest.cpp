#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LruCache.h"

namespace engine {
namespace {

TEST(LruCacheTest, DropsTheLeastRecentlyUsedPastTheBudgetAndReportsEachDrop) {
    std::vector<std::string> dropped;
    LruCache<std::string, int> cache(10, [&](const std::string& key, int&) { dropped.push_back(key); });
    cache.Insert("a", 1, 4);
    cache.Insert("b", 2, 4);
    ASSERT_NE(cache.Find("a"), nullptr);  // now "b" is the least recently used
    cache.Insert("c", 3, 4);
    EXPECT_EQ(dropped, std::vector<std::string>{"b"});
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.cost(), 8u);

    cache.Insert("a", 5, 2);  // replacing gives the old value back and takes the new cost
    EXPECT_EQ(*cache.Find("a"), 5);
    EXPECT_EQ(cache.cost(), 6u);

    cache.Insert("huge", 9, 50);  // costlier than the budget: kept alone until the next insertion
    EXPECT_EQ(*cache.Find("huge"), 9);
    EXPECT_EQ(cache.size(), 1u);
    cache.SetBudget(0);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(dropped, (std::vector<std::string>{"b", "a", "c", "a", "huge"}));
    EXPECT_EQ(cache.evictions(), 4u) << "a replacement is not an eviction";
}

}  // namespace
}  // namespace engine
