#pragma once

#include "storage_impl/StatementPool.h"

#include <QList>
#include <QString>

#include <cstddef>

class QSqlDatabase;

namespace storage_impl {

class EntityIdCounterDaoImpl;

// What every table's data-access object needs of the storage; it owns neither part. Every statement, pooled,
// per call or of the schema, runs through StatementRunner.
class DaoImplNeeds
{
public:
    DaoImplNeeds(StatementPool *pool, EntityIdCounterDaoImpl *entityIdCounterDao);

    // Schema statements: run at once, not pooled, opening no transaction.
    void execSchemaStatement(const QString &sql);
    // One index "IDX_<table>_<column>" per column, in list order.
    void createIndexesIfNotExists(const QString &tableName, const QList<QString> &columnNames);

    template <std::size_t N> SqlStatement statement(const char (&sql)[N]) { return m_pool->statement(sql); }

    // For the statements built per call, which never enter the pool.
    const QSqlDatabase &database() const;
    EntityIdCounterDaoImpl *entityIdCounterDao() const { return m_entityIdCounterDao; }

private:
    StatementPool *m_pool;
    EntityIdCounterDaoImpl *m_entityIdCounterDao;
};

} // namespace storage_impl
