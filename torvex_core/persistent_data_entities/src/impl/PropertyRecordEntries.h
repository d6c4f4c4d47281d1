#pragma once

#include "serialization/ArgList.h"

#include <QByteArray>
#include <QVarLengthArray>
#include <QtGlobal>

namespace persistent_data_entities_impl {

// The (key, one-item list) entries of an ArgMap byte form, read and written as ArgMap reads and writes them
// but without building the map: stored records are decoded by the thousand whenever a table is read.
class PropertyRecordEntries
{
public:
    // False, leaving no entries, for bytes that ArgMap::fromByteArray refuses; the last pair of a repeated key
    // wins. The items of all pairs are gathered into one list, so that a record costs two allocations rather
    // than one per pair.
    bool read(const QByteArray &bytes);
    // The item of every pair read, in stored order; every getter copies what it returns.
    const ArgList &items() const { return m_items; }
    // The key's position in items(), or -1 (at which every getter fails) when the key is missing.
    qint64 indexOf(qint16 key) const;

    // Sets the key's list, replacing one set before.
    void insert(qint16 key, const ArgList &item);
    // The pairs set by insert, in ascending key order.
    QByteArray toByteArray() const;

private:
    struct ReadEntry
    {
        qint16 key = 0;
        qint64 index = -1;
    };
    struct WrittenEntry
    {
        qint16 key = 0;
        ArgList item;
    };

    bool readPairs(const QByteArray &bytes);
    WrittenEntry *findWritten(qint16 key);

    QVarLengthArray<ReadEntry, 20> m_readEntries;
    ArgList m_items;
    QVarLengthArray<WrittenEntry, 20> m_writtenEntries;
};

} // namespace persistent_data_entities_impl
