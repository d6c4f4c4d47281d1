/*
 * Pins down how PreparedQueryPool hands out Qt queries and raw SQLite statements on a real
 * database file in a temporary folder. Three rules are covered: which statement texts open a
 * transaction, that a statement is reused by the address of its text, and that a failed prepare is
 * logged, thrown and not remembered. The classification is tested through a static function
 * without a database, the rest through a fixture that opens a fresh database for each test. The Qt
 * and native paths are held to the same rules.
 */
#include "storage_impl/PreparedQueryPool.h"

#include "LogCapture.h"
#include "RowName.h"
#include "StorageException.h"
#include "storage_impl/DatabaseConnection.h"
#include "storage_impl/TransactionAutomator.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

using storage_impl::PreparedQueryPool;

namespace {

class PreparedQueryPoolTest : public testing::Test
{
protected:
    // The pool is created in the body, not in the initializer list, because it takes the
    // connection's database and the connection must be open by then.
    PreparedQueryPoolTest()
        : m_connection(m_folder.filePath(QStringLiteral("pool.db")))
    {
        EXPECT_TRUE(m_connection.open());
        m_pool = std::make_unique<PreparedQueryPool>(m_connection.database());
    }

    bool transactionOpen() const { return m_pool->transactionAutomator()->isTransactionOpen(); }

    // Member order matters: the folder must exist before the connection builds its path in it.
    // Destruction runs in reverse, so the pool goes first, then the connection, and the folder is
    // removed last.
    QTemporaryDir m_folder;
    storage_impl::DatabaseConnection m_connection;
    std::unique_ptr<PreparedQueryPool> m_pool;
};

struct StatementHeadRow
{
    // Also serves as the readable part of the test name through rowName, so it must be unique and
    // made of characters that Google Test accepts in names.
    const char *name;
    const char *sql;
    bool isReading;
};

class StatementHeadTest : public testing::TestWithParam<StatementHeadRow>
{
};

TEST_P(StatementHeadTest, OnlyUpperCaseSelectAndOneBlankCountsAsReading)
{
    EXPECT_EQ(PreparedQueryPool::isReadingStatement(GetParam().sql), GetParam().isReading);
}

// The test looks at the head of the text, not at what the statement does. A WITH query that only
// reads still counts as not reading, as do lower case, a tab after the keyword, the bare keyword
// and a null pointer.
INSTANTIATE_TEST_SUITE_P(Heads, StatementHeadTest,
                         testing::Values(StatementHeadRow{"Select", "SELECT 1", true},
                                         StatementHeadRow{"LowerCase", "select 1", false},
                                         StatementHeadRow{"NoBlank", "SELECT", false},
                                         StatementHeadRow{"Tab", "SELECT\t1", false},
                                         StatementHeadRow{"With", "WITH t AS (SELECT 1) SELECT * FROM t", false},
                                         StatementHeadRow{"Null", nullptr, false}),
                         rowName<StatementHeadRow>);

TEST_F(PreparedQueryPoolTest, ReadsOpenNoTransactionAndEveryOtherStatementDoes)
{
    // The reading statement has to come first: once the other one has opened the transaction, the
    // first check could no longer tell whether a read had opened it.
    m_pool->preparedQuery("SELECT 1");
    EXPECT_FALSE(transactionOpen());
    m_pool->preparedQuery("select 1");
    EXPECT_TRUE(transactionOpen());
}

TEST_F(PreparedQueryPoolTest, AFailingPrepareHasOpenedTheTransactionAlready)
{
    LogCapture log;
    // The bare keyword lacks the blank, so it counts as not reading, and it is also invalid SQL.
    // The open transaction afterwards shows that the transaction is begun before the prepare is
    // tried.
    EXPECT_THROW(m_pool->preparedQuery("SELECT"), StorageException);
    EXPECT_TRUE(transactionOpen());
}

TEST_F(PreparedQueryPoolTest, WithStatementOpensTheTransaction)
{
    QSqlQuery *query = m_pool->preparedQuery("WITH t AS (SELECT 1) SELECT * FROM t");
    EXPECT_TRUE(transactionOpen());
    ASSERT_TRUE(query->exec());
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->value(0).toInt(), 1);
}

TEST_F(PreparedQueryPoolTest, KeysByAddressNotByText)
{
    // Two named arrays are distinct objects with distinct addresses even when their text is equal.
    // Pointers to two equal string literals would not do, because the compiler may merge those.
    static const char first[] = "SELECT 2";
    static const char second[] = "SELECT 2";
    QSqlQuery *firstQuery = m_pool->preparedQuery(first);
    EXPECT_EQ(m_pool->preparedQuery(first), firstQuery);
    EXPECT_NE(m_pool->preparedQuery(second), firstQuery);
    EXPECT_TRUE(firstQuery->isForwardOnly());
}

TEST_F(PreparedQueryPoolTest, FailedPrepareIsLoggedThrownAndNotKept)
{
    // A static array gives both attempts the same address. If the failure had been stored under
    // that key, the second call could not succeed.
    static const char sql[] = "SELECT * FROM LATER_TABLE";
    LogCapture log;
    try {
        m_pool->preparedQuery(sql);
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_TRUE(exception.location().startsWith("storage_impl::PreparedQueryPool::preparedQuery:"))
            << exception.location().toStdString();
        EXPECT_TRUE(exception.message().startsWith("QSqlQuery::prepare() failed; SQL statement syntax error; "))
            << exception.message().toStdString();
        EXPECT_TRUE(exception.message().contains("no such table: LATER_TABLE"));
        EXPECT_TRUE(exception.message().endsWith("; SELECT * FROM LATER_TABLE"));
        // Qt's debug stream puts quotes around a QString, hence the added quote characters.
        // Comparing the whole list also proves that there was exactly one critical message.
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{'"' + exception.message() + '"'});
    }

    // The table is created through a separate query, bypassing the pool, so that only the missing
    // table changes between the two attempts.
    ASSERT_TRUE(QSqlQuery(*m_connection.database()).exec("CREATE TABLE LATER_TABLE (X INTEGER)"));
    QSqlQuery *query = m_pool->preparedQuery(sql);
    EXPECT_TRUE(query->exec()) << query->lastError().text().toStdString();
    EXPECT_EQ(m_pool->preparedQuery(sql), query);
}

TEST_F(PreparedQueryPoolTest, NativeStatementsOpenTheTransactionAsQueriesDo)
{
    m_pool->nativeStatement("SELECT 1");
    EXPECT_FALSE(transactionOpen());
    m_pool->nativeStatement("select 1");
    EXPECT_TRUE(transactionOpen());
}

TEST_F(PreparedQueryPoolTest, NativeStatementIsPreparedOncePerLiteralAndAFailedOneIsNotKept)
{
    static const char sql[] = "SELECT X FROM LATER_NATIVE_TABLE";
    static const char sameText[] = "SELECT X FROM LATER_NATIVE_TABLE";
    LogCapture log;
    try {
        m_pool->nativeStatement(sql);
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_TRUE(exception.location().startsWith("storage_impl::PreparedQueryPool::nativeStatement:"))
            << exception.location().toStdString();
        EXPECT_EQ(exception.message(),
                  "sqlite3_prepare_v2() failed; no such table: LATER_NATIVE_TABLE; SELECT X FROM LATER_NATIVE_TABLE");
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{'"' + exception.message() + '"'});
    }

    ASSERT_TRUE(QSqlQuery(*m_connection.database()).exec("CREATE TABLE LATER_NATIVE_TABLE (X INTEGER)"));
    ASSERT_TRUE(QSqlQuery(*m_connection.database()).exec("INSERT INTO LATER_NATIVE_TABLE VALUES (7)"));
    // The same address that failed before now prepares, and asking again returns the same pointer.
    // The equal text in the other array gets a statement of its own.
    sqlite3_stmt *statement = m_pool->nativeStatement(sql);
    EXPECT_EQ(m_pool->nativeStatement(sql), statement);
    EXPECT_NE(m_pool->nativeStatement(sameText), statement);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(statement, 0), 7);
    // The statement stays in the pool, so it is reset after stepping to be ready for its next use.
    // sqlite3_reset() reports an error of the last step, so SQLITE_OK also confirms that the step
    // went well.
    EXPECT_EQ(sqlite3_reset(statement), SQLITE_OK);
}

} // namespace
