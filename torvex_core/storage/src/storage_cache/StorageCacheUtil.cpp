#include "storage_cache/StorageCacheUtil.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QtEndian>

#include <array>

namespace storage_cache_impl {

namespace {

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
        if (reader.hasError()) {
            qCritical().noquote() << reader.errorText();
            return false;
        }
        Value value;
        if (!decode(valueBytes, &value))
            return false;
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
        return fromByteArray(valueBytes, inner);
    });
}

void StorageCacheUtil::appendByteArrayItem(QByteArray *list, QByteArrayView bytes)
{
    std::array<char, kByteArrayItemOverhead> prefix;
    writeByteArrayItemPrefix(prefix.data(), bytes.size());
    list->append(prefix.data(), prefix.size());
    list->append(bytes);
}

qsizetype StorageCacheUtil::openByteArrayItem(QByteArray *list)
{
    const qsizetype itemStart = list->size();
    list->resize(itemStart + kByteArrayItemOverhead);
    return itemStart;
}

void StorageCacheUtil::closeByteArrayItem(QByteArray *list, qsizetype itemStart)
{
    writeByteArrayItemPrefix(list->data() + itemStart, list->size() - itemStart - kByteArrayItemOverhead);
}

void StorageCacheUtil::appendInt64Item(QByteArray *list, qint64 value)
{
    const qsizetype itemStart = list->size();
    list->resize(itemStart + kInt64ItemSize);
    writeInt64Item(list->data() + itemStart, value);
}

char *StorageCacheUtil::writeByteArrayItemPrefix(char *at, qsizetype length)
{
    at[0] = char(ArgList::Type::ByteArray);
    qToLittleEndian<qint32>(qint32(length), at + 1);
    return at + kByteArrayItemOverhead;
}

char *StorageCacheUtil::writeInt64Item(char *at, qint64 value)
{
    at[0] = char(ArgList::Type::Int64);
    qToLittleEndian<qint64>(value, at + 1);
    return at + kInt64ItemSize;
}

char *StorageCacheUtil::writeInt64VectorItem(char *at, const QList<qint64> &values)
{
    at[0] = char(ArgList::Type::Int64Vector);
    qToLittleEndian<qint32>(qint32(values.size()), at + 1);
    // An empty list has no buffer, and the conversion must not be handed a null pointer.
    if (!values.isEmpty())
        qToLittleEndian<qint64>(values.constData(), values.size(), at + int64VectorItemSize(0));
    return at + int64VectorItemSize(values.size());
}

} // namespace storage_cache_impl
