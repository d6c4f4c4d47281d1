#include "storage_impl/SqliteRow.h"

#include "LogCapture.h"
#include "RowName.h"
#include "ScanInterrupter.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/RoomDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "storage_impl/SqlErrorToString.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

using storage_impl::SqliteRow;

class SqliteRowTest : public StorageFixture
{
protected:
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // A forward-only query prepared on the storage's own connection, as the pool prepares its statements.
    QSqlQuery preparedQuery(const QString &sql)
    {
        storage();
        QSqlQuery query(QSqlDatabase::database(databasePath(), false));
        query.setForwardOnly(true);
        EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        return query;
    }

    // What the storage raises when Qt's driver runs the statement with these keys.
    QString driverFailureText(const QString &sql, const QList<qint64> &keys)
    {
        QSqlQuery query = preparedQuery(sql);
        for (int position = 0; position < keys.size(); ++position)
            query.bindValue(position, qlonglong(keys.at(position)));
        EXPECT_FALSE(query.exec());
        return storage_impl::sqlErrorToString(query.lastError());
    }
};

struct SqliteRowValueCase
{
    const char *name;
    // An SQL literal, stored in a column without type affinity.
    const char *literal;
};

class SqliteRowValueTest : public SqliteRowTest, public testing::WithParamInterface<SqliteRowValueCase>
{
};

TEST_P(SqliteRowValueTest, ReadsAValueOfEachStorageClassAsTheDriverDoes)
{
    storage();
    cli().run(QStringLiteral("CREATE TABLE PROBE (V); INSERT INTO PROBE VALUES (%1);").arg(GetParam().literal));
    const QString sql = QStringLiteral("SELECT V FROM PROBE WHERE rowid = ?");
    QSqlQuery driverQuery = preparedQuery(sql);
    driverQuery.bindValue(0, qlonglong(1));
    ASSERT_TRUE(driverQuery.exec() && driverQuery.next());
    const QVariant expected = driverQuery.value(0);
    driverQuery.finish();

    QSqlQuery query = preparedQuery(sql);
    const SqliteRow row(query, {1});
    ASSERT_TRUE(row.isValid());
    const QVariant actual = row.value(0);
    EXPECT_EQ(actual.metaType(), expected.metaType()) << actual.metaType().name();
    EXPECT_EQ(actual.isNull(), expected.isNull());
    EXPECT_EQ(actual, expected) << actual.toString().toStdString() << " != " << expected.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    StorageClasses, SqliteRowValueTest,
    testing::Values(SqliteRowValueCase{"SmallestInteger", "-9223372036854775808"},
                    SqliteRowValueCase{"Float", "2.5"}, SqliteRowValueCase{"Text", "'Lobby'"},
                    SqliteRowValueCase{"NonAsciiText", "'Caf\xc3\xa9 \xe2\x98\x95 \xf0\x9f\x98\x80'"},
                    SqliteRowValueCase{"InvalidUtf8Text", "CAST(X'41C328FF' AS TEXT)"},
                    // An overlong zero, a surrogate and a code point past U+10FFFF, which decoders treat apart.
                    SqliteRowValueCase{"MalformedUtf8Text", "CAST(X'C080EDA080F4908080' AS TEXT)"},
                    SqliteRowValueCase{"EmptyText", "''"}, SqliteRowValueCase{"Blob", "X'00FF10'"},
                    SqliteRowValueCase{"EmptyBlob", "X''"}, SqliteRowValueCase{"Null", "NULL"}),
    rowName<SqliteRowValueCase>);

TEST_F(SqliteRowTest, FindsLeaveTheStatementResetAndUnlocked)
{
    storage().roomDao()->insertRoom(testRoom(1));
    finishTurn();
    RoomDao *dao = storage().roomDao();
    for (const qint64 roomId : {1, 2, 1, 1, 2})
        EXPECT_EQ(dao->findRoomByRoomId(roomId), roomId == 1 ? testRoom(1) : Room()) << roomId;
    // A statement left on its row would hold the read lock and make this write fail as locked.
    cli().run("UPDATE ROOM SET ROOM_NAME = 'Renamed' WHERE ROOM_ID = 1");
    EXPECT_EQ(dao->findRoomByRoomId(1).roomName(), "Renamed");
}

struct SqliteRowKeyCountCase
{
    const char *name;
    QList<qint64> keys;
};

class SqliteRowKeyCountTest : public SqliteRowTest, public testing::WithParamInterface<SqliteRowKeyCountCase>
{
};

TEST_P(SqliteRowKeyCountTest, OtherThanOneKeyPerPlaceholderRaisesTheDriversMismatch)
{
    const QString sql = QStringLiteral("SELECT * FROM ROOM WHERE ROOM_ID = ?");
    const QString expected = driverFailureText(sql, {});
    QSqlQuery query = preparedQuery(sql);
    const QList<qint64> &keys = GetParam().keys;
    LogCapture log;
    try {
        if (keys.isEmpty())
            SqliteRow(query, {});
        else
            SqliteRow(query, {keys.at(0), keys.at(1)});
        ADD_FAILURE() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_EQ(exception.message(), expected);
    }
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

INSTANTIATE_TEST_SUITE_P(KeyCounts, SqliteRowKeyCountTest,
                         testing::Values(SqliteRowKeyCountCase{"None", {}}, SqliteRowKeyCountCase{"Two", {1, 2}}),
                         rowName<SqliteRowKeyCountCase>);

struct InterruptedFindCase
{
    const char *name;
    const char *sql;
    QList<qint64> keys;
    const char *location;
    std::function<bool(StorageImpl &)> findsTheRow;
};

class InterruptedFindTest : public SqliteRowTest, public testing::WithParamInterface<InterruptedFindCase>
{
};

TEST_P(InterruptedFindTest, AFailedStepRaisesTheDriversTextAndTheNextFindWorks)
{
    addUsers({1});
    addRooms({1});
    storage().userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(1, 1, {}));
    finishTurn();
    const InterruptedFindCase &row = GetParam();
    {
        const ScanInterrupter interrupter(databasePath(), 1, 1);
        const QString expected = driverFailureText(row.sql, row.keys);
        ASSERT_TRUE(expected.contains("interrupted")) << expected.toStdString();
        LogCapture log;
        try {
            row.findsTheRow(storage());
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_EQ(exception.message(), expected);
            EXPECT_TRUE(exception.location().startsWith(row.location)) << exception.location().toStdString();
        }
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    EXPECT_TRUE(row.findsTheRow(storage()));
}

INSTANTIATE_TEST_SUITE_P(
    Finds, InterruptedFindTest,
    testing::Values(InterruptedFindCase{"Room", "SELECT * FROM ROOM WHERE ROOM_ID = ?", {1},
                                        "storage_impl::RoomDaoImpl::findRoomByRoomId:",
                                        [](StorageImpl &s) { return !s.roomDao()->findRoomByRoomId(1).isNull(); }},
                    InterruptedFindCase{"Relation",
                                        "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?",
                                        {1, 1},
                                        "storage_impl::UserToRoomRelationDaoImpl::"
                                        "findUserToRoomRelationByUserIdAndRoomId:",
                                        [](StorageImpl &s) {
                                            return !s.userToRoomRelationDao()
                                                        ->findUserToRoomRelationByUserIdAndRoomId(1, 1)
                                                        .isNull();
                                        }}),
    rowName<InterruptedFindCase>);

} // namespace
