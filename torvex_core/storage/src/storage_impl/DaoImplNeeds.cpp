/*
 * Runs schema statements for the DAOs and gives them the database handle, which it takes from the
 * statement pool.
 */
#include "storage_impl/DaoImplNeeds.h"

#include "storage_impl/StatementRunner.h"

#include <QSqlDatabase>

namespace storage_impl {

DaoImplNeeds::DaoImplNeeds(StatementPool *pool, EntityIdCounterDaoImpl *entityIdCounterDao)
    : m_pool(pool)
    , m_entityIdCounterDao(entityIdCounterDao)
{
}

void DaoImplNeeds::execSchemaStatement(const QString &sql)
{
    const PreparedSqlStatement statement = StatementRunner::perCallStatement(database(), sql);
    StatementRunner::exec(statement.statement());
}

void DaoImplNeeds::createIndexesIfNotExists(const QString &tableName, const QList<QString> &columnNames)
{
    for (const QString &columnName : columnNames) {
        // For table ATTACHMENT and column ROOM_ID this gives CREATE INDEX IF NOT EXISTS
        // IDX_ATTACHMENT_ROOM_ID ON ATTACHMENT(ROOM_ID). The names go in unquoted, so they must be
        // plain SQL identifiers.
        execSchemaStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_") + tableName + QLatin1Char('_') + columnName
                     + QStringLiteral(" ON ") + tableName + QLatin1Char('(') + columnName + QLatin1Char(')'));
    }
}

const QSqlDatabase &DaoImplNeeds::database() const
{
    return *m_pool->database();
}

} // namespace storage_impl
