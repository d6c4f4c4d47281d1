#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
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

    // Appends the bytes to an ArgList's form as one ByteArray item, exactly as ArgList::addByteArray would: a
    // snapshot of megabytes is composed in one buffer sized up front, not copied from list to list.
    static void appendByteArrayItem(QByteArray *list, QByteArrayView bytes);
    static constexpr qsizetype kByteArrayItemOverhead = 5;
    // A ByteArray item written in place: open returns where it starts, and close sets its length from what
    // was appended since.
    static qsizetype openByteArrayItem(QByteArray *list);
    static void closeByteArrayItem(QByteArray *list, qsizetype itemStart);
    static void appendInt64Item(QByteArray *list, qint64 value);

    // Writers of single items into room already made in a list, for forms whose sizes are summed first; each
    // returns the end of what it wrote. A vector item is its tag, its count and the elements.
    static constexpr qsizetype kInt64ItemSize = 1 + sizeof(qint64);
    static constexpr qsizetype int64VectorItemSize(qsizetype count) { return 5 + qsizetype(sizeof(qint64)) * count; }
    static char *writeByteArrayItemPrefix(char *at, qsizetype length);
    static char *writeInt64Item(char *at, qint64 value);
    static char *writeInt64VectorItem(char *at, const QList<qint64> &values);
};

} // namespace storage_cache_impl
