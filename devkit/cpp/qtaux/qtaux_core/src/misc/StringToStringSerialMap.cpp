/*
 * Stores the pairs in a plain list that indexOf() scans for each keyed operation. After a=1 and
 * b=2, inserting a=3 leaves a=3, b=2.
 */
#include "misc/StringToStringSerialMap.h"

void StringToStringSerialMap::insert(const QString &key, const QString &value)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        m_entries.append(Entry(key, value));
    else
        m_entries[index].second = value;
}

bool StringToStringSerialMap::contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

QString StringToStringSerialMap::value(const QString &key, const QString &defaultValue) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? defaultValue : m_entries.at(index).second;
}

// Gives the key's position or -1. The first match is the only one, because insert() appends a key
// only when this finds none.
qsizetype StringToStringSerialMap::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first == key)
            return i;
    }
    return -1;
}
