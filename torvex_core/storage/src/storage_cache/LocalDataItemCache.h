#pragma once

#include "dao/LocalDataItemDao.h"

#include <QString>

namespace storage_cache_impl {

// Local data items are read once at start-up and written rarely, so every call goes to the database.
class LocalDataItemCache : public LocalDataItemDao
{
public:
    explicit LocalDataItemCache(LocalDataItemDao *dao);

    qint64 nextLocalDataItemId() override;
    void insertLocalDataItem(const LocalDataItem &localDataItem) override;
    void updateLocalDataItem(const LocalDataItem &localDataItem) override;
    LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) override;
    void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) override;

    QString toString() const;

private:
    LocalDataItemDao *m_dao;
};

} // namespace storage_cache_impl
