#include "serialization/ArgReader.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_TRUE(reader.hasError());
    EXPECT_EQ(reader.errorText(), "Cannot read qint32 by index 1");
    EXPECT_EQ(reader.readString(), QString());
    EXPECT_EQ(reader.errorText(), "Cannot read qint32 by index 1");
    EXPECT_FALSE(reader.hasNext());
}

struct PastEndCase
{
    const char *name;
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
    reader.readBool();
    EXPECT_EQ(reader.readSize(), QSize(-1, -1));
}

TEST(ArgReaderTest, TextShowsTheOwnedListTwice)
{
    ArgList list;
    list.addInt32(5);
    ArgReader fromBytes(list.toByteArray());
    fromBytes.readInt32();
    fromBytes.readBool();
    EXPECT_EQ(fromBytes.toString(), "ArgReader[m_args=ArgList[Int32:5]ArgList[Int32:5], m_nextIndex=1, "
                                     "m_errorText=Cannot read bool by index 1]");

    const ArgReader fromList(list);
    EXPECT_EQ(fromList.toString(), "ArgReader[m_args=ArgList[Int32:5]nullptr, m_nextIndex=0, m_errorText=]");
}

} // namespace
