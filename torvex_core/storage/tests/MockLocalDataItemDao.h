#pragma once

#include "dao/LocalDataItemDao.h"

#include <gmock/gmock.h>

class MockLocalDataItemDao : public LocalDataItemDao
{
public:
    /* Without a configured action this returns 0 on each call, so a test that needs distinct ids
       must script them. */
    MOCK_METHOD(qint64, nextLocalDataItemId, (), (override));
    MOCK_METHOD(void, insertLocalDataItem, (const LocalDataItem &localDataItem), (override));
    MOCK_METHOD(void, updateLocalDataItem, (const LocalDataItem &localDataItem), (override));
    MOCK_METHOD(LocalDataItem, findLocalDataItemByLocalDataItemId, (qint64 localDataItemId), (override));
    MOCK_METHOD(LocalDataItemList, selectLocalDataItemsByDataType, (const LocalDataItemDataType &dataType, int limit),
                (override));
    MOCK_METHOD(void, deleteLocalDataItemByLocalDataItemId, (qint64 localDataItemId), (override));
    MOCK_METHOD(void, deleteLocalDataItemsByDataType, (const LocalDataItemDataType &dataType), (override));
};
