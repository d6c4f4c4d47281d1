#include "storage_impl/DaoImplNeeds.h"

#include "storage_impl/StorageFailure.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace storage_impl {

DaoImplNeeds::DaoImplNeeds(PreparedQueryPool *pool, EntityIdCounterDaoImpl *entityIdCounterDao)
    : m_pool(pool)
    , m_entityIdCounterDao(entityIdCounterDao)
{
}

void DaoImplNeeds::execSqlQuery(const QString &sql)
{
    QSqlQuery query(*m_pool->database());
    query.exec(sql);
    StorageFailure::check(query);
}

void DaoImplNeeds::createIndexesIfNotExists(const QString &tableName, const QList<QString> &columnNames)
{
    for (const QString &columnName : columnNames) {
        QSqlQuery query(*m_pool->database());
        query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_") + tableName + QLatin1Char('_') + columnName
                   + QStringLiteral(" ON ") + tableName + QLatin1Char('(') + columnName + QLatin1Char(')'));
        StorageFailure::check(query);
    }
}

QSqlDatabase DaoImplNeeds::database() const
{
    return *m_pool->database();
}

} // namespace storage_impl
