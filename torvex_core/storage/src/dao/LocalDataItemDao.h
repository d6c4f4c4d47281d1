#pragma once

#include "dao/LocalDataItemList.h"
#include "enums/LocalDataItemDataType.h"
#include "local_data/LocalDataItem.h"

#include <QtGlobal>

// The LOCAL_DATA_ITEM table. Items of the StorageCache type are dropped by triggers on every other table, so
// that a stored cache snapshot never outlives a change it does not hold.
class LocalDataItemDao
{
public:
    virtual ~LocalDataItemDao() {}

    virtual qint64 nextLocalDataItemId() = 0;
    virtual void insertLocalDataItem(const LocalDataItem &localDataItem) = 0;
    virtual void updateLocalDataItem(const LocalDataItem &localDataItem) = 0;
    // The null item when absent.
    virtual LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
    // Ascending by id; a limit of -1 takes them all.
    virtual LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) = 0;
    virtual void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
    virtual void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) = 0;
};
