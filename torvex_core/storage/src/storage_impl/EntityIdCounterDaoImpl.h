#pragma once

#include "storage_impl/EntityType.h"

#include <QHash>
#include <QSet>
#include <QtGlobal>

namespace storage_impl {

class StatementPool;

// The ID_COUNTER table: the next id of each entity type. Its statements run pooled, those of nextEntityId through
// UnloggedStatementRunner: their failures are thrown without a log entry. The process that holds the storage is
// its only writer, so a type's next id is read once and then kept, until a roll-back may have undone it.
class EntityIdCounterDaoImpl
{
public:
    explicit EntityIdCounterDaoImpl(StatementPool *pool);

    // 1 for the first id of a type, then one more on every call, whether or not the id is ever stored.
    qint64 nextEntityId(const EntityType &entityType);

    // A roll-back undid counter updates: stores again, per type, the next id after the highest handed out,
    // so that no id is given twice. The kept next ids are dropped, whether or not that succeeds: the next
    // call reads what the database holds.
    void restoreHandedOutIds();

private:
    StatementPool *m_pool;
    QHash<qint8, qint64> m_highestHandedOutIds;
    // The types whose stored next id is the highest handed out + 1: those drawn since the last roll-back.
    QSet<qint8> m_typesKnownSinceRollBack;
};

} // namespace storage_impl
