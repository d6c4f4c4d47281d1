/*
 * Checks that StringToStringSerialMap is a map that remembers the order in which its keys first
 * came in. Replacing a value leaves the key at its old place, and equality compares order as well
 * as content.
 */
#include "misc/StringToStringSerialMap.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Entry = StringToStringSerialMap::Entry;

TEST(StringToStringSerialMapTest, KeepsInsertionOrderAndReplacesInPlace)
{
    StringToStringSerialMap map;
    map.insert("b", "1");
    map.insert("a", "2");
    map.insert("c", "3");
    map.insert("a", "4");
    EXPECT_EQ(map.entries(), (QList<Entry>{{"b", "1"}, {"a", "4"}, {"c", "3"}}));
    EXPECT_EQ(map.value("a"), "4");
    EXPECT_EQ(map.value("missing", "default"), "default");
    EXPECT_TRUE(map.contains("c"));
    EXPECT_FALSE(map.contains("C"));
}

TEST(StringToStringSerialMapTest, AnEmptyValueIsPresent)
{
    StringToStringSerialMap map;
    map.insert("key", "");
    EXPECT_TRUE(map.contains("key"));
    // The default stands in for an absent key only, not for an empty value.
    EXPECT_EQ(map.value("key", "default"), "");
}

TEST(StringToStringSerialMapTest, EqualityHeedsOrder)
{
    StringToStringSerialMap first;
    first.insert("a", "1");
    first.insert("b", "2");
    StringToStringSerialMap second;
    second.insert("b", "2");
    second.insert("a", "1");
    EXPECT_FALSE(first == second);
    second = StringToStringSerialMap();
    // The key a goes in with 0 and later gets 1 at the same place, so the entries end up equal to
    // those of first.
    second.insert("a", "0");
    second.insert("b", "2");
    second.insert("a", "1");
    EXPECT_TRUE(first == second);
}

} // namespace
