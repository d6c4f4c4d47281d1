/*
 * Checks that entity ids are counted per type, survive a new counter object and are not given out
 * twice after a roll-back. ID_COUNTER stores the id to be given next, so a type that has handed
 * out 1 and 2 has 3 in its row. The tests call finishTurn() to end a turn's work before they look
 * at the stored rows or go on with a new counter. Roll-backs are issued directly on the
 * connection, after which the pool's transaction automator has to be told.
 */
#include "storage_impl/EntityIdCounterDaoImpl.h"

#include "LogCapture.h"
#include "SqliteCli.h"
#include "SqliteStatementTrace.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "storage_impl/DatabaseConnection.h"
#include "storage_impl/StatementPool.h"
#include "storage_impl/TransactionAutomator.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using storage_impl::EntityIdCounterDaoImpl;
using storage_impl::EntityType;

namespace {

class EntityIdCounterDaoImplTest : public StorageFixture
{
protected:
    EntityIdCounterDaoImplTest()
        : m_connection(databasePath())
    {
        // The connection must be open before the pool is made from its database. EXPECT is used
        // because the ASSERT macros contain a return statement that a constructor does not allow.
        EXPECT_TRUE(m_connection.open());
        m_pool = std::make_unique<storage_impl::StatementPool>(m_connection.database());
        m_counter = std::make_unique<EntityIdCounterDaoImpl>(m_pool.get());
    }

    // Declaration order matters: members are destroyed in reverse, so the counter goes before the
    // pool it points to, and the pool before the connection.
    storage_impl::DatabaseConnection m_connection;
    std::unique_ptr<storage_impl::StatementPool> m_pool;
    std::unique_ptr<EntityIdCounterDaoImpl> m_counter;
};

TEST_F(EntityIdCounterDaoImplTest, EachTypeCountsFromOneOnItsOwn)
{
    EXPECT_EQ(m_counter->nextEntityId(EntityType::User), 1);
    EXPECT_EQ(m_counter->nextEntityId(EntityType::Room), 1);
    EXPECT_EQ(m_counter->nextEntityId(EntityType::User), 2);
    EXPECT_EQ(m_counter->nextEntityId(EntityType::LocalDataItem), 1);
    EXPECT_EQ(m_counter->nextEntityId(EntityType::Room), 2);
    finishTurn();

    // User and Room gave out two ids each and stand at 3, LocalDataItem gave out one and stands at
    // 2. The turn is finished first because uncommitted rows are invisible to another connection.
    EXPECT_EQ(SqliteCli(databasePath()).run("SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER ORDER BY 1"),
              "1|3\n2|3\n6|2");
}

TEST_F(EntityIdCounterDaoImplTest, CountsOnAfterReopening)
{
    m_counter->nextEntityId(EntityType::Attachment);
    finishTurn();
    // The new object has handed out nothing itself, so the 2 has to come from the stored row.
    m_counter = std::make_unique<EntityIdCounterDaoImpl>(m_pool.get());
    EXPECT_EQ(m_counter->nextEntityId(EntityType::Attachment), 2);
}

TEST_F(EntityIdCounterDaoImplTest, FailuresAreThrownWithoutALogEntry)
{
    m_counter->nextEntityId(EntityType::TextMessage);
    finishTurn();
    ASSERT_TRUE(QSqlQuery(*m_connection.database()).exec("DROP TABLE ID_COUNTER"));

    LogCapture log;
    try {
        m_counter->nextEntityId(EntityType::TextMessage);
        // Reached only if the call returns normally, which would otherwise let the test pass
        // without checking anything.
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_TRUE(exception.location().startsWith("storage_impl::EntityIdCounterDaoImpl::nextEntityId:"))
            << exception.location().toStdString();
        EXPECT_TRUE(exception.message().contains("no such table: ID_COUNTER")) << exception.message().toStdString();
    }
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
}

TEST_F(EntityIdCounterDaoImplTest, RestoringAfterARollBackGivesNoIdTwice)
{
    m_counter->nextEntityId(EntityType::User);
    finishTurn();
    m_counter->nextEntityId(EntityType::User);
    m_counter->nextEntityId(EntityType::Room);
    ASSERT_TRUE(QSqlQuery(*m_connection.database()).exec("ROLLBACK"));
    // The ROLLBACK above bypassed the automator, so it is told that its transaction is gone before
    // the restore writes again.
    m_pool->transactionAutomator()->forgetTransaction();

    // The roll-back left User's row at 2 and took Room's row away, although User 2 and Room 1 were
    // already handed out. Restoring moves the rows on to 3 and 2, which are the ids expected next.
    m_counter->restoreHandedOutIds();
    finishTurn();
    EXPECT_EQ(m_counter->nextEntityId(EntityType::User), 3);
    EXPECT_EQ(m_counter->nextEntityId(EntityType::Room), 2);
}

TEST_F(EntityIdCounterDaoImplTest, ATypeIsReadOnceAndEveryIdStillStored)
{
    m_counter->nextEntityId(EntityType::TextMessage);
    finishTurn();
    // Started after the first TextMessage id, so the read that id needed is not in the trace. Of
    // the five calls that follow, only the first one for Room may read.
    SqliteStatementTrace trace(databasePath());
    for (qint64 expected = 2; expected <= 4; ++expected) {
        EXPECT_EQ(m_counter->nextEntityId(EntityType::TextMessage), expected);
        finishTurn();
    }
    EXPECT_EQ(m_counter->nextEntityId(EntityType::Room), 1);
    EXPECT_EQ(m_counter->nextEntityId(EntityType::Room), 2);
    finishTurn();

    // Only the type not handed out before is read.
    EXPECT_EQ(trace.statements().filter(QStringLiteral("SELECT")),
              QStringList({QStringLiteral("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = ?")}));
    // Skipping the reads must not skip the writes: Room gave out 1 and 2, TextMessage 1 to 4.
    EXPECT_EQ(SqliteCli(databasePath()).run("SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER ORDER BY 1"),
              "2|3\n3|5");
}

// A first id whose row a roll-back took away, and a restore that fails as well: what the process kept would
// name a row that is not there, so the ids handed out next would never be stored.
TEST_F(EntityIdCounterDaoImplTest, AfterARollBackIdsComeFromTheDatabaseEvenWhenTheRestoreFailed)
{
    QSqlQuery setUp(*m_connection.database());
    ASSERT_TRUE(setUp.exec("CREATE TABLE RESTORE_BLOCKED (X INTEGER)"));
    // Works as a switch: inserts into ID_COUNTER fail while RESTORE_BLOCKED has a row and pass
    // when it is empty. It is set up before the first id is taken, so the later ROLLBACK does not
    // undo it.
    ASSERT_TRUE(setUp.exec("CREATE TRIGGER BLOCK_RESTORE BEFORE INSERT ON ID_COUNTER "
                           "WHEN EXISTS (SELECT 1 FROM RESTORE_BLOCKED) BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    EXPECT_EQ(m_counter->nextEntityId(EntityType::User), 1);
    ASSERT_TRUE(QSqlQuery(*m_connection.database()).exec("ROLLBACK"));
    m_pool->transactionAutomator()->forgetTransaction();
    // Switched on only after the ROLLBACK, which would otherwise have removed this row too.
    ASSERT_TRUE(setUp.exec("INSERT INTO RESTORE_BLOCKED VALUES (1)"));
    {
        LogCapture log;
        EXPECT_THROW(m_counter->restoreHandedOutIds(), StorageException);
    }
    // RAISE(ABORT) undoes the failing statement but leaves an open transaction open, so the turn
    // is ended before the block is lifted.
    finishTurn();
    ASSERT_TRUE(setUp.exec("DELETE FROM RESTORE_BLOCKED"));

    const qint64 next = m_counter->nextEntityId(EntityType::User);
    finishTurn();
    m_counter = std::make_unique<EntityIdCounterDaoImpl>(m_pool.get());
    // The value of next itself is left open; what counts is that it was stored. Without a row a
    // fresh counter would start at 1 again, which can never equal next + 1.
    EXPECT_EQ(m_counter->nextEntityId(EntityType::User), next + 1);
}

} // namespace
