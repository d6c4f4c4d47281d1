#include "storage_impl/PreparedQueryPool.h"

#include "storage_impl/SqlErrorToString.h"
#include "storage_impl/StorageFailure.h"
#include "storage_impl/TransactionAutomator.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cstring>

namespace storage_impl {

PreparedQueryPool::PreparedQueryPool(QSqlDatabase *database)
    : m_database(database)
    , m_transactionAutomator(std::make_unique<TransactionAutomator>(database))
{
}

PreparedQueryPool::~PreparedQueryPool()
{
    m_transactionAutomator.reset();
    qDeleteAll(m_queries);
}

bool PreparedQueryPool::isReadingStatement(const char *sql)
{
    static constexpr char selectHead[] = "SELECT ";
    return sql != nullptr && std::strncmp(sql, selectHead, sizeof(selectHead) - 1) == 0;
}

QSqlQuery *PreparedQueryPool::preparedQueryAt(const char *sql, const SourceLocation &location)
{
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

} // namespace storage_impl
