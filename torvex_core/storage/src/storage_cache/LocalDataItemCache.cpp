/*
 * Passes local data item calls straight to the wrapped data-access object and holds no items
 * itself. Since there is no copy in memory, no write has to update or drop anything here, and a
 * read reflects what the database object returns at that moment.
 */
#include "storage_cache/LocalDataItemCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

LocalDataItemCache::LocalDataItemCache(LocalDataItemDao *dao)
    : m_dao(dao)
{
}

qint64 LocalDataItemCache::nextLocalDataItemId()
{
    return m_dao->nextLocalDataItemId();
}

void LocalDataItemCache::insertLocalDataItem(const LocalDataItem &localDataItem)
{
    m_dao->insertLocalDataItem(localDataItem);
}

void LocalDataItemCache::updateLocalDataItem(const LocalDataItem &localDataItem)
{
    m_dao->updateLocalDataItem(localDataItem);
}

LocalDataItem LocalDataItemCache::findLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    return m_dao->findLocalDataItemByLocalDataItemId(localDataItemId);
}

LocalDataItemList LocalDataItemCache::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit)
{
    // The limit is applied by the database object; nothing is trimmed here.
    return m_dao->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemCache::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    m_dao->deleteLocalDataItemByLocalDataItemId(localDataItemId);
}

void LocalDataItemCache::deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType)
{
    m_dao->deleteLocalDataItemsByDataType(dataType);
}

QString LocalDataItemCache::toString() const
{
    // The text is fixed, as there are no held entries to count: it says nothing about whether the
    // database has items.
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::LocalDataItemCache::toString")) + QStringLiteral("[Empty]");
}

} // namespace storage_cache_impl
