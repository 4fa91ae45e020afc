// The key store's dictionary through growth and clearing: every key found, insertion order kept,
// an existing key never added twice, and nothing found after a clear until it is set again.

#include <gtest/gtest.h>

#include <string>

#include "progress/ordered_dictionary.h"

namespace facet {
namespace {

TEST(OrderedDictionary, KeepsOrderAndFindsEveryKeyThroughGrowthAndClearing) {
    OrderedDictionary<int32_t> d;
    const auto key = [](int i) { return (i % 3 == 0 ? "picture_" : "k") + std::to_string(i); };
    for (int i = 0; i < 5000; ++i) {
        if (i % 2 == 0)
            d.Set(key(i), i);
        else
            ASSERT_TRUE(d.Add(key(i), i));
        if (i == 700)
            d.Reserve(3000);  // a reserve in the middle keeps what is there
    }
    ASSERT_EQ(d.size(), 5000u);
    int i = 0;
    for (const auto& [k, v] : d) {
        EXPECT_EQ(k, key(i));
        EXPECT_EQ(v, i);
        ++i;
    }
    for (int j = 0; j < 5000; ++j) {
        ASSERT_EQ(d.Get(key(j), -1), j) << j;
        EXPECT_EQ(d.IndexOf(key(j)), static_cast<size_t>(j));
    }
    EXPECT_FALSE(d.Add(key(1234), 0));
    EXPECT_EQ(d.Get(key(1234)), 1234);
    d.Set(key(10), -10);  // in place, not appended
    EXPECT_EQ(d.size(), 5000u);
    EXPECT_EQ(d.entries()[10].second, -10);
    EXPECT_FALSE(d.Contains("absent"));
    EXPECT_FALSE(d.Contains(""));

    const int32_t buckets = d.buckets();
    d.Clear();
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.buckets(), buckets);
    EXPECT_FALSE(d.Contains(key(0)));
    EXPECT_EQ(d.IndexOf(key(4999)), std::nullopt);
    d.Set(key(4999), 1);
    d.Set("", 2);
    EXPECT_EQ(d.IndexOf(key(4999)), size_t{0});
    EXPECT_EQ(d.Get(""), 2);

    const OrderedDictionary<int32_t> empty;
    EXPECT_EQ(empty.Find("x"), nullptr);
    EXPECT_EQ(empty.IndexOf(""), std::nullopt);
}

}  // namespace
}  // namespace facet
