#include "storage_impl/EntityIdCounterDaoImpl.h"

#include "storage_impl/PreparedQueryPool.h"
#include "storage_impl/StorageFailure.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

namespace {

constexpr char kIdCounterTableDdl[] =
    "CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)";
constexpr char kIdCounterSelect[] = "SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = ?";
constexpr char kIdCounterUpdate[] = "UPDATE ID_COUNTER SET NEXT_ENTITY_ID = ? WHERE ENTITY_TYPE = ?";
constexpr char kIdCounterInsert[] = "INSERT INTO ID_COUNTER VALUES (?, ?)";
constexpr char kIdCounterRestore[] =
    "INSERT INTO ID_COUNTER VALUES (?, ?) ON CONFLICT (ENTITY_TYPE) "
    "DO UPDATE SET NEXT_ENTITY_ID = MAX(NEXT_ENTITY_ID, excluded.NEXT_ENTITY_ID)";

} // namespace

EntityIdCounterDaoImpl::EntityIdCounterDaoImpl(PreparedQueryPool *pool)
    : m_pool(pool)
{
    QSqlQuery query(*m_pool->database());
    query.exec(QString::fromUtf8(kIdCounterTableDdl));
    StorageFailure::checkUnlogged(query);
}

qint64 EntityIdCounterDaoImpl::nextEntityId(const EntityType &entityType)
{
    const int type = int(entityType);
    QSqlQuery *select = m_pool->preparedQuery(kIdCounterSelect);
    select->bindValue(0, type);
    select->exec();
    StorageFailure::checkUnlogged(*select);

    qint64 id = 1;
    if (select->next()) {
        StorageFailure::checkUnlogged(*select);
        id = select->value(0).toLongLong();
        select->finish();
        QSqlQuery *update = m_pool->preparedQuery(kIdCounterUpdate);
        update->bindValue(0, qlonglong(id + 1));
        update->bindValue(1, type);
        update->exec();
        StorageFailure::checkUnlogged(*update);
    } else {
        StorageFailure::checkUnlogged(*select);
        select->finish();
        QSqlQuery *insert = m_pool->preparedQuery(kIdCounterInsert);
        insert->bindValue(0, type);
        insert->bindValue(1, qlonglong(2));
        insert->exec();
        StorageFailure::checkUnlogged(*insert);
    }
    m_highestHandedOutIds.insert(qint8(entityType), id);
    return id;
}

void EntityIdCounterDaoImpl::restoreHandedOutIds()
{
    for (auto it = m_highestHandedOutIds.cbegin(); it != m_highestHandedOutIds.cend(); ++it) {
        QSqlQuery *restore = m_pool->preparedQuery(kIdCounterRestore);
        restore->bindValue(0, int(it.key()));
        restore->bindValue(1, qlonglong(it.value() + 1));
        restore->exec();
        StorageFailure::check(*restore);
    }
}

} // namespace storage_impl
