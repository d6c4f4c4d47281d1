/*
 * Holds SqliteRow, which takes a prepared query and its values, runs it and offers the resulting
 * row, against Qt's own driver running the same SQL. The driver goes first and supplies the
 * expected value, stored bytes or error text; then SqliteRow, or a DAO call, uses the same
 * connection and has to match. Probe tables are created by the sqlite3 program as a second
 * process. The last group makes DAO calls fail by an interrupt or a constraint and checks that the
 * same kind of call works afterwards.
 */
#include "storage_impl/SqliteRow.h"

#include "LogCapture.h"
#include "RowName.h"
#include "ScanInterrupter.h"
#include "SqliteStatementTrace.h"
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

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

using storage_impl::SqliteRow;

class SqliteRowTest : public StorageFixture
{
protected:
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // A forward-only query prepared on the storage's own connection, as the pool prepares its statements.
    QSqlQuery preparedQuery(const QString &sql)
    {
        // The storage registers the connection that the next line looks up, so it has to exist
        // first.
        storage();
        // The false keeps Qt from opening the connection itself if it is closed.
        QSqlQuery query(QSqlDatabase::database(databasePath(), false));
        query.setForwardOnly(true);
        // An ASSERT would return without a value and not compile here, so a failed prepare is
        // reported and the query is returned all the same.
        EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        return query;
    }

    // What the storage raises when Qt's driver runs the statement with these values.
    QString driverFailureText(const QString &sql, const QVariantList &values)
    {
        // Local to this call, so the failed statement is gone when the caller runs its own.
        // Passing fewer values than placeholders is a valid use: exec() then fails on the count,
        // and that text is returned.
        QSqlQuery query = preparedQuery(sql);
        for (int position = 0; position < values.size(); ++position)
            query.bindValue(position, values.at(position));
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
    // Without a declared type the column keeps the literal as it is; a TEXT column would turn 2.5
    // into text. The first row gets rowid 1, the key both queries bind below.
    cli().run(QStringLiteral("CREATE TABLE PROBE (V); INSERT INTO PROBE VALUES (%1);").arg(GetParam().literal));
    const QString sql = QStringLiteral("SELECT V FROM PROBE WHERE rowid = ?");
    QSqlQuery driverQuery = preparedQuery(sql);
    driverQuery.bindValue(0, qlonglong(1));
    ASSERT_TRUE(driverQuery.exec() && driverQuery.next());
    const QVariant expected = driverQuery.value(0);
    // The expected value is already held in its own QVariant, so the driver's statement can be
    // reset before SqliteRow runs the same SQL.
    driverQuery.finish();

    QSqlQuery query = preparedQuery(sql);
    const SqliteRow row(query, {1});
    ASSERT_TRUE(row.isValid());
    const QVariant actual = row.value(0);
    // The type is compared by itself because QVariant equality converts between number types: an
    // int 5 equals a long long 5.
    EXPECT_EQ(actual.metaType(), expected.metaType()) << actual.metaType().name();
    EXPECT_EQ(actual.isNull(), expected.isNull());
    EXPECT_EQ(actual, expected) << actual.toString().toStdString() << " != " << expected.toString().toStdString();
}

// The smallest integer would not survive a 32-bit read. Empty text, empty blob and NULL all have
// length zero, so the length cannot tell them apart and the storage class has to.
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

struct SqliteRowBindCase
{
    const char *name;
    QVariant value;
};

class SqliteRowBindTest : public SqliteRowTest, public testing::WithParamInterface<SqliteRowBindCase>
{
};

TEST_P(SqliteRowBindTest, StoresAValueAsTheDriverBindsIt)
{
    storage();
    cli().run("CREATE TABLE PROBE (V)");
    const QString sql = QStringLiteral("INSERT INTO PROBE VALUES (?)");
    QSqlQuery driverQuery = preparedQuery(sql);
    driverQuery.bindValue(0, GetParam().value);
    ASSERT_TRUE(driverQuery.exec()) << driverQuery.lastError().text().toStdString();
    QSqlQuery query = preparedQuery(sql);
    {
        // An INSERT gives no row, so the object is invalid although the statement ran. The block
        // ends its life before the other process reads the table.
        const SqliteRow row(query, {GetParam().value});
        EXPECT_FALSE(row.isValid());
    }
    // The driver's row was inserted first and has the lower rowid, so it is at index 0 and
    // SqliteRow's at index 1. typeof() is needed because hex() shows NULL, empty text and an empty
    // blob alike as an empty string.
    const QStringList stored = cli().run("SELECT typeof(V) || ' ' || hex(V) FROM PROBE ORDER BY rowid").split('\n');
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1), stored.at(0));
}

// The smallest integer is written as a subtraction because 9223372036854775808 does not fit a long
// long before the minus sign is applied. Null and empty values are separate cases, since they may
// end up as different storage classes.
INSTANTIATE_TEST_SUITE_P(
    Types, SqliteRowBindTest,
    testing::Values(SqliteRowBindCase{"SmallestInteger", QVariant(qlonglong(-9223372036854775807LL - 1))},
                    SqliteRowBindCase{"Int", QVariant(-7)},
                    SqliteRowBindCase{"Text", QVariant(QStringLiteral("Caf\u00e9 \u2615 \U0001F600"))},
                    // A lone surrogate, which the UTF-16 binding turns into bytes of its own.
                    SqliteRowBindCase{"LoneSurrogate", QVariant(QString(QChar(0xD800)) + QLatin1Char('a'))},
                    SqliteRowBindCase{"EmptyText", QVariant(QStringLiteral(""))},
                    SqliteRowBindCase{"NullText", QVariant(QString())},
                    SqliteRowBindCase{"Bytes", QVariant(QByteArray("\x00\xff", 2))},
                    SqliteRowBindCase{"EmptyBytes", QVariant(QByteArray(""))},
                    SqliteRowBindCase{"NullBytes", QVariant(QByteArray())}),
    rowName<SqliteRowBindCase>);

TEST_F(SqliteRowTest, AValueOfAnotherTypeIsRefusedAndTheStatementStaysUsable)
{
    QSqlQuery query = preparedQuery(QStringLiteral("SELECT ? IS NULL, ?"));
    {
        LogCapture log;
        // The refused 2.5 stands behind a value that can be bound, so the call fails with part of
        // its list in order.
        EXPECT_THROW(SqliteRow(query, {QVariant(qlonglong(5)), QVariant(2.5)}), StorageException);
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
        EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, "Cannot bind a value of type double"))
            << log.texts().join('\n').toStdString();
    }
    // Runs the very query that was refused. The null text makes "? IS NULL" give 1, where a 5 left
    // over from the refused call would give 0, and the second column has to return the new 3.
    const SqliteRow row(query, {QVariant(QString()), QVariant(qlonglong(3))});
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.value(0), QVariant(qlonglong(1)));
    EXPECT_EQ(row.value(1), QVariant(qlonglong(3)));
}

TEST_F(SqliteRowTest, AValueSqliteRefusesRaisesTheDriversBindFailure)
{
    storage();
    cli().run("CREATE TABLE PROBE (V)");
    const QString sql = QStringLiteral("INSERT INTO PROBE VALUES (?)");
    QSqlQuery driverQuery = preparedQuery(sql);
    QSqlQuery query = preparedQuery(sql);
    // Statements are prepared first: the limit bounds their text as well.
    sqlite3 *handle = SqliteStatementTrace::handle(databasePath());
    // Sets the limit to 8 bytes and returns the old one, which is put back below. It belongs to
    // the connection and so holds for both queries: the 16 bytes are refused, the 5 bytes of
    // "short" pass.
    const int lengthLimit = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 8);
    const QVariant tooLong(QByteArray(16, 'x'));
    driverQuery.bindValue(0, tooLong);
    EXPECT_FALSE(driverQuery.exec());
    const QString expected = storage_impl::sqlErrorToString(driverQuery.lastError());
    // Makes sure the expected text is that of a failed bind and not of some other error, which
    // would make the comparison below pointless.
    ASSERT_TRUE(expected.contains("Unable to bind parameters")) << expected.toStdString();
    {
        LogCapture log;
        try {
            SqliteRow(query, {tooLong});
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_EQ(exception.message(), expected);
        }
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    { const SqliteRow row(query, {QVariant(QByteArray("short"))}); }
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, lengthLimit);
    // "short" in hex. Of the three runs the two with 16 bytes must have stored nothing.
    EXPECT_EQ(cli().run("SELECT hex(V) FROM PROBE"), "73686F7274");
}

TEST_F(SqliteRowTest, FindsLeaveTheStatementResetAndUnlocked)
{
    storage().roomDao()->insertRoom(testRoom(1));
    finishTurn();
    RoomDao *dao = storage().roomDao();
    // Room 1 exists and room 2 does not. The order 1, 2, 1, 1, 2 puts a find after a hit and after
    // a miss, with the same key and with another, so a statement keeping its old row or key would
    // give a wrong answer.
    for (const qint64 roomId : {1, 2, 1, 1, 2})
        EXPECT_EQ(dao->findRoomByRoomId(roomId), roomId == 1 ? testRoom(1) : Room()) << roomId;
    // A statement left on its row would hold the read lock and make this write fail as locked.
    cli().run("UPDATE ROOM SET ROOM_NAME = 'Renamed' WHERE ROOM_ID = 1");
    EXPECT_EQ(dao->findRoomByRoomId(1).roomName(), "Renamed");
}

struct SqliteRowKeyCountCase
{
    const char *name;
    QVariantList values;
};

class SqliteRowKeyCountTest : public SqliteRowTest, public testing::WithParamInterface<SqliteRowKeyCountCase>
{
};

TEST_P(SqliteRowKeyCountTest, OtherThanOneKeyPerPlaceholderRaisesTheDriversMismatch)
{
    const QString sql = QStringLiteral("SELECT * FROM ROOM WHERE ROOM_ID = ?");
    // The driver is given no value for the one placeholder. Its mismatch text is the expectation
    // for too few keys and for too many alike.
    const QString expected = driverFailureText(sql, {});
    QSqlQuery query = preparedQuery(sql);
    const QVariantList &values = GetParam().values;
    LogCapture log;
    try {
        // The length of a braced list is fixed in the source, so each key count needs a call of
        // its own.
        if (values.isEmpty())
            SqliteRow(query, {});
        else
            SqliteRow(query, {values.at(0), values.at(1)});
        ADD_FAILURE() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_EQ(exception.message(), expected);
    }
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

INSTANTIATE_TEST_SUITE_P(KeyCounts, SqliteRowKeyCountTest,
                         testing::Values(SqliteRowKeyCountCase{"None", {}},
                                         SqliteRowKeyCountCase{"Two", {qlonglong(1), qlonglong(2)}}),
                         rowName<SqliteRowKeyCountCase>);

// One way to make a DAO call fail. The driver runs sql with values to get the expected text, so
// they have to cause the same failure as the statement behind run.
struct FailedRunCase
{
    const char *name;
    // Stops the statement from its first virtual-machine step, as an I/O error would.
    bool interrupted;
    const char *sql;
    QVariantList values;
    // Compared as a prefix: it names the method and ends at the colon, and what follows is left
    // open.
    const char *location;
    std::function<void(StorageImpl &)> run;
    // What the same kind of call gives once the cause is gone.
    std::function<bool(StorageImpl &)> runsAfterwards;
};

class FailedRunTest : public SqliteRowTest, public testing::WithParamInterface<FailedRunCase>
{
};

TEST_P(FailedRunTest, RaisesTheDriversTextAndTheStatementRunsAgain)
{
    // Users and rooms come before the relation that refers to them. Ids 1 and 2 exist from here
    // on, and the cases rely on 3 and 9 being free.
    addUsers({1, 2});
    addRooms({1, 2});
    storage().userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(1, 1, {}));
    finishTurn();
    const FailedRunCase &row = GetParam();
    {
        // Stays null for the constraint cases. The block ends its life, and with it the progress
        // handler, before runsAfterwards is called.
        std::unique_ptr<ScanInterrupter> interrupter;
        if (row.interrupted)
            interrupter = std::make_unique<ScanInterrupter>(databasePath(), 1, 1);
        // The same failure has to happen twice, first for the driver and then for the DAO. The
        // interrupter keeps interrupting after its first hit, and a refused insert stores nothing,
        // so the second run meets the same state.
        const QString expected = driverFailureText(row.sql, row.values);
        // Confirms that the statement failed while running, not at a count mismatch or a bind.
        ASSERT_TRUE(expected.startsWith("Connection error; Unable to fetch row; ")) << expected.toStdString();
        LogCapture log;
        try {
            row.run(storage());
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_EQ(exception.message(), expected);
            EXPECT_TRUE(exception.location().startsWith(row.location)) << exception.location().toStdString();
        }
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    // Outside the block, so an interrupt no longer applies; the constraint cases succeed because
    // they use other keys.
    EXPECT_TRUE(row.runsAfterwards(storage()));
}

// Run by the driver to obtain the expected error. The values of the case follow this column order:
// id, type, name, properties, created, modified.
constexpr char kFailedRunRoomInsert[] =
    "INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
    "VALUES (?, ?, ?, ?, ?, ?)";
// Takes user id, room id and properties in this order; the case binds user 9, who does not exist.
constexpr char kFailedRunRelationInsert[] =
    "INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)";

// The first two cases interrupt a find, the other two break a constraint: room 1 is already there,
// and user 9 is not among the added users 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Runs, FailedRunTest,
    testing::Values(
        FailedRunCase{"InterruptedRoomFind", true, "SELECT * FROM ROOM WHERE ROOM_ID = ?", {qlonglong(1)},
                      "storage_impl::RoomDaoImpl::findRoomByRoomId:",
                      [](StorageImpl &s) { s.roomDao()->findRoomByRoomId(1); },
                      [](StorageImpl &s) { return !s.roomDao()->findRoomByRoomId(1).isNull(); }},
        FailedRunCase{"InterruptedRelationFind", true,
                      "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?",
                      {qlonglong(1), qlonglong(1)},
                      "storage_impl::UserToRoomRelationDaoImpl::findUserToRoomRelationByUserIdAndRoomId:",
                      [](StorageImpl &s) { s.userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(1, 1); },
                      [](StorageImpl &s) {
                          // The setup stored the relation of user 1 and room 1, so a find that
                          // runs to its end cannot give null.
                          return !s.userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(1, 1).isNull();
                      }},
        FailedRunCase{"TakenRoomId", false, kFailedRunRoomInsert,
                      {qlonglong(1), 0, QStringLiteral("Again"), QByteArray(), qlonglong(1), qlonglong(1)},
                      "storage_impl::RoomDaoImpl::insertRoom:",
                      [](StorageImpl &s) { s.roomDao()->insertRoom(Room(1, RoomType::Private, "Again", {}, 1, 1)); },
                      [](StorageImpl &s) {
                          // Id 3 is free, so the insert that failed for id 1 goes through, and the
                          // find proves that the row arrived.
                          s.roomDao()->insertRoom(Room(3, RoomType::Private, "New", {}, 1, 1));
                          return s.roomDao()->findRoomByRoomId(3).roomName() == "New";
                      }},
        FailedRunCase{"RelationOfAMissingUser", false, kFailedRunRelationInsert,
                      {qlonglong(9), qlonglong(1), UserToRoomRelationProperties().toByteArray()},
                      "storage_impl::UserToRoomRelationDaoImpl::insertUserToRoomRelation:",
                      [](StorageImpl &s) {
                          s.userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(9, 1, {}));
                      },
                      [](StorageImpl &s) {
                          // User 2 and room 1 both exist and have no relation yet, so neither a
                          // missing parent nor a duplicate gets in the way.
                          s.userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(2, 1, {}));
                          return !s.userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(2, 1).isNull();
                      }}),
    rowName<FailedRunCase>);

} // namespace
