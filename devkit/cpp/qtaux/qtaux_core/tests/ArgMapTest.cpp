/*
 * Tests ArgMap, which maps qint16 keys to single typed values. Its byte form is an ArgList of
 * pairs: an Int16 key, then a ByteArray item that holds the bytes of a one-item ArgList. The tests
 * insert values, pass them through bytes and read them back with the get methods, which report
 * failure, or the value methods, which return a default. Reading tolerates unordered and repeated
 * keys, while writing sorts them and keeps one pair per key. Malformed pairs are refused as a
 * whole.
 */
#include "ByteFormFixture.h"
#include "serialization/ArgMap.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The byte form of (key, value list) pairs as given, in the given order.
QByteArray pairBytes(const QList<std::pair<qint16, ArgList>> &pairs)
{
    // Goes through ArgList and not ArgMap, so tests can produce input that a map would not write:
    // unordered keys, repeated keys, or value lists without exactly one item.
    ArgList list;
    for (const auto &[key, value] : pairs) {
        list.addInt16(key);
        list.addByteArray(value.toByteArray());
    }
    return list.toByteArray();
}

ArgList oneInt32(qint32 value)
{
    ArgList list;
    list.addInt32(value);
    return list;
}

TEST(ArgMapTest, SingleBoolHasTheDocumentedBytes)
{
    ArgMap map;
    map.insertBool(3, true);
    // 04 0300 is the Int16 key 3, 18 02000000 starts a byte array of two bytes, and 0101 is the
    // value list with Bool true.
    EXPECT_EQ(map.toByteArray(), hexToBytes("0403001802000000 0101"));
}

TEST(ArgMapTest, EmptyMapIsZeroBytesBothWays)
{
    EXPECT_TRUE(ArgMap().toByteArray().isEmpty());
    ArgMap map;
    // The entry is there to be lost: zero bytes are a valid empty map, so reading them must clear
    // what the map held.
    map.insertInt32(1, 1);
    ASSERT_TRUE(ArgMap::fromByteArray(QByteArray(), &map));
    EXPECT_EQ(map, ArgMap());
}

// The keys are inserted out of order. -32768 must come first; compared as unsigned it would be
// 32768 and land after 5.
TEST(ArgMapTest, KeysAreWrittenInSignedAscendingOrder)
{
    ArgMap map;
    map.insertInt32(5, 50);
    map.insertInt32(-2, -20);
    map.insertInt32(1, 10);
    map.insertInt32(-32768, 0);
    EXPECT_EQ(map.toByteArray(), pairBytes({{-32768, oneInt32(0)}, {-2, oneInt32(-20)}, {1, oneInt32(10)},
                                            {5, oneInt32(50)}}));
}

TEST(ArgMapTest, ReadsTheIndependentEncoderBytes)
{
    const QByteArray fixture = readByteFormFixture("arg_map_three_entries.bin");
    // Empty bytes would be read as an empty map, so an empty fixture has to be stopped here.
    ASSERT_FALSE(fixture.isEmpty());
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(fixture, &map));
    EXPECT_EQ(map.int32Value(-2, 0), 7);
    EXPECT_TRUE(map.boolValue(3, false));
    EXPECT_EQ(map.stringValue(9, QString()), "x");
    EXPECT_EQ(map.toByteArray(), fixture);
}

TEST(ArgMapTest, EveryTypeRoundTrips)
{
    ArgMap map;
    map.insertBool(1, true);
    map.insertInt8(2, -8);
    map.insertInt32(3, -32);
    map.insertInt64(4, -64);
    map.insertInt64Vector(5, {1, 2});
    map.insertByteArray(6, "bytes");
    map.insertString(7, QStringLiteral("text"));
    map.insertStringList(8, {QStringLiteral("a"), QStringLiteral("b")});
    ArgMap read;
    ASSERT_TRUE(ArgMap::fromByteArray(map.toByteArray(), &read));
    // Equality is checked on the whole map first, then each entry is read on its own, so the
    // result does not rest on operator== alone.
    EXPECT_EQ(read, map);

    bool b = false;
    qint8 i8 = 0;
    qint32 i32 = 0;
    qint64 i64 = 0;
    QVector<qint64> v;
    QByteArray bytes;
    QString s;
    QStringList sl;
    EXPECT_TRUE(read.getBool(1, &b) && b);
    EXPECT_TRUE(read.getInt8(2, &i8) && i8 == -8);
    EXPECT_TRUE(read.getInt32(3, &i32) && i32 == -32);
    EXPECT_TRUE(read.getInt64(4, &i64) && i64 == -64);
    EXPECT_TRUE(read.getInt64Vector(5, &v) && v == QVector<qint64>({1, 2}));
    EXPECT_TRUE(read.getByteArray(6, &bytes) && bytes == "bytes");
    EXPECT_TRUE(read.getString(7, &s) && s == "text");
    EXPECT_TRUE(read.getStringList(8, &sl) && sl == QStringList({"a", "b"}));
    // The defaults differ from the stored values, so a lookup that fell back to its default would
    // fail here.
    EXPECT_EQ(read.int8Value(2, 0), -8);
    EXPECT_EQ(read.int64Value(4, 0), -64);
    EXPECT_EQ(read.int64VectorValue(5, {}), QVector<qint64>({1, 2}));
    EXPECT_EQ(read.byteArrayValue(6, {}), "bytes");
    EXPECT_EQ(read.stringListValue(8, {}), QStringList({"a", "b"}));
}

TEST(ArgMapTest, TypesAreStrict)
{
    ArgMap map;
    map.insertInt32(1, 7);
    qint64 out = 99;
    EXPECT_FALSE(map.getInt64(1, &out));
    EXPECT_EQ(out, 99);
    // A value of another type gives the default, just as a missing key does on the next line.
    // Callers that must tell failure from a stored value need the get methods.
    EXPECT_EQ(map.int64Value(1, -1), -1);
    EXPECT_EQ(map.int32Value(2, -1), -1);
    EXPECT_EQ(map.stringValue(1, QStringLiteral("default")), "default");
    EXPECT_EQ(map.int32Value(1, -1), 7);
}

TEST(ArgMapTest, InsertReplacesTheValueOfTheKey)
{
    ArgMap map;
    map.insertBool(1, true);
    map.insertBool(1, false);
    // The default is the opposite of the stored value, so false can come only from the map.
    EXPECT_FALSE(map.boolValue(1, true));
    ArgMap single;
    single.insertBool(1, false);
    // Comparing with a map that was filled once shows that no second pair for the key is written.
    EXPECT_EQ(map.toByteArray(), single.toByteArray());
}

TEST(ArgMapTest, LastPairOfARepeatedKeyWins)
{
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(pairBytes({{1, oneInt32(10)}, {1, oneInt32(20)}}), &map));
    EXPECT_EQ(map.int32Value(1, 0), 20);
    // The repeated pair is gone after writing, so accepted bytes need not come back unchanged.
    EXPECT_EQ(map.toByteArray(), pairBytes({{1, oneInt32(20)}}));
}

TEST(ArgMapTest, PairsNeedNotBeInKeyOrder)
{
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(pairBytes({{5, oneInt32(5)}, {-1, oneInt32(-1)}}), &map));
    // Writing puts the keys back in ascending order, whatever order they were read in.
    EXPECT_EQ(map.toByteArray(), pairBytes({{-1, oneInt32(-1)}, {5, oneInt32(5)}}));
}

struct BadBytesCase
{
    const char *name;
    std::function<QByteArray()> bytes;
};

class ArgMapBadBytesTest : public testing::TestWithParam<BadBytesCase>
{
};

TEST_P(ArgMapBadBytesTest, AreRejectedAndTheMapIsUnchanged)
{
    ArgMap map;
    // Key 4 is not used by the bad rows, so the comparison below would expose both a cleared map
    // and one with pairs merged into it.
    map.insertString(4, QStringLiteral("kept"));
    const ArgMap before = map;
    EXPECT_FALSE(ArgMap::fromByteArray(GetParam().bytes(), &map));
    EXPECT_EQ(map, before);
}

// Most rows break one rule of a pair. ValueBytesNoList holds an Int32 tag with one payload byte
// where four are needed. In BadPairAfterGoodOnes the second value is empty bytes, a valid list but
// one with no item, and the good first pair must not reach the map either.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgMapBadBytesTest,
    testing::Values(
        BadBytesCase{"NotAnArgList", [] { return hexToBytes("17"); }},
        BadBytesCase{"OddNumberOfItems",
                     [] {
                         ArgList list;
                         list.addInt16(1);
                         list.addByteArray(oneInt32(1).toByteArray());
                         list.addInt16(2);
                         return list.toByteArray();
                     }},
        BadBytesCase{"KeyOfTypeInt32",
                     [] {
                         ArgList list;
                         list.addInt32(1);
                         list.addByteArray(oneInt32(1).toByteArray());
                         return list.toByteArray();
                     }},
        BadBytesCase{"ValueOfTypeString",
                     [] {
                         ArgList list;
                         list.addInt16(1);
                         list.addString(QStringLiteral("x"));
                         return list.toByteArray();
                     }},
        BadBytesCase{"ValueListWithZeroItems", [] { return pairBytes({{1, ArgList()}}); }},
        BadBytesCase{"ValueListWithTwoItems",
                     [] {
                         ArgList two = oneInt32(1);
                         two.addInt32(2);
                         return pairBytes({{1, two}});
                     }},
        BadBytesCase{"ValueBytesNoList",
                     [] {
                         ArgList list;
                         list.addInt16(1);
                         list.addByteArray(hexToBytes("0605"));
                         return list.toByteArray();
                     }},
        BadBytesCase{"BadPairAfterGoodOnes",
                     [] {
                         ArgList list;
                         list.addInt16(1);
                         list.addByteArray(oneInt32(1).toByteArray());
                         list.addInt16(2);
                         list.addByteArray(QByteArray());
                         return list.toByteArray();
                     }}),
    rowName<BadBytesCase>);

TEST(ArgMapTest, CopiesAreIndependent)
{
    ArgMap map;
    map.insertInt32(1, 1);
    const ArgMap copy = map;
    // Replacing the value of a key that both maps hold is the case in which shared storage would
    // show through in the copy.
    map.insertInt32(1, 2);
    EXPECT_EQ(copy.int32Value(1, 0), 1);
}

} // namespace
