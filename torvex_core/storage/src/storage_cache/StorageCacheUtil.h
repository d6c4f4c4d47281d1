#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

namespace storage_cache_impl {

// Byte forms of the nested hashes of the cache snapshot: ArgLists of Int64 keys, each followed by its value as
// a ByteArray (the inner hash's own form for the nested one). The readers change the target only on success.
class StorageCacheUtil
{
public:
    using BytesById = QHash<qint64, QByteArray>;
    using BytesByIdById = QHash<qint64, BytesById>;

    static QByteArray toByteArray(const BytesById &hash);
    static QByteArray toByteArray(const BytesByIdById &hash);
    static bool fromByteArray(const QByteArray &bytes, BytesById *out);
    static bool fromByteArray(const QByteArray &bytes, BytesByIdById *out);
};

} // namespace storage_cache_impl
