/*
 * Checks that ArgReader hands back the items of an ArgList in order and keeps the first failure
 * until the end. Lists are built with the add calls, then read either from the list itself, from
 * its bytes, or in place through a QByteArrayView. A read of the wrong type or past the end
 * returns a default value and sets the error text, after which later reads fail as well and leave
 * that text alone. The parameterized cases cover the text for each type, and compare in-place
 * reading step by step with reading an owned list of the same bytes.
 */
#include "serialization/ArgReader.h"

#include "ItemLists.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// Shared sample of two items with different types: Int32 at index 0 and String at index 1. Adding
// an item here would change the indexes that the expected error texts below spell out.
ArgList intAndString()
{
    ArgList list;
    list.addInt32(1);
    list.addString(QStringLiteral("x"));
    return list;
}

TEST(ArgReaderTest, ReadsItemsInOrder)
{
    ArgList list;
    list.addBool(true);
    list.addInt8(-8);
    list.addInt16(-16);
    list.addUInt16(16);
    list.addInt32(-32);
    list.addUInt32(32);
    list.addInt64(-64);
    list.addInt16Vector({1, 2});
    list.addInt64Vector({3});
    list.addByteArray("ab");
    list.addString(QStringLiteral("s"));
    list.addSize(QSize(3, 4));
    // The list goes through its byte form, so the values below check writing and parsing together.
    // The reads must follow the order of the add calls, since the reader only moves forward.
    ArgReader reader(list.toByteArray());
    EXPECT_TRUE(reader.readBool());
    EXPECT_EQ(reader.readInt8(), -8);
    EXPECT_EQ(reader.readInt16(), -16);
    EXPECT_EQ(reader.readUInt16(), 16);
    EXPECT_EQ(reader.readInt32(), -32);
    EXPECT_EQ(reader.readUInt32(), 32U);
    EXPECT_EQ(reader.readInt64(), -64);
    EXPECT_EQ(reader.readInt16Vector(), QVector<qint16>({1, 2}));
    EXPECT_EQ(reader.readInt64Vector(), QVector<qint64>({3}));
    EXPECT_EQ(reader.readByteArray(), "ab");
    EXPECT_EQ(reader.readString(), "s");
    EXPECT_EQ(reader.readSize(), QSize(3, 4));
    EXPECT_FALSE(reader.hasError());
    EXPECT_FALSE(reader.hasNext());
}

TEST(ArgReaderTest, OnlyTheFirstFailureIsRecorded)
{
    const ArgList list = intAndString();
    ArgReader reader(list);
    EXPECT_TRUE(reader.hasNext());
    EXPECT_EQ(reader.readInt32(), 1);
    // Item 1 is a string, so reading it as Int32 fails: the result is 0, the error names index 1
    // and the position does not move.
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_TRUE(reader.hasError());
    EXPECT_EQ(reader.errorText(), "Cannot read qint32 by index 1");
    // The string at index 1 would match this read, yet it gives an empty result because the
    // earlier error still holds.
    EXPECT_EQ(reader.readString(), QString());
    EXPECT_EQ(reader.errorText(), "Cannot read qint32 by index 1");
    // One item is still unread, but after an error hasNext() reports false, so a loop over
    // hasNext() ends.
    EXPECT_FALSE(reader.hasNext());
}

struct PastEndCase
{
    const char *name;
    // Does one read on the reader it is given and checks the default value returned by the failed
    // read; the error text is checked by the test body.
    std::function<void(ArgReader *)> read;
    const char *expectedError;
};

class ArgReaderPastEndTest : public testing::TestWithParam<PastEndCase>
{
};

// Every read operation names its type in the text; past the end the index equals the count.
TEST_P(ArgReaderPastEndTest, NamesTheTypeAndTheIndex)
{
    const ArgList list = intAndString();
    ArgReader reader(list);
    // These two reads use up both items, so the read under test happens at index 2, which equals
    // the count.
    reader.readInt32();
    reader.readString();
    GetParam().read(&reader);
    EXPECT_EQ(reader.errorText(), QString::fromLatin1(GetParam().expectedError));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgReaderPastEndTest,
    testing::Values(
        PastEndCase{"Bool", [](ArgReader *r) { EXPECT_FALSE(r->readBool()); }, "Cannot read bool by index 2"},
        PastEndCase{"Int8", [](ArgReader *r) { EXPECT_EQ(r->readInt8(), 0); }, "Cannot read qint8 by index 2"},
        PastEndCase{"Int16", [](ArgReader *r) { EXPECT_EQ(r->readInt16(), 0); }, "Cannot read qint16 by index 2"},
        PastEndCase{"UInt16", [](ArgReader *r) { EXPECT_EQ(r->readUInt16(), 0); }, "Cannot read quint16 by index 2"},
        PastEndCase{"Int32", [](ArgReader *r) { EXPECT_EQ(r->readInt32(), 0); }, "Cannot read qint32 by index 2"},
        PastEndCase{"UInt32", [](ArgReader *r) { EXPECT_EQ(r->readUInt32(), 0U); }, "Cannot read quint32 by index 2"},
        PastEndCase{"Int64", [](ArgReader *r) { EXPECT_EQ(r->readInt64(), 0); }, "Cannot read qint64 by index 2"},
        PastEndCase{"Int16Vector", [](ArgReader *r) { EXPECT_TRUE(r->readInt16Vector().isEmpty()); },
                    "Cannot read QVector<qint16> by index 2"},
        PastEndCase{"Int64Vector", [](ArgReader *r) { EXPECT_TRUE(r->readInt64Vector().isEmpty()); },
                    "Cannot read QVector<qint64> by index 2"},
        PastEndCase{"ByteArray", [](ArgReader *r) { EXPECT_TRUE(r->readByteArray().isEmpty()); },
                    "Cannot read QByteArray by index 2"},
        PastEndCase{"String", [](ArgReader *r) { EXPECT_TRUE(r->readString().isEmpty()); },
                    "Cannot read QString by index 2"},
        PastEndCase{"Size", [](ArgReader *r) { EXPECT_EQ(r->readSize(), QSize(-1, -1)); },
                    "Cannot read QSize by index 2"}),
    rowName<PastEndCase>);

TEST(ArgReaderTest, BytesThatAreNoListFailBeforeAnyRead)
{
    // Parsing happens in the constructor here: the error is set before the first read, and the
    // later readInt32() does not replace it with a text of its own.
    ArgReader reader(QByteArray::fromHex("17"));
    EXPECT_TRUE(reader.hasError());
    EXPECT_EQ(reader.errorText(), "Cannot create ArgList from QByteArray");
    EXPECT_FALSE(reader.hasNext());
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_EQ(reader.errorText(), "Cannot create ArgList from QByteArray");
}

TEST(ArgReaderTest, EmptyListHasNoNext)
{
    const ArgList list;
    const ArgReader reader(list);
    EXPECT_FALSE(reader.hasNext());
    EXPECT_FALSE(reader.hasError());
}

TEST(ArgReaderTest, SizeAfterAnErrorIsInvalid)
{
    ArgList list;
    list.addSize(QSize(1, 2));
    ArgReader reader(list);
    // The only item is a QSize, so readBool() fails on the type. The readSize() after it then
    // gives QSize(-1, -1), the value of a default QSize, and not the stored 1x2.
    reader.readBool();
    EXPECT_EQ(reader.readSize(), QSize(-1, -1));
}

TEST(ArgReaderTest, TextShowsTheOwnedListTwice)
{
    ArgList list;
    list.addInt32(5);
    ArgReader fromBytes(list.toByteArray());
    fromBytes.readInt32();
    // Fails at index 1, past the single item. The index in the text therefore stays 1 and is not
    // counted up by the failed read.
    fromBytes.readBool();
    EXPECT_EQ(fromBytes.toString(), "ArgReader[m_args=ArgList[Int32:5]ArgList[Int32:5], m_nextIndex=1, "
                                     "m_errorText=Cannot read bool by index 1]");

    // A reader made from a list owns no list of its own, so the second place in the text shows
    // nullptr, where the reader made from bytes shows the list again.
    const ArgReader fromList(list);
    EXPECT_EQ(fromList.toString(), "ArgReader[m_args=ArgList[Int32:5]nullptr, m_nextIndex=0, m_errorText=]");
}

// Reads: 's' Int16, 'l' Int64, 'v' Int64Vector, 'b' ByteArray.
struct ViewReadRow
{
    const char *name;
    QByteArray bytes;
    // One letter for each read, carried out from left to right; a letter that does not fit the
    // item at that position is how a row provokes a type error.
    const char *reads;
};

// Six items that fit the reads "slvvbb". They include an empty vector, an empty byte array and an
// Int64 that does not fit into 32 bits.
const QByteArray kViewReadItems = argListBytes([](ArgList &l) {
    l.addInt16(-3);
    l.addInt64(Q_INT64_C(-9000000000));
    l.addInt64Vector({});
    l.addInt64Vector({5, -1, 5});
    l.addByteArray(QByteArray());
    // The explicit length 3 is needed because the data starts with a zero byte, where a plain C
    // string would end.
    l.addByteArray(QByteArray("\x00\x18\xff", 3));
});

// These rows copy and shorten kViewReadItems during static initialization, so that constant must
// stay defined above them in the same source file. In "WrongTypeThenMore" the second read asks for
// a byte array where an Int64 stands, and the third asks for that Int64 after the error.
const ViewReadRow kViewReadRows[] = {
    {"EveryTypeInOrder", kViewReadItems, "slvvbb"},
    {"ReadPastTheEnd", kViewReadItems, "slvvbbl"},
    {"WrongTypeThenMore", kViewReadItems, "sbl"},
    {"Empty", QByteArray(), "b"},
    {"NoList", QByteArray("\xff\x00", 2), "s"},
    {"Truncated", kViewReadItems.chopped(1), "s"},
    {"NegativeCount", QByteArray("\x18\xff\xff\xff\xff", 5), "b"},
    {"CountBeyondTheEnd", QByteArray("\x12\x02\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 13), "v"},
};

class ArgReaderViewTest : public testing::TestWithParam<ViewReadRow>
{
};

// Whatever the bytes, reading them in place gives what reading a list of them gives: values, the moment and text
// of the first failure.
TEST_P(ArgReaderViewTest, ReadsAsTheOwnedListDoes)
{
    const ViewReadRow &row = GetParam();
    // The argument type picks the way of reading: a QByteArrayView is read in place, while the
    // QByteArray on the next line is turned into an owned list that serves as the reference.
    ArgReader reader{QByteArrayView(row.bytes)};
    ArgReader expected(row.bytes);
    for (const char *read = row.reads; *read; ++read) {
        SCOPED_TRACE(std::string("read ") + std::to_string(read - row.reads) + " '" + *read + "'");
        // Compared before each read and once more after the loop, so a difference in when the
        // first failure shows up is caught at the read where it happens.
        EXPECT_EQ(reader.hasNext(), expected.hasNext());
        switch (*read) {
        case 's':
            EXPECT_EQ(reader.readInt16(), expected.readInt16());
            break;
        case 'l':
            EXPECT_EQ(reader.readInt64(), expected.readInt64());
            break;
        case 'v':
            EXPECT_EQ(reader.readInt64Vector(), expected.readInt64Vector());
            break;
        default:
            // Letter 'b' compares a view with an owned array, by content. Any letter not listed
            // above also lands here, so a new letter needs its own case.
            EXPECT_EQ(reader.readByteArrayView(), expected.readByteArray());
        }
        EXPECT_EQ(reader.errorText(), expected.errorText());
        EXPECT_EQ(reader.hasError(), expected.hasError());
    }
    EXPECT_EQ(reader.hasNext(), expected.hasNext());
}

INSTANTIATE_TEST_SUITE_P(Bytes, ArgReaderViewTest, testing::ValuesIn(kViewReadRows), rowName<ViewReadRow>);

TEST(ArgReaderInPlaceTest, ByteArraysAreViewsIntoTheReadBytes)
{
    const QByteArray bytes = argListBytes([](ArgList &l) { l.addByteArray("abc"); });
    // The braces matter: with round ones this line would declare a function named reader. The view
    // does not own its data, so bytes has to outlive both reader and view.
    ArgReader reader{QByteArrayView(bytes)};
    const QByteArrayView view = reader.readByteArrayView();
    EXPECT_EQ(view, "abc");
    // Compares addresses and not only content: the payload "abc" starts 5 bytes into the source,
    // and a copy would fail here.
    EXPECT_EQ(view.data(), bytes.constData() + 5);
}

} // namespace
