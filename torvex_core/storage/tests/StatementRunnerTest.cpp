/*
 * Checks the statement runner's binding, reading and error reporting against Qt's SQLite driver
 * and the sqlite3 command line. A test opens the storage first, then prepares the same SQL twice
 * on that one connection, as a QSqlQuery and as a raw SQLite statement, and compares what both
 * give. The command line works on the same database file from outside, creating probe tables and
 * showing type and bytes as stored. For failures, the driver is made to fail first, and its text
 * is what the runner's exception and log line must repeat. The later tests go through the DAOs, to
 * show that a statement is usable again after a find or a failed run.
 */
#include "storage_impl/StatementRunner.h"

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
#include <limits>
#include <memory>
#include <variant>

namespace {

using storage_impl::SqlStatement;
using storage_impl::StatementRunner;

using NativeStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Supplies both sides of the comparisons. The driver query and the native statement share one
// connection, so limits, interrupts and locks act on both alike, while cli() goes to the same file
// separately and sees committed data.
class StatementRunnerTest : public StorageFixture
{
protected:
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // A forward-only query of Qt's driver on the storage's own connection: what the runner is held to.
    QSqlQuery preparedQuery(const QString &sql)
    {
        // Called for its effect: the storage's connection must exist before it is looked up by
        // name on the next line.
        storage();
        // The connection is registered under the database path. Passing false keeps Qt from
        // opening it here, so the lookup relies on the storage having done so.
        QSqlQuery query(QSqlDatabase::database(databasePath(), false));
        query.setForwardOnly(true);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // has to return the query.
        EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        return query;
    }

    // A statement prepared on the same connection's SQLite handle, as the pool prepares its statements.
    NativeStatement nativeStatement(const QString &sql)
    {
        storage();
        sqlite3 *handle = SqliteStatementTrace::handle(databasePath());
        sqlite3_stmt *statement = nullptr;
        // The length -1 makes SQLite read up to the terminating zero. The temporary UTF-8 array
        // lives until the call is over, which is enough, as SQLite keeps its own copy of the SQL.
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(handle);
        // The returned pointer owns the statement and finalizes it at the end of the caller's
        // scope. The tests wrap the raw pointer in several SqlStatement objects one after another,
        // so the owner has to outlive them.
        return NativeStatement(statement, &sqlite3_finalize);
    }

    // What the storage raises when Qt's driver runs the statement with these values.
    QString driverFailureText(const QString &sql, const QVariantList &values)
    {
        // Gets the expected text by letting the driver really fail, so the tests hold no copy of
        // SQLite's or Qt's wording. The cause, such as an interrupter or a taken key, must be in
        // place before the call.
        QSqlQuery query = preparedQuery(sql);
        // Positions count from 0. An empty list leaves the placeholders unbound, which is how the
        // key count test provokes the parameter mismatch.
        for (int position = 0; position < values.size(); ++position)
            query.bindValue(position, values.at(position));
        // If the statement succeeded, lastError() would describe no failure and the comparison
        // built on it would mean nothing.
        EXPECT_FALSE(query.exec());
        return storage_impl::sqlErrorToString(query.lastError());
    }
};

// How a DAO reads a column of its own: an integer, a text or bytes.
enum class NativeColumnReader { Integer, Text, Bytes };

struct NativeReadCase
{
    // Handed to GoogleTest through rowName. Parameter names must be unique within a suite and
    // consist of letters, digits and underscores.
    const char *name;
    // An SQL literal, stored in a column without type affinity.
    const char *literal;
    // May disagree with the literal's storage class on purpose: FloatAsInteger stores 2.5 and
    // reads it as an integer.
    NativeColumnReader reader;
};

class NativeReadTest : public StatementRunnerTest, public testing::WithParamInterface<NativeReadCase>
{
};

// Reads one stored value through the driver, converts it with QVariant to the reader's type, and
// expects the runner's typed read to give the same. For 2.5 read as an integer that is 3, where
// SQLite's own conversion would give 2; for '12abc' it is 0, not 12.
TEST_P(NativeReadTest, ReadsAValueOfEachStorageClassAsTheDriverDoes)
{
    storage();
    cli().run(QStringLiteral("CREATE TABLE PROBE (V); INSERT INTO PROBE VALUES (%1);").arg(GetParam().literal));
    // The first row of a new table gets rowid 1, the value bound on both sides. The placeholder
    // makes the read pass through bind() as well.
    const QString sql = QStringLiteral("SELECT V FROM PROBE WHERE rowid = ?");
    QSqlQuery driverQuery = preparedQuery(sql);
    driverQuery.bindValue(0, qlonglong(1));
    ASSERT_TRUE(driverQuery.exec() && driverQuery.next());
    const QVariant driverValue = driverQuery.value(0);
    // Resets the driver's statement, so that it no longer stands on its row while the native
    // statement runs on the same connection.
    driverQuery.finish();

    // Copied out of the parameter so that the row reader below can capture it by value.
    const NativeColumnReader reader = GetParam().reader;
    QVariant expected;
    switch (reader) {
    case NativeColumnReader::Integer:
        expected = driverValue.toLongLong();
        break;
    case NativeColumnReader::Text:
        expected = driverValue.toString();
        break;
    case NativeColumnReader::Bytes:
        expected = driverValue.toByteArray();
        break;
    }
    const NativeStatement statement = nativeStatement(sql);
    // The binding belongs to the SQLite statement and not to the temporary wrapper, so findOne()
    // below finds it through a second wrapper.
    StatementRunner::bind(SqlStatement(statement.get()), qint64(1));
    const QVariant actual =
        StatementRunner::findOne<QVariant>(SqlStatement(statement.get()), [reader](const SqlStatement &row) {
            switch (reader) {
            case NativeColumnReader::Integer:
                return QVariant(qlonglong(row.int64(0)));
            case NativeColumnReader::Text:
                return QVariant(row.text(0));
            case NativeColumnReader::Bytes:
                return QVariant(row.bytes(0));
            }
            // The switch handles the three enumerators; this return covers the path after it,
            // which the compiler still considers possible.
            return QVariant();
        });
    // QVariant compares numbers of different types by value, so the type needs a check of its own.
    // It is fatal because the comparisons below presume equal types.
    ASSERT_EQ(actual.metaType(), expected.metaType()) << actual.metaType().name();
    EXPECT_EQ(actual, expected) << actual.toString().toStdString() << " != " << expected.toString().toStdString();
    // A null text or byte array equals an empty one, and only NULL may read as null.
    EXPECT_EQ(actual.toString().isNull(), expected.toString().isNull());
    EXPECT_EQ(actual.toByteArray().isNull(), expected.toByteArray().isNull());
}

// The bytes 41 C3 28 FF are an A, a lead byte without its continuation, an opening parenthesis and
// a byte that UTF-8 does not use. The same four bytes appear as a blob and as a text, since the
// conversion to the reader's type starts from a different storage class in each.
INSTANTIATE_TEST_SUITE_P(
    StorageClasses, NativeReadTest,
    testing::Values(NativeReadCase{"SmallestInteger", "-9223372036854775808", NativeColumnReader::Integer},
                    NativeReadCase{"Float", "2.5", NativeColumnReader::Text},
                    // Values of another storage class than the reader's: SQLite would truncate the REAL where Qt
                    // rounds it, take the digits before the letters, and decode the bytes its own way.
                    NativeReadCase{"FloatAsInteger", "2.5", NativeColumnReader::Integer},
                    NativeReadCase{"LargeFloatAsText", "1e20", NativeColumnReader::Text},
                    NativeReadCase{"TextAsInteger", "'12abc'", NativeColumnReader::Integer},
                    NativeReadCase{"InvalidUtf8BlobAsText", "X'41C328FF'", NativeColumnReader::Text},
                    NativeReadCase{"InvalidUtf8TextAsBytes", "CAST(X'41C328FF' AS TEXT)", NativeColumnReader::Bytes},
                    NativeReadCase{"FloatAsBytes", "0.1", NativeColumnReader::Bytes},
                    NativeReadCase{"Text", "'Lobby'", NativeColumnReader::Text},
                    NativeReadCase{"NonAsciiText", "'Caf\xc3\xa9 \xe2\x98\x95 \xf0\x9f\x98\x80'",
                                   NativeColumnReader::Text},
                    NativeReadCase{"InvalidUtf8Text", "CAST(X'41C328FF' AS TEXT)", NativeColumnReader::Text},
                    // An overlong zero, a surrogate and a code point past U+10FFFF, which decoders treat apart.
                    NativeReadCase{"MalformedUtf8Text", "CAST(X'C080EDA080F4908080' AS TEXT)",
                                   NativeColumnReader::Text},
                    NativeReadCase{"EmptyText", "''", NativeColumnReader::Text},
                    NativeReadCase{"Blob", "X'00FF10'", NativeColumnReader::Bytes},
                    NativeReadCase{"EmptyBlob", "X''", NativeColumnReader::Bytes},
                    NativeReadCase{"Null", "NULL", NativeColumnReader::Text},
                    NativeReadCase{"NullAsInteger", "NULL", NativeColumnReader::Integer},
                    NativeReadCase{"NullAsBytes", "NULL", NativeColumnReader::Bytes}),
    rowName<NativeReadCase>);

using NativeBindValue = std::variant<int, qint64, QString, QByteArray>;

struct NativeBindCase
{
    const char *name;
    // The variant has the four types that bind() accepts, so std::visit compiles for whichever one
    // a row holds.
    NativeBindValue value;
};

class NativeBindTest : public StatementRunnerTest, public testing::WithParamInterface<NativeBindCase>
{
};

// Inserts the value twice, through the driver as the first row and through the runner as the
// second, then compares type and bytes as the command line sees them. Neither side's reading code
// takes part, so a binding error cannot be hidden by a matching read error.
TEST_P(NativeBindTest, StoresAValueAsTheDriverBindsIt)
{
    storage();
    cli().run("CREATE TABLE PROBE (V)");
    const QString sql = QStringLiteral("INSERT INTO PROBE VALUES (?)");
    QSqlQuery driverQuery = preparedQuery(sql);
    // The value is wrapped under its own type, so the driver gets a qint64 or a QByteArray and not
    // something converted beforehand.
    driverQuery.bindValue(0,
                          std::visit([](const auto &value) { return QVariant::fromValue(value); }, GetParam().value));
    ASSERT_TRUE(driverQuery.exec()) << driverQuery.lastError().text().toStdString();
    const NativeStatement statement = nativeStatement(sql);
    std::visit([&statement](const auto &value) { StatementRunner::bind(SqlStatement(statement.get()), value); },
               GetParam().value);
    StatementRunner::exec(SqlStatement(statement.get()));
    // hex() keeps line breaks and invalid UTF-8 out of the output, so splitting at line ends gives
    // one entry per row. The number -7 shows as "integer 2D37", the hex of its digits, and NULL as
    // "null " with nothing after the space.
    const QStringList stored = cli().run("SELECT typeof(V) || ' ' || hex(V) FROM PROBE ORDER BY rowid").split('\n');
    // Fatal, because the next line indexes both entries.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1), stored.at(0));
}

// The smallest integer is written as a subtraction because 9223372036854775808 does not fit a
// signed 64-bit literal before the minus is applied. Empty and null values stand side by side, as
// they may be stored as different types.
INSTANTIATE_TEST_SUITE_P(
    Types, NativeBindTest,
    testing::Values(NativeBindCase{"SmallestInteger", qint64(-9223372036854775807LL - 1)},
                    NativeBindCase{"Int", -7},
                    NativeBindCase{"Text", QStringLiteral("Caf\u00e9 \u2615 \U0001F600")},
                    // A lone surrogate, which the UTF-16 binding turns into bytes of its own.
                    NativeBindCase{"LoneSurrogate", QString(QChar(0xD800)) + QLatin1Char('a')},
                    NativeBindCase{"EmptyText", QStringLiteral("")}, NativeBindCase{"NullText", QString()},
                    NativeBindCase{"Bytes", QByteArray("\x00\xff", 2)}, NativeBindCase{"EmptyBytes", QByteArray("")},
                    NativeBindCase{"NullBytes", QByteArray()}),
    rowName<NativeBindCase>);

// What the runner binds, or nothing where only the sqlite3 CLI can store the value.
using StoredKindValue = std::variant<std::monostate, int, qint64, double, QString, QByteArray>;

struct StoredKindRow
{
    const char *name;
    // Holding std::monostate leaves out the runner's insert, so the table then has the command
    // line's row alone.
    StoredKindValue bound;
    // The same value as the sqlite3 CLI writes it.
    QString literal;
    // The CLI's view of the stored value: its type and its bytes, or its literal for a number.
    QString stored;
    // The runner's read of either row.
    QVariant read;
};

class StoredKindTest : public StatementRunnerTest, public testing::WithParamInterface<StoredKindRow>
{
};

// Stores the value as row 1 through the command line and, where possible, as row 2 through the
// runner. The command line then confirms the stored form of both, and the runner reads both back
// in five ways.
TEST_P(StoredKindTest, TheRunnerAndTheCliStoreTheSameValueAndTheRunnerReadsItBack)
{
    const StoredKindRow &row = GetParam();
    storage();
    cli().run("CREATE TABLE KINDS (ID INTEGER PRIMARY KEY, V); INSERT INTO KINDS VALUES (1, " + row.literal + ");");
    const bool runnerBinds = !std::holds_alternative<std::monostate>(row.bound);
    if (runnerBinds) {
        // The insert statement lives in this block, so it is finalized before the command line
        // looks at the table.
        const NativeStatement insert = nativeStatement(QStringLiteral("INSERT INTO KINDS VALUES (2, ?)"));
        const SqlStatement statement(insert.get());
        std::visit(
            [&statement](const auto &value) {
                using Value = std::decay_t<decltype(value)>;
                // The runner binds no REAL of its own; the copy of a row of the previous schema does.
                if constexpr (std::is_same_v<Value, double>)
                    statement.bindValue(0, value);
                else if constexpr (!std::is_same_v<Value, std::monostate>)
                    StatementRunner::bind(statement, value);
            },
            row.bound);
        StatementRunner::exec(statement);
    }

    // Numbers go through quote() and appear as literals, such as "real -2.75", while the rest
    // appears as hex. The type in front tells an empty text from an empty blob or NULL, whose hex
    // is empty too.
    const QString view = cli().run("SELECT typeof(V) || ' ' || CASE WHEN typeof(V) IN ('integer', 'real') THEN quote(V) "
                                   "ELSE hex(V) END FROM KINDS ORDER BY ID");
    // The output is cut to 200 characters because the large blob's hex alone takes 2097152 of
    // them.
    EXPECT_EQ(view, runnerBinds ? row.stored + '\n' + row.stored : row.stored) << view.left(200).toStdString();

    const NativeStatement select = nativeStatement(QStringLiteral("SELECT V FROM KINDS ORDER BY ID"));
    // The entries are the untyped value, the integer, the text, the bytes and the byte view, in
    // the order in which the checks below index them.
    const QList<QVariantList> reads =
        StatementRunner::selectList<QVariantList>(SqlStatement(select.get()), [](const SqlStatement &stored) {
            // The view lives only until the next step: its bytes are copied here.
            const QByteArray view = stored.bytesView(0);
            return QVariantList{stored.value(0), stored.int64(0), stored.text(0), stored.bytes(0),
                                QByteArray(view.constData(), view.size())};
        });
    ASSERT_EQ(reads.size(), runnerBinds ? 2 : 1);
    // The expected conversions start from the row's QVariant. For -2.75 they are the integer -3,
    // the text "-2.75" and the bytes of that text.
    for (const QVariantList &typed : reads) {
        // Stored integers have to come back as qlonglong, even where an int was bound.
        ASSERT_EQ(typed.at(0).metaType(), row.read.metaType()) << typed.at(0).metaType().name();
        EXPECT_EQ(typed.at(0), row.read);
        // Each typed read is the driver's value converted as QVariant converts it, null for NULL.
        EXPECT_EQ(typed.at(1).toLongLong(), row.read.toLongLong());
        EXPECT_EQ(typed.at(2).toString(), row.read.toString());
        EXPECT_EQ(typed.at(2).toString().isNull(), row.read.toString().isNull());
        EXPECT_EQ(typed.at(3).toByteArray(), row.read.toByteArray());
        EXPECT_EQ(typed.at(3).toByteArray().isNull(), row.read.toByteArray().isNull());
        EXPECT_EQ(typed.at(4).toByteArray(), row.read.toByteArray());
    }
}

// 1 << 20 is 1048576 bytes, the size passed to zeroblob() in the matching literal. There hex()
// gives two zeros per byte and replace() turns each pair into one Z, so both sides have the same
// length.
const QByteArray kLargeBlob(1 << 20, 'Z');

// The stored texts can be traced by hand: 436166 is "Caf", C3A9 the accented e, 20 the space and
// F09F9880 the emoji. The trailing space in "null " and "text " is the separator before an empty
// hex string and has to stay.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredKindTest,
    testing::Values(
        StoredKindRow{"NullText", QString(), "NULL", "null ", QVariant()},
        StoredKindRow{"NullBytes", QByteArray(), "NULL", "null ", QVariant()},
        StoredKindRow{"SmallestInt", std::numeric_limits<int>::min(), "-2147483648", "integer -2147483648",
                      qlonglong(std::numeric_limits<int>::min())},
        StoredKindRow{"LargestInt", std::numeric_limits<int>::max(), "2147483647", "integer 2147483647",
                      qlonglong(std::numeric_limits<int>::max())},
        StoredKindRow{"SmallestInt64", std::numeric_limits<qint64>::min(), "-9223372036854775808",
                      "integer -9223372036854775808", qlonglong(std::numeric_limits<qint64>::min())},
        StoredKindRow{"LargestInt64", std::numeric_limits<qint64>::max(), "9223372036854775807",
                      "integer 9223372036854775807", qlonglong(std::numeric_limits<qint64>::max())},
        StoredKindRow{"Real", -2.75, "-2.75", "real -2.75", QVariant(-2.75)},
        StoredKindRow{"EmptyText", QStringLiteral(""), "''", "text ", QVariant(QStringLiteral(""))},
        StoredKindRow{"Text", QStringLiteral("Caf\u00e9 \U0001F600"), "'Caf\u00e9 \U0001F600'",
                      "text 436166C3A920F09F9880", QVariant(QStringLiteral("Caf\u00e9 \U0001F600"))},
        // SQLite decodes each broken sequence into one replacement character.
        StoredKindRow{"InvalidUtf8Text", std::monostate(), "CAST(X'41C328FF' AS TEXT)", "text 41C328FF",
                      QVariant(QStringLiteral("A\uFFFD(\uFFFD"))},
        // An empty blob reads as a null array, as through the driver.
        StoredKindRow{"EmptyBlob", QByteArray(""), "X''", "blob ", QVariant(QByteArray())},
        StoredKindRow{"Blob", QByteArray("\x00\xff\x10", 3), "X'00FF10'", "blob 00FF10",
                      QVariant(QByteArray("\x00\xff\x10", 3))},
        StoredKindRow{"LargeBlob", kLargeBlob,
                      "CAST(replace(hex(zeroblob(1048576)), '00', 'Z') AS BLOB)",
                      "blob " + QString::fromLatin1(kLargeBlob.toHex().toUpper()), QVariant(kLargeBlob)}),
    rowName<StoredKindRow>);

// Inside a requires expression an unusable call makes the constant false instead of stopping the
// build. This sees bind()'s declaration only, so a type has to be refused there; a check within
// the function body would still count as bindable here.
template <typename Value>
constexpr bool kBindsNatively = requires(SqlStatement statement, const Value &value) {
    StatementRunner::bind(statement, value);
};

// A value of another type would convert silently into one that binds; it is refused when the DAO is built.
static_assert(kBindsNatively<int> && kBindsNatively<qint64> && kBindsNatively<QString> && kBindsNatively<QByteArray>);
// These types convert implicitly to an accepted one, for example bool to int, so the result would
// be true if bind() let conversions through.
static_assert(!kBindsNatively<double> && !kBindsNatively<bool> && !kBindsNatively<const char *>
              && !kBindsNatively<QVariant>);

TEST_F(StatementRunnerTest, AValueOfAnotherTypeIsRefusedWhenBuiltAndANullTextBindsNull)
{
    const NativeStatement statement = nativeStatement(QStringLiteral("SELECT ? IS NULL, ?"));
    StatementRunner::bind(SqlStatement(statement.get()), QString(), qint64(3));
    const auto readPair = [](const SqlStatement &row) { return QList<qint64>{row.int64(0), row.int64(1)}; };
    // The first column is 1 only if the null QString arrived as NULL; an empty text would give 0.
    // The second shows that the following value went to its own placeholder.
    EXPECT_EQ(StatementRunner::findOne<QList<qint64>>(SqlStatement(statement.get()), readPair), QList<qint64>({1, 3}));
}

// Makes SQLite refuse a value by lowering the connection's length limit, compares the runner's
// exception with the driver's text, and then uses the same statement again with a value that fits.
TEST_F(StatementRunnerTest, AValueSqliteRefusesRaisesTheDriversBindFailureFromTheCallersPlace)
{
    storage();
    cli().run("CREATE TABLE PROBE (V)");
    const QString sql = QStringLiteral("INSERT INTO PROBE VALUES (?)");
    QSqlQuery driverQuery = preparedQuery(sql);
    const NativeStatement statement = nativeStatement(sql);
    // Statements are prepared first: the limit bounds their text as well.
    sqlite3 *handle = SqliteStatementTrace::handle(databasePath());
    // The call returns the previous limit, kept for the end of the test. With 8 bytes allowed, the
    // 16-byte value is refused, while "short" passes: its record takes 7 bytes, two of header and
    // five of data.
    const int lengthLimit = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 8);
    const QByteArray tooLong(16, 'x');
    driverQuery.bindValue(0, tooLong);
    EXPECT_FALSE(driverQuery.exec());
    const QString expected = storage_impl::sqlErrorToString(driverQuery.lastError());
    // Makes sure the driver failed while binding; a failure at a later stage would be the wrong
    // text to compare with.
    ASSERT_TRUE(expected.contains("Unable to bind parameters")) << expected.toStdString();
    {
        // Starts after the driver's failing run, so the count below concerns the runner's bind
        // alone.
        LogCapture log;
        try {
            StatementRunner::bind(SqlStatement(statement.get()), tooLong);
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_EQ(exception.message(), expected);
            // GoogleTest puts the test's code into the TestBody method of a class ending in _Test.
            // As bind() is called directly here, that is the place the exception has to name.
            EXPECT_TRUE(exception.location().contains("_Test::TestBody:")) << exception.location().toStdString();
        }
        ASSERT_EQ(log.count(QtCriticalMsg), 1);
        for (const CapturedLogEntry &entry : log.entries()) {
            if (entry.type == QtCriticalMsg) {
                EXPECT_TRUE(entry.file.endsWith("StatementRunnerTest.cpp")) << entry.file.toStdString();
            }
        }
    }
    // Follows the refused value without a reset by the test, so a failed bind must leave the
    // statement ready for another one.
    StatementRunner::bind(SqlStatement(statement.get()), QByteArray("short"));
    StatementRunner::exec(SqlStatement(statement.get()));
    // The limit belongs to the connection that the storage uses too, so it is put back before
    // anything else runs there.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, lengthLimit);
    // 73686F7274 is the hex of "short". It being the entire output also shows that neither refused
    // value left a row.
    EXPECT_EQ(cli().run("SELECT hex(V) FROM PROBE"), "73686F7274");
}

TEST_F(StatementRunnerTest, AWriteBindsItsValuesUncopiedForItsRunOnly)
{
    storage();
    cli().run("CREATE TABLE PROBE (T, B)");
    const NativeStatement insert = nativeStatement(QStringLiteral("INSERT INTO PROBE VALUES (?, ?)"));
    const SqlStatement statement(insert.get());
    // Temporaries of the call: gone once it returns, so a later run must not find them bound.
    StatementRunner::execWith(statement, QString(QStringLiteral("Caf\u00e9")), QByteArray(3, '\x01'));
    // Runs again without binding. Both columns must become NULL; bindings left from the call above
    // would point at values that no longer exist.
    StatementRunner::exec(statement);
    EXPECT_EQ(cli().run("SELECT typeof(T) || ' ' || hex(T) || ' ' || typeof(B) || ' ' || hex(B) FROM PROBE ORDER BY rowid"),
              "text 436166C3A9 blob 010101\nnull  null ");
}

TEST_F(StatementRunnerTest, FindsLeaveTheStatementResetAndUnlocked)
{
    storage().roomDao()->insertRoom(testRoom(1));
    // Ends the turn so that the insert is committed; an open write transaction would block the
    // command line's UPDATE below.
    finishTurn();
    RoomDao *dao = storage().roomDao();
    // Room 2 is not stored and must give a null Room. The order covers a miss after a hit, a hit
    // after a miss and two hits in a row on the same DAO.
    for (const qint64 roomId : {1, 2, 1, 1, 2})
        EXPECT_EQ(dao->findRoomByRoomId(roomId), roomId == 1 ? testRoom(1) : Room()) << roomId;
    // A statement left on its row would hold the read lock and make this write fail as locked.
    cli().run("UPDATE ROOM SET ROOM_NAME = 'Renamed' WHERE ROOM_ID = 1");
    // The changed name shows that the find runs the query anew and does not answer from a row it
    // read earlier.
    EXPECT_EQ(dao->findRoomByRoomId(1).roomName(), "Renamed");
}

struct NativeKeyCountCase
{
    const char *name;
    std::function<void(SqlStatement)> bind;
};

class NativeKeyCountTest : public StatementRunnerTest, public testing::WithParamInterface<NativeKeyCountCase>
{
};

// Calls bind() with too few or too many keys for the single placeholder and expects the driver's
// mismatch text, then binds one key to show that the refusal left the statement usable.
TEST_P(NativeKeyCountTest, OtherThanOneKeyPerPlaceholderRaisesTheDriversMismatch)
{
    const QString sql = QStringLiteral("SELECT * FROM ROOM WHERE ROOM_ID = ?");
    // The driver is given no value at all, and its text serves for both rows, so the message
    // cannot depend on how many keys were passed.
    const QString expected = driverFailureText(sql, {});
    const NativeStatement statement = nativeStatement(sql);
    {
        LogCapture log;
        try {
            GetParam().bind(SqlStatement(statement.get()));
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_EQ(exception.message(), expected);
        }
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    // No room is stored in this test, so the find has to come back empty. The reader would return
    // a non-null room, which would reveal that it was called without a row.
    StatementRunner::bind(SqlStatement(statement.get()), qint64(1));
    EXPECT_TRUE(StatementRunner::findOne<Room>(SqlStatement(statement.get()), [](const SqlStatement &) {
                    return testRoom(1);
                }).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    KeyCounts, NativeKeyCountTest,
    testing::Values(NativeKeyCountCase{"None", [](SqlStatement statement) { StatementRunner::bind(statement); }},
                    NativeKeyCountCase{"Two",
                                       [](SqlStatement statement) {
                                           StatementRunner::bind(statement, qint64(1), qint64(2));
                                       }}),
    rowName<NativeKeyCountCase>);

struct FailedRunCase
{
    const char *name;
    // Stops the statement from its first virtual-machine step, as an I/O error would.
    bool interrupted;
    // Has to fail in the same way as the DAO's own statement, because the driver runs this text to
    // produce the expected message.
    const char *sql;
    QVariantList values;
    // A prefix ending in a colon. It is matched as it stands against the exception's location, and
    // without the colon against the logged function.
    const char *location;
    std::function<void(StorageImpl &)> run;
    // What the same kind of call gives once the cause is gone.
    std::function<bool(StorageImpl &)> runsAfterwards;
};

class FailedRunTest : public StatementRunnerTest, public testing::WithParamInterface<FailedRunCase>
{
};

// Lets the driver and then the DAO fail for the same cause, compares exception and log line with
// the driver's text, removes the cause and calls the DAO again.
TEST_P(FailedRunTest, RaisesTheDriversTextAndTheStatementRunsAgain)
{
    addUsers({1, 2});
    addRooms({1, 2});
    // User 1 in room 1 is the row that the interrupted relation find looks for. User 2 stays out
    // of the room, so that relation can still be inserted afterwards.
    storage().userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(1, 1, {}));
    finishTurn();
    const FailedRunCase &row = GetParam();
    {
        // Declared outside the condition so that it covers both the driver's run and the DAO's. It
        // is gone at the end of this block, before runsAfterwards.
        std::unique_ptr<ScanInterrupter> interrupter;
        if (row.interrupted)
            interrupter = std::make_unique<ScanInterrupter>(databasePath(), 1, 1);
        const QString expected = driverFailureText(row.sql, row.values);
        ASSERT_TRUE(expected.startsWith("Connection error; Unable to fetch row; ")) << expected.toStdString();
        LogCapture log;
        try {
            row.run(storage());
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_EQ(exception.message(), expected);
            EXPECT_TRUE(exception.location().startsWith(row.location)) << exception.location().toStdString();
        }
        // The quotes come from QDebug, which prints a QString in quotation marks. Comparing the
        // whole list also demands that the failure is logged once.
        ASSERT_EQ(log.texts(QtCriticalMsg), QStringList{'"' + expected + '"'});
        for (const CapturedLogEntry &entry : log.entries()) {
            if (entry.type == QtCriticalMsg) {
                // Swaps the colon for an opening parenthesis, so the search is for
                // "RoomDaoImpl::findRoomByRoomId(" as it appears in a function signature.
                EXPECT_TRUE(entry.function.contains(QString::fromUtf8(row.location).chopped(1) + '('))
                    << entry.function.toStdString();
            }
        }
    }
    EXPECT_TRUE(row.runsAfterwards(storage()));
}

// The placeholders take the six values of the TakenRoomId row in this column order.
constexpr char kFailedRunRoomInsert[] =
    "INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
    "VALUES (?, ?, ?, ?, ?, ?)";
constexpr char kFailedRunRelationInsert[] =
    "INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)";

// The two finds fail by interruption, the two inserts by a constraint: room 1 already exists, and
// user 9 does not. Their follow-up calls use room 3, which is free, and user 2, who exists, so
// they succeed once nothing stands in the way.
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
                          return !s.userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(1, 1).isNull();
                      }},
        FailedRunCase{"TakenRoomId", false, kFailedRunRoomInsert,
                      {qlonglong(1), 0, QStringLiteral("Again"), QByteArray(), qlonglong(1), qlonglong(1)},
                      "storage_impl::RoomDaoImpl::insertRoom:",
                      [](StorageImpl &s) { s.roomDao()->insertRoom(Room(1, RoomType::Private, "Again", {}, 1, 1)); },
                      [](StorageImpl &s) {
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
                          s.userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(2, 1, {}));
                          return !s.userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(2, 1).isNull();
                      }}),
    rowName<FailedRunCase>);

} // namespace
