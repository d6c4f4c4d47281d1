/*
 * Hands out prepared statements, as Qt queries or as native SQLite ones, from two separate hashes.
 * Both lookups open the transaction if the text may write, then return the stored statement, or
 * prepare and store a new one. Callers share the pooled object, so running a literal again while
 * its rows are still being read disturbs the first reader.
 */
#include "storage_impl/PreparedQueryPool.h"

#include "storage_impl/SqlErrorToString.h"
#include "storage_impl/StorageFailure.h"
#include "storage_impl/TransactionAutomator.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cstring>

namespace storage_impl {

PreparedQueryPool::PreparedQueryPool(QSqlDatabase *database)
    : m_database(database)
    , m_transactionAutomator(std::make_unique<TransactionAutomator>(database))
{
}

PreparedQueryPool::~PreparedQueryPool()
{
    // Members are destroyed only after this body has run, so without the explicit reset the
    // queries would be deleted before the commit.
    m_transactionAutomator.reset();
    qDeleteAll(m_queries);
    for (sqlite3_stmt *statement : std::as_const(m_nativeStatements))
        sqlite3_finalize(statement);
}

bool PreparedQueryPool::isReadingStatement(const char *sql)
{
    static constexpr char selectHead[] = "SELECT ";
    // The array's closing zero is left out, so seven characters are compared. A text starting with
    // "select " or "WITH " therefore counts as writing.
    return sql != nullptr && std::strncmp(sql, selectHead, sizeof(selectHead) - 1) == 0;
}

QSqlQuery *PreparedQueryPool::preparedQueryAt(const char *sql, const SourceLocation &location)
{
    // This stands before the lookup because a pooled write needs an open transaction on every run,
    // not just when it is first prepared.
    if (!isReadingStatement(sql))
        m_transactionAutomator->ensureTransaction();
    if (QSqlQuery *query = m_queries.value(sql))
        return query;

    auto query = std::make_unique<QSqlQuery>(*m_database);
    query->setForwardOnly(true);
    const QString text = QString::fromUtf8(sql);
    if (!query->prepare(text)) {
        // Nothing is kept: the next call prepares afresh, and succeeds once the cause is gone.
        StorageFailure::raise(QStringLiteral("QSqlQuery::prepare() failed; ") + sqlErrorToString(query->lastError())
                              + QStringLiteral("; ") + text,
                              location);
    }
    m_queries.insert(sql, query.get());
    return query.release();
}

sqlite3_stmt *PreparedQueryPool::nativeStatementAt(const char *sql, const SourceLocation &location)
{
    if (!isReadingStatement(sql))
        m_transactionAutomator->ensureTransaction();
    if (sqlite3_stmt *statement = m_nativeStatements.value(sql))
        return statement;

    // The SQLite driver's handle is a QVariant that holds a sqlite3 pointer, so constData() points
    // to that pointer and one dereference yields the connection.
    sqlite3 *handle = *static_cast<sqlite3 *const *>(m_database->driver()->handle().constData());
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        // As for a query: nothing is kept, and the next call prepares afresh.
        sqlite3_finalize(statement);
        // A failed prepare leaves the statement null and finalizing null does nothing, so this
        // message is still the one from the prepare.
        StorageFailure::raise(QStringLiteral("sqlite3_prepare_v2() failed; ") + QString::fromUtf8(sqlite3_errmsg(handle))
                                  + QStringLiteral("; ") + QString::fromUtf8(sql),
                              location);
    }
    m_nativeStatements.insert(sql, statement);
    return statement;
}

} // namespace storage_impl
