/*
 * Runs SnapshotItemReader and ArgReader side by side over the same bytes and the same sequence of
 * reads; after each read the value, the error text and the error state must agree. The rows hold a
 * well-formed list as well as empty, cut and malformed ones, so the results of a failed reader are
 * compared too. A separate test checks that byte arrays come back as views into the source bytes
 * and not as copies.
 */
#include "storage_cache/SnapshotItemReader.h"

#include "ItemLists.h"
#include "RowName.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <gtest/gtest.h>

using storage_cache_impl::SnapshotItemReader;

namespace {

// Reads: 's' Int16, 'l' Int64, 'v' Int64Vector, 'b' ByteArray.
struct ItemReaderRow
{
    const char *name;
    QByteArray bytes;
    const char *reads;
};

// The explicit length 3 keeps the zero byte at the front from ending the array early.
const QByteArray kMixedItems = argListBytes([](ArgList &l) {
    l.addInt16(-3);
    l.addInt64(Q_INT64_C(-9000000000));
    l.addInt64Vector({});
    l.addInt64Vector({5, -1, 5});
    l.addByteArray(QByteArray());
    l.addByteArray(QByteArray("\x00\x18\xff", 3));
});

// One letter is one read. "slvvbb" fits kMixedItems exactly, the extra l of "slvvbbl" reads past
// the end, and in "sbl" the b meets an Int64 item, so the l after it shows how a failed reader
// goes on.
const ItemReaderRow kItemReaderRows[] = {
    {"EveryTypeInOrder", kMixedItems, "slvvbb"},
    {"ReadPastTheEnd", kMixedItems, "slvvbbl"},
    {"WrongTypeThenMore", kMixedItems, "sbl"},
    {"Empty", QByteArray(), "b"},
    {"NoList", QByteArray("\xff\x00", 2), "s"},
    {"Truncated", kMixedItems.chopped(1), "s"},
    {"NegativeCount", QByteArray("\x18\xff\xff\xff\xff", 5), "b"},
    {"CountBeyondTheEnd", QByteArray("\x12\x02\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 13), "v"},
};

class SnapshotItemReaderTest : public testing::TestWithParam<ItemReaderRow>
{
};

// Whatever the bytes, the reader gives what ArgReader gives: values, the moment and text of the first failure.
TEST_P(SnapshotItemReaderTest, ReadsAsArgReaderDoes)
{
    const ItemReaderRow &row = GetParam();
    SnapshotItemReader reader(row.bytes);
    ArgReader expected(row.bytes);
    // Ends at the terminating zero of the string, not at the first error.
    for (const char *read = row.reads; *read; ++read) {
        SCOPED_TRACE(std::string("read ") + std::to_string(read - row.reads) + " '" + *read + "'");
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
            EXPECT_EQ(reader.readByteArray(), expected.readByteArray());
        }
        EXPECT_EQ(reader.errorText(), expected.errorText());
        EXPECT_EQ(reader.hasError(), expected.hasError());
    }
    EXPECT_EQ(reader.hasNext(), expected.hasNext());
}

INSTANTIATE_TEST_SUITE_P(Bytes, SnapshotItemReaderTest, testing::ValuesIn(kItemReaderRows), rowName<ItemReaderRow>);

TEST(SnapshotItemReaderViewTest, ByteArraysAreViewsIntoTheReadBytes)
{
    const QByteArray bytes = argListBytes([](ArgList &l) { l.addByteArray("abc"); });
    // The view points into bytes, which therefore has to stay alive and unchanged while the view
    // is used.
    SnapshotItemReader reader(bytes);
    const QByteArrayView view = reader.readByteArray();
    EXPECT_EQ(view, "abc");
    // The text starts 5 bytes into the list; a copy would lie at another address.
    EXPECT_EQ(view.data(), bytes.constData() + 5);
}

} // namespace
