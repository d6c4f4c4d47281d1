/*
 * Turns hashes into flat lists of alternating keys and values and back. One writer and one reader
 * template do the walking, and the public overloads supply the step for a single value. For the
 * nested hash that step is the overload for the inner one, so each inner hash travels as a single
 * byte array.
 */
#include "storage_cache/StorageCacheUtil.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

namespace {

// QHash has no fixed order, so equal hashes may give different bytes; compare the hashes, not
// their forms.
template <typename Value, typename Write>
QByteArray storageCacheUtilWrite(const QHash<qint64, Value> &hash, Write write)
{
    ArgList list;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        list.addInt64(it.key());
        list.addByteArray(write(it.value()));
    }
    return list.toByteArray();
}

// Decode turns a value's bytes into the stored value and returns false when they do not read.
template <typename Value, typename Decode>
bool storageCacheUtilRead(const QByteArray &bytes, QHash<qint64, Value> *out, Decode decode)
{
    // Bytes that are no list give the reader no next item, hence an empty hash.
    ArgReader reader(bytes);
    QHash<qint64, Value> result;
    while (reader.hasNext()) {
        const qint64 key = reader.readInt64();
        const QByteArray valueBytes = reader.readByteArray();
        // One check covers both reads, so a key without a value is refused here.
        if (reader.hasError()) {
            qCritical().noquote() << reader.errorText();
            return false;
        }
        Value value;
        if (!decode(valueBytes, &value))
            return false;
        // If a key occurs twice, the later value wins.
        result.insert(key, value);
    }
    *out = result;
    return true;
}

} // namespace

QByteArray StorageCacheUtil::toByteArray(const BytesById &hash)
{
    return storageCacheUtilWrite(hash, [](const QByteArray &value) { return value; });
}

QByteArray StorageCacheUtil::toByteArray(const BytesByIdById &hash)
{
    // {5: {1: b}} becomes the key 5 followed by a byte array that itself holds the key 1 and b.
    return storageCacheUtilWrite(hash, [](const BytesById &inner) { return toByteArray(inner); });
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, BytesById *out)
{
    return storageCacheUtilRead(bytes, out, [](const QByteArray &valueBytes, QByteArray *value) {
        *value = valueBytes;
        return true;
    });
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, BytesByIdById *out)
{
    return storageCacheUtilRead(bytes, out, [](const QByteArray &valueBytes, BytesById *inner) {
        // Inner bytes that are no list give an empty inner hash, not a failure.
        return fromByteArray(valueBytes, inner);
    });
}

} // namespace storage_cache_impl
