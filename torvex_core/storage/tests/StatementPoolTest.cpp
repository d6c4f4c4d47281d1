/*
 * Checks how StatementPool hands out prepared SQLite statements and when it opens a transaction. A
 * text that does not begin with SELECT and a blank opens the transaction before it is prepared, so
 * even a failing prepare leaves it open. Statements are kept under the address of their text: the
 * same array gives the same handle again, equal text in another array a different one. A failed
 * prepare is logged, thrown and not kept, so a later request prepares anew.
 */
#include "storage_impl/StatementPool.h"

#include "LogCapture.h"
#include "RowName.h"
#include "StorageException.h"
#include "storage_impl/DatabaseConnection.h"
#include "storage_impl/StatementRunner.h"
#include "storage_impl/TransactionAutomator.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

using storage_impl::StatementPool;
using storage_impl::PreparedSqlStatement;
using storage_impl::SqlStatement;
using storage_impl::StatementRunner;

namespace {

class StatementPoolTest : public testing::Test
{
protected:
    StatementPoolTest()
        : m_connection(m_folder.filePath(QStringLiteral("pool.db")))
    {
        // ASSERT cannot be used in a constructor, so a failed open is reported and construction
        // goes on.
        EXPECT_TRUE(m_connection.open());
        m_pool = std::make_unique<StatementPool>(m_connection.database());
    }

    bool transactionOpen() const { return m_pool->transactionAutomator()->isTransactionOpen(); }
    sqlite3 *handle() const { return SqlStatement::connectionHandle(*m_connection.database()); }

    // The order of these members matters: the connection's path lies in the folder, and the pool
    // is destroyed first, while the connection its statements belong to still exists.
    QTemporaryDir m_folder;
    storage_impl::DatabaseConnection m_connection;
    std::unique_ptr<StatementPool> m_pool;
};

struct StatementHeadRow
{
    const char *name;
    const char *sql;
    bool isReading;
};

class StatementHeadTest : public testing::TestWithParam<StatementHeadRow>
{
};

// The check goes by the first characters and does not parse: a WITH query that merely reads counts
// as not reading, and so does a null pointer.
TEST_P(StatementHeadTest, OnlyUpperCaseSelectAndOneBlankCountsAsReading)
{
    EXPECT_EQ(StatementPool::isReadingStatement(GetParam().sql), GetParam().isReading);
}

INSTANTIATE_TEST_SUITE_P(Heads, StatementHeadTest,
                         testing::Values(StatementHeadRow{"Select", "SELECT 1", true},
                                         StatementHeadRow{"LowerCase", "select 1", false},
                                         StatementHeadRow{"NoBlank", "SELECT", false},
                                         StatementHeadRow{"Tab", "SELECT\t1", false},
                                         StatementHeadRow{"With", "WITH t AS (SELECT 1) SELECT * FROM t", false},
                                         StatementHeadRow{"Null", nullptr, false}),
                         rowName<StatementHeadRow>);

TEST_F(StatementPoolTest, ReadsOpenNoTransactionAndEveryOtherStatementDoes)
{
    m_pool->statement("SELECT 1");
    EXPECT_FALSE(transactionOpen());
    // The same query to SQLite, but the lower case makes the pool open a transaction.
    m_pool->statement("select 1");
    EXPECT_TRUE(transactionOpen());
}

TEST_F(StatementPoolTest, AFailingPrepareHasOpenedTheTransactionAlready)
{
    LogCapture log;
    // Without a blank this does not count as reading, and it is not valid SQL either: the
    // transaction opens, then the prepare throws.
    EXPECT_THROW(m_pool->statement("SELECT"), StorageException);
    EXPECT_TRUE(transactionOpen());
}

TEST_F(StatementPoolTest, WithStatementOpensTheTransaction)
{
    const SqlStatement statement = m_pool->statement("WITH t AS (SELECT 1) SELECT * FROM t");
    EXPECT_TRUE(transactionOpen());
    EXPECT_EQ(StatementRunner::selectValue(statement, 0), 1);
}

TEST_F(StatementPoolTest, KeysByAddressNotByText)
{
    // Two named arrays have different addresses for certain, whereas two equal literals may be
    // merged into one.
    static const char first[] = "SELECT 2";
    static const char second[] = "SELECT 2";
    const sqlite3_stmt *firstStatement = m_pool->statement(first).handle();
    EXPECT_EQ(m_pool->statement(first).handle(), firstStatement);
    EXPECT_NE(m_pool->statement(second).handle(), firstStatement);
}

TEST_F(StatementPoolTest, StatementIsPreparedOncePerLiteralAndAFailedOneIsLoggedThrownAndNotKept)
{
    static const char sql[] = "SELECT X FROM LATER_TABLE";
    static const char sameText[] = "SELECT X FROM LATER_TABLE";
    LogCapture log;
    try {
        m_pool->statement(sql);
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_TRUE(exception.location().startsWith("storage_impl::StatementPool::statement:"))
            << exception.location().toStdString();
        EXPECT_EQ(exception.message(),
                  "sqlite3_prepare_v2() failed; no such table: LATER_TABLE; SELECT X FROM LATER_TABLE");
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{'"' + exception.message() + '"'});
    }

    // An invalid result means that no row came back, as expected of CREATE and INSERT. Both run on
    // the pool's connection without going through the pool.
    ASSERT_FALSE(PreparedSqlStatement::runOnce(handle(), "CREATE TABLE LATER_TABLE (X INTEGER)").isValid());
    ASSERT_FALSE(PreparedSqlStatement::runOnce(handle(), "INSERT INTO LATER_TABLE VALUES (7)").isValid());
    // The address that failed before must now give a working statement, which a kept failure would
    // prevent.
    const SqlStatement statement = m_pool->statement(sql);
    EXPECT_EQ(m_pool->statement(sql).handle(), statement.handle());
    EXPECT_NE(m_pool->statement(sameText).handle(), statement.handle());
    ASSERT_EQ(sqlite3_step(statement.handle()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(statement.handle(), 0), 7);
    // Takes the statement off its row, so it no longer holds the read open.
    EXPECT_EQ(sqlite3_reset(statement.handle()), SQLITE_OK);
}

} // namespace
