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
    // wins. The lists read point into the bytes, which must outlive them; every getter copies what it returns.
    bool read(const QByteArray &bytes);
    // The key's one-item list, or an empty list (on which every getter fails) when the key is missing.
    const ArgList &item(qint16 key) const;

    // Sets the key's list, replacing one set before.
    void insert(qint16 key, const ArgList &item);
    // The pairs in ascending key order.
    QByteArray toByteArray() const;

private:
    struct Entry
    {
        qint16 key = 0;
        ArgList item;
    };

    bool readPairs(const QByteArray &bytes);
    Entry *find(qint16 key);

    QVarLengthArray<Entry, 20> m_entries;
};

} // namespace persistent_data_entities_impl
