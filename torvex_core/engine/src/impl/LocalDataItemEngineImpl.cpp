/*
 * Records which text messages were read and when as local data items, and announces each item
 * created or deleted through engineEvent. A list of message ids is cut into batches, each batch
 * becomes one item, and the item goes to the data-access object and into the event. Creation and
 * deletion run inside runAllOrNothing, while selection asks the data-access object directly.
 */
#include "impl/LocalDataItemEngineImpl.h"

#include "Engine.h"
#include "dao/LocalDataItemDao.h"
#include "events/LocalDataItemCreatedEngineEvent.h"
#include "events/LocalDataItemDeletedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "storage_cache/StorageCache.h"

#include <QMap>

#include <algorithm>

namespace engine_impl {

namespace {

// However many messages are marked at once, no item or event grows past this.
constexpr qsizetype kTextMessageIdsPerItem = 100;

} // namespace

LocalDataItemEngineImpl::LocalDataItemEngineImpl(StorageCache *storageCache, Engine *engine)
    : LocalDataItemEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

// Every id gets the same read time. With 250 ids, three items are stored and three events emitted,
// holding 100, 100 and 50 ids. An id repeated within a batch takes a single map entry.
void LocalDataItemEngineImpl::createLocalDataItem(const QList<qint64> &textMessageIds, qint64 readUtcMillis)
{
    if (textMessageIds.isEmpty())
        return;
    runAllOrNothing(m_storageCache, [&] {
        LocalDataItemDao *dao = m_storageCache->localDataItemDao();
        for (qsizetype start = 0; start < textMessageIds.size(); start += kTextMessageIdsPerItem) {
            // Cuts the last batch short: with 250 ids and start at 200, end is 250 and not 300.
            const qsizetype end = std::min(start + kTextMessageIdsPerItem, textMessageIds.size());
            QMap<qint64, qint64> readTimestamps;
            for (qsizetype i = start; i < end; ++i)
                readTimestamps.insert(textMessageIds.at(i), readUtcMillis);
            LocalDataItem item(dao->nextLocalDataItemId(), LocalDataItemDataType::TextMessagesReadTimestamps,
                               QByteArray());
            // Filled before the insert, so that the stored item and the one in the event both
            // carry the timestamps.
            item.setTextMessagesReadTimestamps(readTimestamps);
            dao->insertLocalDataItem(item);
            emit engineEvent(LocalDataItemCreatedEngineEvent(item));
        }
    });
}

LocalDataItemList LocalDataItemEngineImpl::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                                          int limit)
{
    return m_storageCache->localDataItemDao()->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemEngineImpl::deleteLocalDataItem(qint64 localDataItemId)
{
    runAllOrNothing(m_storageCache, [&] {
        LocalDataItemDao *dao = m_storageCache->localDataItemDao();
        // Read before the deletion because the event carries the whole item. An unknown id deletes
        // nothing and announces nothing.
        const LocalDataItem item = dao->findLocalDataItemByLocalDataItemId(localDataItemId);
        if (item.isNull())
            return;
        dao->deleteLocalDataItemByLocalDataItemId(localDataItemId);
        emit engineEvent(LocalDataItemDeletedEngineEvent(item));
    });
}

} // namespace engine_impl
