/*
 * Checks that a slot table hands out ids which stop working once their value is removed, even
 * after another value takes the same slot.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/SlotTable.h"

namespace platform {
namespace {

TEST(SlotTable, AnIdOfARemovedValueNeverFindsTheValueThatReusedItsSlot) {
    SlotTable<std::string> table;
    const auto a = table.Add("a");
    const auto b = table.Add("b");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(*table.Get(a), "a");
    EXPECT_TRUE(table.Remove(a));
    EXPECT_FALSE(table.Remove(a));
    const auto c = table.Add("c");  // takes a's slot
    EXPECT_EQ(c & SlotTable<std::string>::kIndexMask, a & SlotTable<std::string>::kIndexMask);
    EXPECT_NE(c, a);
    EXPECT_EQ(table.Get(a), nullptr);
    EXPECT_EQ(*table.Get(c), "c");
    EXPECT_EQ(table.Get(0), nullptr);
    EXPECT_EQ(table.Get(12345), nullptr);
    EXPECT_EQ(table.Count(), 2u);

    std::string seen;
    table.ForEach([&](std::uint32_t id, std::string& v) {
        EXPECT_EQ(table.Get(id), &v);
        seen += v;
    });
    // The walk goes by slot, not by age: c sits in a's old slot, ahead of b.
    EXPECT_EQ(seen, "cb");
}

}  // namespace
}  // namespace platform
