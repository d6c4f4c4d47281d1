#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

// The byte form of an ArgList checked and written without building the list. The check is for a reader on a hot
// path that then walks the first items of the checked bytes itself; it shares the one checker with
// ArgList::fromByteArray. The writers compose a large form in one buffer sized up front instead of copying it
// from list to list; each writes exactly the item that ArgList's add member of the type appends.
class ArgListByteForm
{
public:
    // True exactly when ArgList::fromByteArray accepts the bytes.
    static bool isValid(QByteArrayView bytes);

    static constexpr qsizetype ByteArrayItemOverhead = 5;
    static constexpr qsizetype Int64ItemSize = 1 + sizeof(qint64);
    // A vector item is its tag, its count and the elements.
    static constexpr qsizetype int64VectorItemSize(qsizetype count)
    {
        return ByteArrayItemOverhead + qsizetype(sizeof(qint64)) * count;
    }

    static void appendByteArrayItem(QByteArray *form, QByteArrayView bytes);
    // A ByteArray item written in place: open returns where it starts, and close sets its length from what was
    // appended since.
    static qsizetype openByteArrayItem(QByteArray *form);
    static void closeByteArrayItem(QByteArray *form, qsizetype itemStart);
    static void appendInt64Item(QByteArray *form, qint64 value);

    // Writers into room already made in a form, for forms whose sizes are summed first; each returns the end of
    // what it wrote.
    static char *writeByteArrayItemPrefix(char *at, qsizetype length);
    static char *writeInt64Item(char *at, qint64 value);
    static char *writeInt64VectorItem(char *at, const QList<qint64> &values);
};
