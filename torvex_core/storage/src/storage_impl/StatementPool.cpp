/*
 * Hands out prepared statements by the address of their literal. A call first sees to the
 * transaction unless the text only reads, then looks the address up and prepares the text on a
 * miss. The pool finalizes what it stores, so a returned SqlStatement must not be used once the
 * pool is gone.
 */
#include "storage_impl/StatementPool.h"

#include "storage_impl/PreparedSqlStatement.h"
#include "storage_impl/TransactionAutomator.h"

#include <QSqlDatabase>

#include <cstring>

namespace storage_impl {

StatementPool::StatementPool(QSqlDatabase *database)
    : m_database(database)
    , m_transactionAutomator(std::make_unique<TransactionAutomator>(database))
{
}

StatementPool::~StatementPool()
{
    // The destructor's body runs before the members are destroyed, so without this reset the
    // statements would be finalized ahead of the commit.
    m_transactionAutomator.reset();
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
}

bool StatementPool::isReadingStatement(const char *sql)
{
    static constexpr char selectHead[] = "SELECT ";
    return sql != nullptr && std::strncmp(sql, selectHead, sizeof(selectHead) - 1) == 0;
}

SqlStatement StatementPool::statementAt(const char *sql, const SourceLocation &location)
{
    // This runs for a pooled statement too, since the transaction of an earlier call may have
    // ended.
    if (!isReadingStatement(sql))
        m_transactionAutomator->ensureTransaction();
    if (sqlite3_stmt *statement = m_statements.value(sql))
        return SqlStatement(statement);

    PreparedSqlStatement prepared(SqlStatement::connectionHandle(*m_database), sql);
    if (prepared.isNull()) {
        // Nothing is kept: the next call prepares afresh, and succeeds once the cause is gone.
        StorageFailure::raise(QStringLiteral("sqlite3_prepare_v2() failed; ")
                                  + QString::fromUtf8(sqlite3_errmsg(prepared.connection())) + QStringLiteral("; ")
                                  + QString::fromUtf8(sql),
                              location);
    }
    sqlite3_stmt *statement = prepared.release();
    m_statements.insert(sql, statement);
    return SqlStatement(statement);
}

} // namespace storage_impl
