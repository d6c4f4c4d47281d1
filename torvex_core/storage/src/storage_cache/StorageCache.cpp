#include "storage_cache/StorageCache.h"

StorageCache::StorageCache(QObject *parent)
    : Storage(parent)
{
}
