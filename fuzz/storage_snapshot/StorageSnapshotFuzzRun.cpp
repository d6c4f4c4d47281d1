#include "StorageSnapshotFuzzRun.h"

#include "StorageImpl.h"
#include "serialization/ArgList.h"
#include "storage_cache/StorageCacheImpl.h"

#include <QCryptographicHash>

#include <cstdlib>

namespace {

QByteArray storedSnapshot(const QByteArray &input)
{
    if (input.isEmpty() || (input.at(0) & 1) == 0)
        return input.mid(1);
    const QByteArray payload = input.sliced(1);
    ArgList snapshot;
    snapshot.addInt16(1);
    snapshot.addByteArray(payload);
    snapshot.addByteArray(QCryptographicHash::hash(payload, QCryptographicHash::Sha1));
    return snapshot.toByteArray();
}

} // namespace

StorageSnapshotFuzzRun::StorageSnapshotFuzzRun()
    : m_cache(std::make_unique<storage_cache_impl::StorageCacheImpl>(
          new StorageImpl(m_folder.filePath(QStringLiteral("torvex.db")), nullptr), nullptr))
{
    // Hashing once here sets OpenSSL up before a static run is complete, so that at exit OpenSSL is cleaned up
    // only after the destructor has saved the last snapshot with it.
    m_cache->toByteArray();
}

StorageSnapshotFuzzRun::~StorageSnapshotFuzzRun() = default;

void StorageSnapshotFuzzRun::read(const QByteArray &input)
{
    if (!m_cache->fromByteArray(storedSnapshot(input)))
        return;
    m_cache->toString();
    if (!m_cache->fromByteArray(m_cache->toByteArray()))
        std::abort();
}
