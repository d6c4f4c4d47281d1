/*
 * Keeps the implementing class out of the header, so callers of create() see only StorageCache.
 */
#include "storage_cache/StorageCache.h"

#include "storage_cache/StorageCacheImpl.h"

StorageCache::StorageCache(QObject *parent)
    : Storage(parent)
{
}

StorageCache *StorageCache::create(Storage *storage, QObject *parent)
{
    return new storage_cache_impl::StorageCacheImpl(storage, parent);
}
