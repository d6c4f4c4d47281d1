#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

namespace storage_cache_impl {
class StorageCacheImpl;
}

// The storage cache over a fresh database, reading a stored restart snapshot as a start after a damaged or
// forged one would. The snapshot is checksummed, so the input's first octet says what it is:
//   even  the stored bytes as they are;
//   odd   the rest is the payload, stored with the version and its digest as the cache writes them.
// A snapshot the cache accepts must come out of it again as one it accepts.
class StorageSnapshotFuzzRun
{
public:
    StorageSnapshotFuzzRun();
    ~StorageSnapshotFuzzRun();

    void read(const QByteArray &input);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<storage_cache_impl::StorageCacheImpl> m_cache;
};
