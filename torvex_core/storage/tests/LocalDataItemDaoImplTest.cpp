/*
 * Exercises the item table through the DAO and inspects the result with the SQLite command line,
 * which sees the database from outside. The central subject is the snapshot item: saving one puts
 * triggers on the other tables, and any change of those tables then deletes the snapshot. Tests
 * write through the DAO, call finishTurn, and compare stored rows and triggers as text. The
 * remaining tests cover limits, missing rows, unknown types and unusual table names.
 */
#include "storage_impl/LocalDataItemDaoImpl.h"

#include "LogCapture.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/LocalDataItemDao.h"
#include "dao/RoomDao.h"

#include <gtest/gtest.h>

namespace {

class LocalDataItemDaoImplTest : public StorageFixture
{
protected:
    // Asked for on each call, so that a test which reopens the storage does not go on using an old
    // pointer.
    LocalDataItemDao *dao() { return storage().localDataItemDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // Stored with data type 2, the type the triggers delete; readMarks gives type 1, which they
    // leave alone.
    static LocalDataItem snapshot(qint64 localDataItemId)
    {
        return LocalDataItem(localDataItemId, LocalDataItemDataType::StorageCache, "snapshot");
    }
    static LocalDataItem readMarks(qint64 localDataItemId)
    {
        return LocalDataItem(localDataItemId, LocalDataItemDataType::TextMessagesReadTimestamps, "marks");
    }

    // Every trigger as "table:name", in the order SQLite lists them.
    QString triggers() const
    {
        return cli().run("SELECT group_concat(tbl_name || ':' || name, ',') FROM sqlite_schema WHERE type = 'trigger'");
    }
    // The three triggers of every table the item table watches, as they are expected after a save.
    QString expectedTriggers(const QString &tableCondition = QString()) const
    {
        // Rowid order matters because the result is compared with the trigger list as one string.
        // For ROOM it adds ROOM:ON_ROOM_ROW_INSERT, then the DELETE and UPDATE names. A condition
        // passed in has to start with AND.
        const QString tables = cli().run("SELECT name FROM sqlite_schema WHERE type = 'table' AND name != "
                                         "'LOCAL_DATA_ITEM' "
                                         + tableCondition + " ORDER BY rowid");
        QStringList expected;
        for (const QString &table : tables.split('\n')) {
            for (const char *operation : {"INSERT", "DELETE", "UPDATE"})
                expected.append(table + ":ON_" + table + "_ROW_" + operation);
        }
        return expected.join(',');
    }
    QString storedTypes() const
    {
        // Gives "id:type" pairs such as "1:2,2:2". The inner query sets the order by id. With no
        // rows group_concat yields NULL, which the tests see as an empty string.
        return cli().run("SELECT group_concat(ITEM, ',') FROM (SELECT LOCAL_DATA_ITEM_ID || ':' || DATA_TYPE AS ITEM "
                         "FROM LOCAL_DATA_ITEM ORDER BY LOCAL_DATA_ITEM_ID)");
    }
};

TEST_F(LocalDataItemDaoImplTest, RowsAndLimits)
{
    EXPECT_TRUE(dao()->findLocalDataItemByLocalDataItemId(1).isNull());
    // Inserted out of order so that the ascending ids expected below cannot come from insertion
    // order.
    for (qint64 localDataItemId : {7, 3, 5})
        dao()->insertLocalDataItem(readMarks(localDataItemId));
    dao()->insertLocalDataItem(LocalDataItem(9, LocalDataItemDataType::Undefined, QByteArray()));
    finishTurn();
    // quote() prints blobs as hex and shows that the null byte array of item 9 was stored as SQL
    // NULL.
    EXPECT_EQ(cli().run("SELECT LOCAL_DATA_ITEM_ID, DATA_TYPE, quote(DATA) FROM LOCAL_DATA_ITEM ORDER BY 1"),
              "3|1|X'6D61726B73'\n5|1|X'6D61726B73'\n7|1|X'6D61726B73'\n9|0|NULL");

    const auto ids = [this](int limit) {
        QList<qint64> ids;
        for (const LocalDataItem &item :
             dao()->selectLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, limit))
            ids.append(item.localDataItemId());
        return ids;
    };
    // A limit of -1 means no limit, while 0 gives no rows at all.
    EXPECT_EQ(ids(-1), QList<qint64>({3, 5, 7}));
    EXPECT_EQ(ids(2), QList<qint64>({3, 5}));
    EXPECT_EQ(ids(0), QList<qint64>());
    EXPECT_EQ(dao()->findLocalDataItemByLocalDataItemId(5), readMarks(5));

    // The update also changes the type, which takes item 5 out of the selection by type. With item
    // 3 deleted, only 7 is left there.
    dao()->updateLocalDataItem(LocalDataItem(5, LocalDataItemDataType::Undefined, "changed"));
    dao()->deleteLocalDataItemByLocalDataItemId(3);
    // No item has id 4; deleting it is not an error.
    dao()->deleteLocalDataItemByLocalDataItemId(4);
    EXPECT_EQ(dao()->findLocalDataItemByLocalDataItemId(5),
              LocalDataItem(5, LocalDataItemDataType::Undefined, "changed"));
    EXPECT_EQ(ids(-1), QList<qint64>({7}));
    dao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps);
    finishTurn();
    EXPECT_EQ(storedTypes(), "5:0,9:0");
    // No snapshot was saved in this test, so no trigger may exist.
    EXPECT_EQ(triggers(), "");
}

TEST_F(LocalDataItemDaoImplTest, AnUnknownStoredTypeReadsAsUndefinedWithALogLine)
{
    // Opens the storage first, so that the table exists when the command line inserts into it.
    storage();
    // Type 9 belongs to no known data type. The row must still be readable with its id and data
    // intact.
    cli().run("INSERT INTO LOCAL_DATA_ITEM VALUES (4, 9, x'01')");
    LogCapture log;
    EXPECT_EQ(dao()->findLocalDataItemByLocalDataItemId(4), LocalDataItem(4, LocalDataItemDataType::Undefined, "\x01"));
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

TEST_F(LocalDataItemDaoImplTest, ASavedSnapshotPutsThreeTriggersOnEveryOtherTable)
{
    dao()->insertLocalDataItem(snapshot(1));
    finishTurn();
    EXPECT_EQ(triggers(), expectedTriggers());
    EXPECT_EQ(cli().run("SELECT sql FROM sqlite_schema WHERE name = 'ON_ROOM_ROW_UPDATE'"),
              "CREATE TRIGGER \"ON_ROOM_ROW_UPDATE\" AFTER UPDATE ON \"ROOM\" BEGIN DELETE FROM LOCAL_DATA_ITEM "
              "WHERE DATA_TYPE = 2;END");
    // A trigger on the item table itself would let writes to that table delete the snapshot.
    EXPECT_EQ(cli().run("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'LOCAL_DATA_ITEM'"),
              "0");

    // A second save while they exist keeps both items.
    dao()->insertLocalDataItem(snapshot(2));
    finishTurn();
    EXPECT_EQ(storedTypes(), "1:2,2:2");
}

TEST_F(LocalDataItemDaoImplTest, AChangeOfAnotherTableByAnotherProcessRemovesTheSnapshotOnly)
{
    dao()->insertLocalDataItem(readMarks(1));
    dao()->insertLocalDataItem(snapshot(2));
    finishTurn();
    // The trigger is stored in the database, so it fires for this outside writer too. Item 2 goes,
    // and the read marks with type 1 stay.
    cli().run("INSERT INTO ROOM VALUES (8, 1, 'Lobby', NULL, 1, 2)");
    EXPECT_EQ(storedTypes(), "1:1");
    // The triggers stay until the next save drops them.
    EXPECT_EQ(triggers(), expectedTriggers());
}

TEST_F(LocalDataItemDaoImplTest, TakingAnIdOfAnyKindRemovesTheSnapshot)
{
    dao()->insertLocalDataItem(snapshot(1));
    // The call names no data type, so it counts as a change whatever the id is for. A caller
    // saving a snapshot has to take the id before the insert, since taking one afterwards removes
    // the snapshot.
    dao()->nextLocalDataItemId();
    EXPECT_TRUE(dao()->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -1).isEmpty());
}

TEST_F(LocalDataItemDaoImplTest, OnlyTheDeleteByTypeDropsTheTriggers)
{
    dao()->insertLocalDataItem(snapshot(1));
    dao()->insertLocalDataItem(snapshot(2));
    // This turns item 1 into read marks and the next line deletes item 2. No snapshot is left, yet
    // the triggers remain.
    dao()->updateLocalDataItem(readMarks(1));
    dao()->deleteLocalDataItemByLocalDataItemId(2);
    finishTurn();
    EXPECT_EQ(triggers(), expectedTriggers());

    dao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps);
    finishTurn();
    EXPECT_EQ(triggers(), expectedTriggers());
    dao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    finishTurn();
    EXPECT_EQ(triggers(), "");
    // Counts schema objects of any kind, not just triggers. The underscore in LIKE matches any
    // single character, so a table whose name starts with ON would be counted too.
    EXPECT_EQ(cli().run("SELECT COUNT(*) FROM sqlite_schema WHERE name LIKE 'ON_%'"), "0");
}

TEST_F(LocalDataItemDaoImplTest, SqlitesOwnTablesGetNoTriggers)
{
    // Gives ANALYZE a row to gather statistics on, so that it creates and fills sqlite_stat1.
    storage().roomDao()->insertRoom(testRoom(1));
    finishTurn();
    cli().run("ANALYZE");
    ASSERT_EQ(cli().run("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'sqlite_stat1'"), "1");
    reopenStorage();
    // SQLite refuses triggers on its own system tables, so a save that did not skip sqlite_stat1
    // would throw here.
    EXPECT_NO_THROW(dao()->insertLocalDataItem(snapshot(1)));
    finishTurn();
    EXPECT_EQ(triggers(), expectedTriggers("AND name NOT LIKE 'sqlite_%'"));
    EXPECT_EQ(storedTypes(), "1:2");
}

TEST_F(LocalDataItemDaoImplTest, ATableNameIsQuotedIntoTheTriggers)
{
    storage();
    // The table is named x"y. Inside a quoted SQL name the quote is doubled, and the trigger text
    // has to do the same.
    cli().run("CREATE TABLE \"x\"\"y\" (A INTEGER)");
    reopenStorage();
    // Compared again after the save, to show that the odd name made the statements create nothing
    // but triggers.
    const QString objectsBefore = cli().run("SELECT COUNT(*) FROM sqlite_schema WHERE type != 'trigger'");
    dao()->insertLocalDataItem(snapshot(1));
    finishTurn();
    EXPECT_EQ(triggers(), expectedTriggers());
    EXPECT_EQ(cli().run("SELECT sql FROM sqlite_schema WHERE name = 'ON_x\"y_ROW_DELETE'"),
              "CREATE TRIGGER \"ON_x\"\"y_ROW_DELETE\" AFTER DELETE ON \"x\"\"y\" BEGIN DELETE FROM LOCAL_DATA_ITEM "
              "WHERE DATA_TYPE = 2;END");
    EXPECT_EQ(cli().run("SELECT COUNT(*) FROM sqlite_schema WHERE type != 'trigger'"), objectsBefore);
    // Fires the insert trigger of the oddly named table. The snapshot was the only item, so the
    // item table is empty afterwards.
    cli().run("INSERT INTO \"x\"\"y\" VALUES (1)");
    EXPECT_EQ(storedTypes(), "");

    // The snapshot row is already gone, but the delete by type must still drop the triggers, again
    // with correct quoting.
    dao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    finishTurn();
    EXPECT_EQ(triggers(), "");
}

} // namespace
