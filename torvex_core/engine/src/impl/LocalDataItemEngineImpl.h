/*
 * Declares the engine that turns lists of read text message ids into stored local data items,
 * selects them by data type up to a limit, deletes them by id, and signals each change as an
 * EngineEvent.
 */
#pragma once

#include "LocalDataItemEngine.h"
#include "events/EngineEvent.h"

class Engine;
class StorageCache;

namespace engine_impl {

class LocalDataItemEngineImpl : public LocalDataItemEngine
{
    Q_OBJECT

public:
    LocalDataItemEngineImpl(StorageCache *storageCache, Engine *engine);

    void createLocalDataItem(const QList<qint64> &textMessageIds, qint64 readUtcMillis) override;
    LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) override;
    void deleteLocalDataItem(qint64 localDataItemId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    StorageCache *m_storageCache;
    Engine *m_engine;
};

} // namespace engine_impl
