/*
 * Checks how a list of message ids becomes stored items and how such an item is deleted. Creation
 * is compared on two sides, the events caught while it ran and the rows read back afterwards,
 * which must agree piece by piece. Deletion is checked through its event and then, after the
 * commit, by a separate look into the database file.
 */
#include "EngineFixture.h"
#include "LocalDataItemEngine.h"
#include "SqliteCli.h"
#include "events/LocalDataItemCreatedEngineEvent.h"
#include "events/LocalDataItemDeletedEngineEvent.h"

#include <gtest/gtest.h>

namespace {

// Too large for 32 bits, so a timestamp narrowed on its way through storage would fail the
// comparisons.
constexpr qint64 kReadTime = 1700000000123;

class LocalDataItemEngineImplTest : public EngineFixture
{
protected:
    LocalDataItemEngine *items() { return engine().localDataItemEngine(); }
    LocalDataItemList storedReadTimestampItems()
    {
        return items()->selectLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, -1);
    }
};

struct PieceRow
{
    const char *name;
    int idCount;
    std::vector<int> expectedPieceSizes;
};

void PrintTo(const PieceRow &row, std::ostream *out)
{
    *out << row.name;
}

class LocalDataItemPiecesTest : public LocalDataItemEngineImplTest, public testing::WithParamInterface<PieceRow>
{
};

TEST_P(LocalDataItemPiecesTest, OneItemAndEventPerPieceOfAtMostAHundredIdsInListOrder)
{
    // Descending ids, so that list order and id order differ.
    QList<qint64> textMessageIds;
    // With 101 ids the list runs from 10000 down to 9900: the first piece must hold 10000 to 9901
    // and the second only 9900. Cutting in id order would put 9900 in the first piece.
    for (int i = 0; i < GetParam().idCount; ++i)
        textMessageIds.append(10000 - i);
    EventsOfClass<LocalDataItemCreatedEngineEvent> created(&engine());

    items()->createLocalDataItem(textMessageIds, kReadTime);

    const LocalDataItemList stored = storedReadTimestampItems();
    const std::vector<int> &sizes = GetParam().expectedPieceSizes;
    // Both sizes are asserted first because the loop indexes the events and the rows by piece. For
    // no ids, both must be empty and the loop does not run.
    ASSERT_EQ(created.size(), sizes.size());
    ASSERT_EQ(stored.size(), qsizetype(sizes.size()));
    int start = 0;
    for (std::size_t piece = 0; piece < sizes.size(); ++piece) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(created.at(piece).localDataItem(), stored.at(qsizetype(piece)));
        if (piece > 0) {
            EXPECT_GT(stored.at(qsizetype(piece)).localDataItemId(), stored.at(qsizetype(piece) - 1).localDataItemId());
        }
        const QMap<qint64, qint64> readTimestamps = stored.at(qsizetype(piece)).dataAsTextMessagesReadTimestamps();
        ASSERT_EQ(readTimestamps.size(), sizes[piece]);
        for (int i = start; i < start + sizes[piece]; ++i)
            EXPECT_EQ(readTimestamps.value(textMessageIds.at(i)), kReadTime);
        // Moves on to the first id of the next piece: for 250 ids, start goes 0, 100, 200.
        start += sizes[piece];
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LocalDataItemPiecesTest,
                         testing::Values(PieceRow{"none", 0, {}}, PieceRow{"one", 1, {1}},
                                         PieceRow{"exactlyAHundred", 100, {100}}, PieceRow{"oneOver", 101, {100, 1}},
                                         PieceRow{"twoHundredFifty", 250, {100, 100, 50}}));

// The timestamps are a map keyed by message id, so the second 7 falls on the entry of the first.
TEST_F(LocalDataItemEngineImplTest, RepeatedIdsInOnePieceGiveOneEntry)
{
    items()->createLocalDataItem({7, 3, 7}, kReadTime);
    const LocalDataItemList stored = storedReadTimestampItems();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().dataAsTextMessagesReadTimestamps(),
              (QMap<qint64, qint64>{{3, kReadTime}, {7, kReadTime}}));
}

TEST_F(LocalDataItemEngineImplTest, DeleteRemovesTheRowAndAnnouncesTheStoredItem)
{
    items()->createLocalDataItem({1, 2}, kReadTime);
    // value(0) gives a default item on an empty list instead of failing, and the null check below
    // catches that.
    const LocalDataItem item = storedReadTimestampItems().value(0);
    ASSERT_FALSE(item.isNull());

    EventsOfClass<LocalDataItemDeletedEngineEvent> deleted(&engine());
    EventLog events(&engine());
    // Two ids fit in one piece, so a single item is stored and this id matches no row; such a
    // delete must stay silent.
    items()->deleteLocalDataItem(item.localDataItemId() + 1000);
    EXPECT_TRUE(events.types().isEmpty());

    items()->deleteLocalDataItem(item.localDataItemId());
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.at(0).localDataItem(), item);
    // The count is read from outside the engine, which sees the deletion only once it is
    // committed.
    finishTurn();
    EXPECT_EQ(SqliteCli(databasePath()).count(QStringLiteral("LOCAL_DATA_ITEM")), 0);
}

} // namespace
