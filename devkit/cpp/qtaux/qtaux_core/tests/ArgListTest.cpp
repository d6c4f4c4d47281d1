/*
 * Tests ArgList, a list of typed items kept as one byte string in which a tag byte precedes the
 * payload of an item. Lists are built with the adders or taken from bytes by fromByteArray, then
 * checked through the getters, toByteArray and toString. Two stored fixtures pin the byte form,
 * and tables of rows cover malformed bytes, printed text and refused reads. A recurring rule is
 * that a failed parse or read leaves its output unchanged. The last tests cover removal, sharing,
 * the nesting limit and the type names.
 */
#include "ByteFormFixture.h"
#include "serialization/ArgList.h"
#include "serialization/ArgListByteForm.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <functional>

namespace {

using Type = ArgList::Type;

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void. A failed parse is
// reported with its bytes in hex, and the caller still gets a list back.
ArgList parsed(const QByteArray &bytes)
{
    ArgList list;
    EXPECT_TRUE(ArgList::fromByteArray(bytes, &list)) << bytes.toHex(' ').constData();
    return list;
}

// The bytes of `depth` ArgList items nested in each other around one Bool.
QByteArray nestedBytes(int depth)
{
    // Each pass puts a five-byte header, tag and length, before the bytes: depth 1 gives 16
    // 02000000 0101. The list parsed in the last pass is one level shallower than the result, so
    // depth may be MaxNestingDepth + 1 at most; beyond that parsed() itself would fail.
    QByteArray bytes = hexToBytes("0101");
    for (int i = 0; i < depth; ++i) {
        ArgList outer;
        ArgList inner = parsed(bytes);
        outer.addArgList(inner);
        bytes = outer.toByteArray();
    }
    return bytes;
}

// One byte string and the verdict expected for it. Spaces in hexBytes just set the fields apart,
// and count is compared in valid rows only, so refused rows carry 0.
struct ByteStringCase
{
    const char *name;
    const char *hexBytes;
    bool valid;
    qint64 count;
};

class ArgListByteStringTest : public testing::TestWithParam<ByteStringCase>
{
};

TEST_P(ArgListByteStringTest, AcceptsOnlyWellFormedLists)
{
    const ByteStringCase &row = GetParam();
    ArgList list;
    // The list starts with an item so that both outcomes can be seen: success must replace it, not
    // append to it, and a refusal must leave it alone.
    list.addInt32(99);
    const ArgList before = list;

    const bool valid = ArgList::fromByteArray(hexToBytes(row.hexBytes), &list);

    ASSERT_EQ(valid, row.valid);
    EXPECT_EQ(ArgListByteForm::isValid(hexToBytes(row.hexBytes)), row.valid) << "the check alone agrees with the reader";
    if (valid) {
        EXPECT_EQ(list.count(), row.count);
        // Accepted bytes come back exactly as given, even in unusual forms: a Bool payload of 02
        // is not turned into 01, and a string list count of -1 is not turned into 0.
        EXPECT_EQ(list.toByteArray(), hexToBytes(row.hexBytes));
    } else {
        EXPECT_EQ(list, before);
        // Reading the old item directly means the check does not rest on operator== alone.
        EXPECT_EQ(list.count(), 1);
        qint32 value = 0;
        EXPECT_TRUE(list.getInt32(0, &value));
        EXPECT_EQ(value, 99);
    }
}

// Numbers are little-endian, so 06 05000000 is Int32 5. Lengths and counts take four bytes, and
// negative ones are refused, except a StringList count, where -1 means no strings. In
// NestedItemRunsPastNestedEnd the nested list owns three bytes, 06 05 00; its Int32 must not
// borrow the two bytes that follow the nested list. A string length of 0x7fffffff must not
// overflow the position and so appear to fit. Known types such as PointF and RectF are refused as
// items too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgListByteStringTest,
    testing::Values(
        ByteStringCase{"EmptyBytesAreAnEmptyList", "", true, 0},
        ByteStringCase{"OneInt32", "0605000000", true, 1},
        ByteStringCase{"Int32OneByteShort", "06050000", false, 0},
        ByteStringCase{"LoneTagByteAfterAnItem", "010106", false, 0},
        ByteStringCase{"BoolPayloadTwo", "0102", true, 1},
        ByteStringCase{"EveryFixedSizeType",
                       "0101 0201 0301 040100 050100 0601000000 0701000000 080100000000000000 090100000000000000"
                       "0a0000803f 0b000000000000f03f 1c0100000002000000 1e0100000002000000"
                       "2201000000020000000300000004000000",
                       true, 14},
        ByteStringCase{"TagZero", "000000000000", false, 0},
        ByteStringCase{"TagBitArray", "170000000000", false, 0},
        ByteStringCase{"TagByteArrayList", "190000000000", false, 0},
        ByteStringCase{"TagPointF", "1d0000000000000000", false, 0},
        ByteStringCase{"TagSizeF", "1f0000000000000000", false, 0},
        ByteStringCase{"TagLine", "200000000000000000", false, 0},
        ByteStringCase{"TagLineF", "210000000000000000", false, 0},
        ByteStringCase{"TagRectF", "230000000000000000", false, 0},
        ByteStringCase{"TagThirtySix", "240000000000", false, 0},
        ByteStringCase{"TagHighBitSet", "800000000000", false, 0},
        ByteStringCase{"TagFF", "ff0000000000", false, 0},
        ByteStringCase{"RejectedTagAfterGoodItems", "0101 0605000000 17", false, 0},
        ByteStringCase{"EmptyString", "1a00000000", true, 1},
        ByteStringCase{"StringPastEnd", "1a0300000061 62", false, 0},
        ByteStringCase{"StringNegativeLength", "1affffffff", false, 0},
        ByteStringCase{"ByteArrayNegativeLength", "18feffffff", false, 0},
        ByteStringCase{"ByteArrayLengthCutShort", "180100", false, 0},
        ByteStringCase{"Int64VectorNegativeCount", "12ffffffff", false, 0},
        ByteStringCase{"Int64VectorOneElementShort", "1202000000 0100000000000000", false, 0},
        ByteStringCase{"Int16VectorExact", "0e02000000 0100 0200", true, 1},
        ByteStringCase{"NestedNegativeLength", "16ffffffff", false, 0},
        ByteStringCase{"NestedEmptyList", "1600000000", true, 1},
        ByteStringCase{"NestedLengthPastEnd", "1605000000 0101", false, 0},
        ByteStringCase{"NestedUnknownTagThoughLengthsAddUp", "1602000000 0001", false, 0},
        ByteStringCase{"NestedItemRunsPastNestedEnd", "1603000000 060500 0000", false, 0},
        ByteStringCase{"NestedThenOuterItem", "1602000000 0101 0201", true, 2},
        ByteStringCase{"EmptyStringList", "1b00000000", true, 1},
        ByteStringCase{"StringListNegativeCountHasNoStrings", "1bffffffff", true, 1},
        ByteStringCase{"StringListTwoStrings", "1b02000000 0100000061 00000000", true, 1},
        ByteStringCase{"StringListLastStringPastEnd", "1b02000000 0100000061 0500000062", false, 0},
        ByteStringCase{"StringListLengthCutShort", "1b01000000 0100", false, 0},
        ByteStringCase{"StringListNegativeStringLength", "1b01000000 ffffffff", false, 0},
        ByteStringCase{"StringListMaximumStringLengthDoesNotWrap", "1b02000000 ffffff7f 00000000", false, 0}),
    rowName<ByteStringCase>);

// Item order and values are shared by the byte fixture, the getter test, the text test and the
// typeAt test, so a change here must be carried into those. Several values need their full type:
// 65000 does not fit a qint16, 4000000000 does not fit a qint32, and 1 << 40 needs 64 bits.
ArgList everyWrittenType()
{
    ArgList nested;
    nested.addInt32(7);
    ArgList list;
    list.addBool(true);
    list.addInt8(-5);
    list.addInt16(-300);
    list.addUInt16(65000);
    list.addInt32(-70000);
    list.addUInt32(4000000000U);
    list.addInt64(-5000000000LL);
    list.addDouble(0.25);
    list.addInt16Vector({1, -2, 3});
    list.addInt64Vector({1, -1, qint64(1) << 40});
    list.addArgList(nested);
    list.addByteArray(hexToBytes("68ff00"));
    list.addString(QStringLiteral("h\u00e9llo"));
    list.addStringList({QStringLiteral("a"), QStringLiteral("b\u00fcz"), QString()});
    list.addSize(QSize(640, 480));
    return list;
}

TEST(ArgListTest, AddersWriteTheBytesOfTheIndependentEncoder)
{
    const QByteArray fixture = readByteFormFixture("arg_list_written_types.bin");
    ASSERT_FALSE(fixture.isEmpty());
    // Both sides are compared as hex, so a mismatch shows readable bytes.
    EXPECT_EQ(everyWrittenType().toByteArray().toHex(' '), fixture.toHex(' '));
}

// Texts held in UTF-8 travel as the same item as their UTF-16 form, after any items before them.
TEST(ArgListTest, Utf8StringListWritesTheBytesOfTheStringList)
{
    // The strings cover plain ASCII, a letter that takes two bytes in UTF-8, a null string, and a
    // length of 70000 that does not fit in 16 bits. The items around the list would be misread if
    // its size were wrong.
    const QStringList strings{QStringLiteral("a"), QStringLiteral("b\u00fcz"), QString(), QString(70000, u'r')};
    ArgList fromStrings;
    fromStrings.addInt32(7);
    fromStrings.addStringList(strings);
    fromStrings.addBool(true);
    ArgList fromUtf8;
    fromUtf8.addInt32(7);
    fromUtf8.addUtf8StringList({"a", QStringLiteral("b\u00fcz").toUtf8(), QByteArray(), QByteArray(70000, 'r')});
    fromUtf8.addBool(true);
    EXPECT_EQ(fromUtf8.toByteArray(), fromStrings.toByteArray());
    QStringList read;
    ASSERT_TRUE(fromUtf8.getStringList(1, &read));
    // Qt treats a null and an empty QString as equal, so this holds whichever of the two the
    // getter returns for the third string.
    EXPECT_EQ(read, strings);
}

TEST(ArgListTest, EveryGetterReadsBackWhatItsAdderWrote)
{
    // The list goes through its bytes first, so the getters work on parsed input and not on the
    // list that the adders built.
    const ArgList list = parsed(everyWrittenType().toByteArray());
    ASSERT_EQ(list.count(), 15);

    bool b = false;
    qint8 i8 = 0;
    qint16 i16 = 0;
    quint16 u16 = 0;
    qint32 i32 = 0;
    quint32 u32 = 0;
    qint64 i64 = 0;
    double d = 0;
    QVector<qint16> v16;
    QVector<qint64> v64;
    ArgList nested;
    QByteArray bytes;
    QString string;
    QStringList strings;
    QSize size;
    ASSERT_TRUE(list.getBool(0, &b));
    ASSERT_TRUE(list.getInt8(1, &i8));
    ASSERT_TRUE(list.getInt16(2, &i16));
    ASSERT_TRUE(list.getUInt16(3, &u16));
    ASSERT_TRUE(list.getInt32(4, &i32));
    ASSERT_TRUE(list.getUInt32(5, &u32));
    ASSERT_TRUE(list.getInt64(6, &i64));
    ASSERT_TRUE(list.getDouble(7, &d));
    ASSERT_TRUE(list.getInt16Vector(8, &v16));
    ASSERT_TRUE(list.getInt64Vector(9, &v64));
    ASSERT_TRUE(list.getArgList(10, &nested));
    ASSERT_TRUE(list.getByteArray(11, &bytes));
    ASSERT_TRUE(list.getString(12, &string));
    ASSERT_TRUE(list.getStringList(13, &strings));
    ASSERT_TRUE(list.getSize(14, &size));

    EXPECT_TRUE(b);
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 65000);
    EXPECT_EQ(i32, -70000);
    EXPECT_EQ(u32, 4000000000U);
    EXPECT_EQ(i64, -5000000000LL);
    EXPECT_EQ(d, 0.25);
    EXPECT_EQ(v16, QVector<qint16>({1, -2, 3}));
    EXPECT_EQ(v64, QVector<qint64>({1, -1, qint64(1) << 40}));
    // The nested list is compared by its text, which covers both the type and the value of its
    // item.
    EXPECT_EQ(nested.toString(), "ArgList[Int32:7]");
    EXPECT_EQ(bytes, hexToBytes("68ff00"));
    EXPECT_EQ(string, QStringLiteral("h\u00e9llo"));
    EXPECT_EQ(strings, QStringList({QStringLiteral("a"), QStringLiteral("b\u00fcz"), QString()}));
    EXPECT_EQ(size, QSize(640, 480));
}

TEST(ArgListTest, ScalarExtremesSurviveTheRoundTrip)
{
    ArgList list;
    list.addInt8(std::numeric_limits<qint8>::min());
    list.addInt16(std::numeric_limits<qint16>::min());
    list.addUInt16(std::numeric_limits<quint16>::max());
    list.addInt32(std::numeric_limits<qint32>::min());
    list.addUInt32(std::numeric_limits<quint32>::max());
    list.addInt64(std::numeric_limits<qint64>::min());
    list.addDouble(-std::numeric_limits<double>::infinity());
    list.addBool(false);
    const ArgList read = parsed(list.toByteArray());
    qint8 i8 = 0;
    qint16 i16 = 0;
    quint16 u16 = 0;
    qint32 i32 = 0;
    quint32 u32 = 0;
    qint64 i64 = 0;
    double d = 0;
    // Starts as true because the stored value is false; a getter that reported success without
    // writing would be caught below.
    bool b = true;
    EXPECT_TRUE(read.getInt8(0, &i8) && i8 == std::numeric_limits<qint8>::min());
    EXPECT_TRUE(read.getInt16(1, &i16) && i16 == std::numeric_limits<qint16>::min());
    EXPECT_TRUE(read.getUInt16(2, &u16) && u16 == std::numeric_limits<quint16>::max());
    EXPECT_TRUE(read.getInt32(3, &i32) && i32 == std::numeric_limits<qint32>::min());
    EXPECT_TRUE(read.getUInt32(4, &u32) && u32 == std::numeric_limits<quint32>::max());
    EXPECT_TRUE(read.getInt64(5, &i64) && i64 == std::numeric_limits<qint64>::min());
    // The sign is tested as well, since isinf() is also true for positive infinity.
    EXPECT_TRUE(read.getDouble(6, &d) && std::isinf(d) && d < 0);
    EXPECT_TRUE(read.getBool(7, &b));
    EXPECT_FALSE(b);
}

TEST(ArgListTest, PeerOnlyTypesAreKeptReadAndPrinted)
{
    const QByteArray fixture = readByteFormFixture("arg_list_peer_types.bin");
    // Empty bytes parse as a valid empty list, so without this stop a fixture that came back empty
    // would show up as confusing mismatches further down.
    ASSERT_FALSE(fixture.isEmpty());
    const ArgList list = parsed(fixture);
    EXPECT_EQ(list.toByteArray(), fixture);
    // The text is the check for items that are not read with a getter below, such as UInt8, Float,
    // Point and Rect. UInt64 9223372036854775809 is 2^63 + 1 and would print as negative if it
    // were taken as signed.
    EXPECT_EQ(list.toString(),
              "ArgList[UInt8:200, UInt64:9223372036854775809, Float:1.5, Int8Vector(2)[-1, 2], UInt8Vector(1)[255], "
              "UInt16Vector(2)[65535, 0], Int32Vector(2)[-7, 8], UInt32Vector(1)[4294967295], "
              "UInt64Vector(1)[18446744073709551615], FloatVector(2)[0.5, -2], DoubleVector(1)[0.333333], "
              "Point[-3, 4], Rect[0, 0, 640x480]]");

    // Holds three elements beforehand, while the stored vector has two, so leftovers from the old
    // contents would show.
    QVector<qint32> i32 = {5, 5, 5};
    QVector<quint32> u32;
    QVector<quint64> u64;
    QVector<float> f;
    QVector<double> d;
    ASSERT_TRUE(list.getInt32Vector(6, &i32));
    ASSERT_TRUE(list.getUInt32Vector(7, &u32));
    ASSERT_TRUE(list.getUInt64Vector(8, &u64));
    ASSERT_TRUE(list.getFloatVector(9, &f));
    ASSERT_TRUE(list.getDoubleVector(10, &d));
    EXPECT_EQ(i32, QVector<qint32>({-7, 8}));
    EXPECT_EQ(u32, QVector<quint32>({4294967295U}));
    EXPECT_EQ(u64, QVector<quint64>({18446744073709551615ULL}));
    EXPECT_EQ(f, QVector<float>({0.5F, -2.0F}));
    // The bytes keep the full double, so an exact comparison works even though toString() shows
    // just 0.333333.
    EXPECT_EQ(d, QVector<double>({1.0 / 3.0}));
}

// Byte array elements print as signed numbers, so ff becomes -1. The empty last string still takes
// its place in the string list, which is why the text there ends in a comma and a space.
TEST(ArgListTest, WrittenTypesPrintAsTheirText)
{
    EXPECT_EQ(everyWrittenType().toString(),
              QStringLiteral("ArgList[Bool:true, Int8:-5, Int16:-300, UInt16:65000, Int32:-70000, UInt32:4000000000, "
                             "Int64:-5000000000, Double:0.25, Int16Vector(3)[1, -2, 3], "
                             "Int64Vector(3)[1, -1, 1099511627776], ArgList[Int32:7], ByteArray(3)[104, -1, 0], "
                             "String[h\u00e9llo], StringList[a, b\u00fcz, ], Size[640, 480]]"));
}

// One list and its expected text. The row stores a function that fills the list, so the list
// itself is made inside the test body; expected is decoded as UTF-8.
struct TextCase
{
    const char *name;
    std::function<void(ArgList *)> build;
    const char *expected;
};

class ArgListTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ArgListTextTest, PrintsItems)
{
    ArgList list;
    GetParam().build(&list);
    EXPECT_EQ(list.toString(), QString::fromUtf8(GetParam().expected));
}

// Vectors and byte arrays of up to seven elements print in full. From eight on, the first three
// and last three are shown around two dots, while the number in parentheses stays the full size: 1
// to 10 prints as (10)[1, 2, 3 .. 8, 9, 10].
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgListTextTest,
    testing::Values(
        TextCase{"Empty", [](ArgList *) {}, "ArgList[]"},
        TextCase{"MixedExample",
                 [](ArgList *l) {
                     l->addInt32(5);
                     l->addString(QStringLiteral("abc"));
                     l->addArgList(ArgList());
                     l->addBool(true);
                 },
                 "ArgList[Int32:5, String[abc], ArgList[], Bool:true]"},
        TextCase{"NegativeInt32", [](ArgList *l) { l->addInt32(-5); }, "ArgList[Int32:-5]"},
        TextCase{"DoubleSixDigits", [](ArgList *l) { l->addDouble(1.0 / 3.0); }, "ArgList[Double:0.333333]"},
        TextCase{"SevenElementsAllShown", [](ArgList *l) { l->addInt64Vector({1, 2, 3, 4, 5, 6, 7}); },
                 "ArgList[Int64Vector(7)[1, 2, 3, 4, 5, 6, 7]]"},
        TextCase{"EightElementsFirstAndLastThree", [](ArgList *l) { l->addInt16Vector({0, 1, 2, 3, 4, 5, 6, 7}); },
                 "ArgList[Int16Vector(8)[0, 1, 2 .. 5, 6, 7]]"},
        TextCase{"TenElements", [](ArgList *l) { l->addInt64Vector({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); },
                 "ArgList[Int64Vector(10)[1, 2, 3 .. 8, 9, 10]]"},
        TextCase{"EmptyVector", [](ArgList *l) { l->addInt64Vector({}); }, "ArgList[Int64Vector(0)[]]"},
        TextCase{"ByteArraySigned", [](ArgList *l) { l->addByteArray(hexToBytes("68ff00")); },
                 "ArgList[ByteArray(3)[104, -1, 0]]"},
        TextCase{"LongByteArraySampled", [](ArgList *l) { l->addByteArray(hexToBytes("0102030405060708")); },
                 "ArgList[ByteArray(8)[1, 2, 3 .. 6, 7, 8]]"},
        TextCase{"NestedLists",
                 [](ArgList *l) {
                     ArgList inner;
                     inner.addUInt16(7);
                     ArgList middle;
                     middle.addArgList(inner);
                     l->addArgList(middle);
                 },
                 "ArgList[ArgList[ArgList[UInt16:7]]]"}),
    rowName<TextCase>);

TEST(ArgListTest, RectAndPointFromPeerBytesPrint)
{
    // Tag 22 is followed by x, y, width and height as four-byte numbers: 80020000 is 0x280, or
    // 640, and e0010000 is 0x1e0, or 480.
    EXPECT_EQ(parsed(hexToBytes("22 00000000 00000000 80020000 e0010000")).toString(), "ArgList[Rect[0, 0, 640x480]]");
}

// A read that has to fail. The function returns the getter's own result and checks for itself that
// the output was left alone.
struct StrictReadCase
{
    const char *name;
    std::function<bool(const ArgList &, qint64 index)> read;
    qint64 index;
};

class ArgListStrictReadTest : public testing::TestWithParam<StrictReadCase>
{
};

// A list of Int32 5, UInt16 7, Int64 9, String "x": each row reads with a getter that must refuse.
TEST_P(ArgListStrictReadTest, RefusesOtherTypesAndBadIndexes)
{
    ArgList list;
    list.addInt32(5);
    list.addUInt16(7);
    list.addInt64(9);
    list.addString(QStringLiteral("x"));
    EXPECT_FALSE(GetParam().read(list, GetParam().index));
}

// For reads that are meant to fail: the output is compared with the sentinel whatever the getter
// returns. The sentinel must therefore differ from the stored value, as 42 does from 5, 7 and 9,
// or a wrong write would go unseen.
template <typename T, bool (ArgList::*getter)(qint64, T *) const>
bool readsAndKeepsOutput(const ArgList &list, qint64 index, T sentinel)
{
    T out = sentinel;
    const bool ok = (list.*getter)(index, &out);
    EXPECT_EQ(out, sentinel) << "output changed by a failed read";
    return ok;
}

// Getters do not convert, even where nothing would be lost: Int32 5 is not read as Int64, and
// UInt16 7 is not read as Int16. The list has four items, so index 4 is the first one past the
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgListStrictReadTest,
    testing::Values(
        StrictReadCase{"Int64GetterOnInt32",
                       [](const ArgList &l, qint64 i) { return readsAndKeepsOutput<qint64, &ArgList::getInt64>(l, i, 42); },
                       0},
        StrictReadCase{"Int16GetterOnUInt16",
                       [](const ArgList &l, qint64 i) { return readsAndKeepsOutput<qint16, &ArgList::getInt16>(l, i, 42); },
                       1},
        StrictReadCase{"Int32GetterOnInt64",
                       [](const ArgList &l, qint64 i) { return readsAndKeepsOutput<qint32, &ArgList::getInt32>(l, i, 42); },
                       2},
        StrictReadCase{"ByteArrayGetterOnString",
                       [](const ArgList &l, qint64 i) {
                           return readsAndKeepsOutput<QByteArray, &ArgList::getByteArray>(l, i, "keep");
                       },
                       3},
        StrictReadCase{"StringListGetterOnString",
                       [](const ArgList &l, qint64 i) {
                           return readsAndKeepsOutput<QStringList, &ArgList::getStringList>(l, i, {"keep"});
                       },
                       3},
        StrictReadCase{"ArgListGetterOnString",
                       [](const ArgList &l, qint64 i) {
                           // An ArgList sentinel has to be built by adding items, so this row does
                           // by hand what readsAndKeepsOutput does elsewhere. It is not empty, so
                           // clearing the output would also be noticed.
                           ArgList out;
                           out.addBool(true);
                           const ArgList before = out;
                           const bool ok = l.getArgList(i, &out);
                           EXPECT_EQ(out, before);
                           return ok;
                       },
                       3},
        StrictReadCase{"NegativeIndex",
                       [](const ArgList &l, qint64 i) { return readsAndKeepsOutput<qint32, &ArgList::getInt32>(l, i, 42); },
                       -1},
        StrictReadCase{"IndexEqualToCount",
                       [](const ArgList &l, qint64 i) { return readsAndKeepsOutput<qint32, &ArgList::getInt32>(l, i, 42); },
                       4},
        StrictReadCase{"HugeIndex",
                       [](const ArgList &l, qint64 i) { return readsAndKeepsOutput<QString, &ArgList::getString>(l, i, "k"); },
                       qint64(1) << 40}),
    rowName<StrictReadCase>);

TEST(ArgListTest, VectorGetterOverwritesEarlierContents)
{
    ArgList list;
    list.addInt64Vector({4});
    // Longer than the stored vector, so both appending and overwriting just the front would give a
    // wrong result.
    QVector<qint64> out = {1, 2, 3};
    ASSERT_TRUE(list.getInt64Vector(0, &out));
    EXPECT_EQ(out, QVector<qint64>({4}));
}

TEST(ArgListTest, StringListGetterReplacesEarlierContents)
{
    ArgList list;
    list.addStringList({QStringLiteral("b")});
    // Appending instead of replacing would give a and b.
    QStringList out = {QStringLiteral("a")};
    ASSERT_TRUE(list.getStringList(0, &out));
    EXPECT_EQ(out, QStringList({QStringLiteral("b")}));
}

TEST(ArgListTest, InvalidUtf8BecomesReplacementCharacters)
{
    QString out;
    // The byte ff cannot occur in UTF-8, yet the list is accepted because its tag and length are
    // sound. The bad byte turns into U+FFFD when the string is read.
    ASSERT_TRUE(parsed(hexToBytes("1a02000000 61ff")).getString(0, &out));
    EXPECT_EQ(out, QStringLiteral("a\ufffd"));
}

// Removing the first item moves the later ones to lower indexes and to earlier places in the
// bytes: the Int32 takes five bytes, so the string that began at offset 5 must now be found at 0.
TEST(ArgListTest, RemovingTheFirstOfThreeKeepsTheOthersReadable)
{
    ArgList list;
    list.addInt32(1);
    list.addString(QStringLiteral("two"));
    list.addInt64(3);
    ASSERT_TRUE(list.removeAt(0));
    ASSERT_EQ(list.count(), 2);
    QString two;
    qint64 three = 0;
    EXPECT_TRUE(list.getString(0, &two));
    EXPECT_TRUE(list.getInt64(1, &three));
    EXPECT_EQ(two, "two");
    EXPECT_EQ(three, 3);
    EXPECT_EQ(list.toString(), "ArgList[String[two], Int64:3]");
    // Adding after a removal and then parsing the result shows that the remaining bytes still form
    // a whole list.
    list.addBool(true);
    EXPECT_EQ(parsed(list.toByteArray()).toString(), "ArgList[String[two], Int64:3, Bool:true]");
}

TEST(ArgListTest, RemoveRefusesBadIndexes)
{
    ArgList list;
    // Removing from an empty list returns false and is not an error.
    EXPECT_FALSE(list.removeLast());
    list.addInt8(1);
    EXPECT_FALSE(list.removeAt(-1));
    EXPECT_FALSE(list.removeAt(1));
    EXPECT_TRUE(list.removeLast());
    EXPECT_EQ(list.count(), 0);
    // A list whose last item was removed has the same byte form as a new one, with no header left
    // behind.
    EXPECT_TRUE(list.toByteArray().isEmpty());
}

TEST(ArgListTest, CopyIsNotChangedByTheOriginal)
{
    ArgList original;
    original.addInt32(1);
    const ArgList copy = original;
    original.addInt32(2);
    original.removeAt(0);
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.toString(), "ArgList[Int32:1]");
}

TEST(ArgListTest, FromByteArrayAdoptsTheBytesWithoutCopying)
{
    const QByteArray bytes = everyWrittenType().toByteArray();
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &list));
    // Equal addresses mean that the buffer is shared on the way in and on the way out, through
    // Qt's implicit sharing. A copy or detach at either step would give another address.
    EXPECT_EQ(list.toByteArray().constData(), bytes.constData());
}

TEST(ArgListTest, NestingUpToTheLimitIsAccepted)
{
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(nestedBytes(ArgList::MaxNestingDepth), &list));
    ArgList level = list;
    for (int i = 0; i < ArgList::MaxNestingDepth; ++i) {
        // A separate list receives the inner one, so level is not both the source and the output
        // of the same call.
        ArgList inner;
        ASSERT_TRUE(level.getArgList(0, &inner)) << "level " << i;
        level = inner;
    }
    bool value = false;
    EXPECT_TRUE(level.getBool(0, &value));
    // There is one bracket more than the nesting depth because the outermost list prints its own.
    EXPECT_TRUE(list.toString().endsWith("Bool:true" + QString(ArgList::MaxNestingDepth + 1, QLatin1Char(']'))));
}

TEST(ArgListTest, NestingBeyondTheLimitIsRefused)
{
    ArgList list;
    // One level past the limit is refused and the limit itself is accepted, which fixes the exact
    // boundary for the reader and for isValid() alike.
    EXPECT_FALSE(ArgList::fromByteArray(nestedBytes(ArgList::MaxNestingDepth + 1), &list));
    EXPECT_FALSE(ArgListByteForm::isValid(nestedBytes(ArgList::MaxNestingDepth + 1)));
    EXPECT_TRUE(ArgListByteForm::isValid(nestedBytes(ArgList::MaxNestingDepth)));
}

TEST(ArgListTest, VeryDeepPeerNestingIsRefusedWithoutExhaustingTheStack)
{
    // 200000 nested headers, each claiming the rest of the bytes.
    const int depth = 200000;
    // nestedBytes() cannot build this, since it parses at every level and would hit the limit. The
    // buffer can start uninitialized because the loop writes all five bytes of each header.
    QByteArray bytes(depth * 5, Qt::Uninitialized);
    for (int i = 0; i < depth; ++i) {
        bytes[i * 5] = char(Type::ArgList);
        // The length is what remains after this header: 999995 for the first and 0 for the last,
        // an empty list. The lengths are all consistent, so the refusal has to come from the
        // depth.
        qToLittleEndian(qint32((depth - i - 1) * 5), bytes.data() + i * 5 + 1);
    }
    ArgList list;
    EXPECT_FALSE(ArgList::fromByteArray(bytes, &list));
}

TEST(ArgListTest, PrintingListsBuiltDeeperThanTheLimitStops)
{
    ArgList list;
    list.addBool(true);
    // addArgList() does not enforce the nesting limit, so such a list can be built in memory. The
    // number of passes must stay above the depth at which toString() gives up, or the placeholder
    // checked below would not appear.
    for (int i = 0; i < 100; ++i) {
        ArgList outer;
        outer.addArgList(list);
        list = outer;
    }
    const QString text = list.toString();
    EXPECT_TRUE(text.contains("ArgList[?]"));
    // The Bool sits in the innermost list, so its absence shows that printing stopped before
    // reaching it.
    EXPECT_FALSE(text.contains("Bool"));
}

TEST(ArgListTest, TypeNamesAndTagBytes)
{
    EXPECT_EQ(ArgList::typeName(Type::Invalid), "Invalid");
    EXPECT_EQ(ArgList::typeName(Type::Int64Vector), "Int64Vector");
    EXPECT_EQ(ArgList::typeName(Type::ArgList), "ArgList");
    EXPECT_EQ(ArgList::typeName(Type::RectF), "RectF");
    // A value past the last named type, 35, prints as its number.
    EXPECT_EQ(ArgList::typeName(Type(36)), "36");
    EXPECT_EQ(ArgList::typeFromByte(char(1)), Type::Bool);
    EXPECT_EQ(ArgList::typeFromByte(char(35)), Type::RectF);
    EXPECT_EQ(ArgList::typeFromByte(char(0)), Type::Invalid);
    EXPECT_EQ(ArgList::typeFromByte(char(36)), Type::Invalid);
    // Where char is signed, 0x80 and 0xFF are negative, so they must map to Invalid whether they
    // arrive as negative or as large values.
    EXPECT_EQ(ArgList::typeFromByte(char(0x80)), Type::Invalid);
    EXPECT_EQ(ArgList::typeFromByte(char(0xFF)), Type::Invalid);
}

TEST(ArgListTest, TypeAtNamesEachItem)
{
    const ArgList list = everyWrittenType();
    EXPECT_EQ(list.typeAt(0), Type::Bool);
    EXPECT_EQ(list.typeAt(10), Type::ArgList);
    EXPECT_EQ(list.typeAt(14), Type::Size);
    // Indexes outside the list, here the count itself and -1, give Invalid, so callers need no
    // range check first.
    EXPECT_EQ(list.typeAt(15), Type::Invalid);
    EXPECT_EQ(list.typeAt(-1), Type::Invalid);
}

} // namespace
