#include "impl/PropertyRecordEntries.h"

#include "serialization/ArgListByteForm.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace persistent_data_entities_impl {

namespace {

constexpr qsizetype kEntryTagSize = 1;
constexpr qsizetype kEntryLengthSize = 4;

} // namespace

bool PropertyRecordEntries::read(const QByteArray &bytes)
{
    m_entries.clear();
    if (readPairs(bytes))
        return true;
    m_entries.clear();
    return false;
}

const ArgList &PropertyRecordEntries::item(qint16 key) const
{
    static const ArgList missing;
    for (const Entry &entry : m_entries) {
        if (entry.key == key)
            return entry.item;
    }
    return missing;
}

void PropertyRecordEntries::insert(qint16 key, const ArgList &item)
{
    if (Entry *entry = find(key))
        entry->item = item;
    else
        m_entries.append({key, item});
}

QByteArray PropertyRecordEntries::toByteArray() const
{
    QVarLengthArray<const Entry *, 20> ordered;
    for (const Entry &entry : m_entries)
        ordered.append(&entry);
    std::sort(ordered.begin(), ordered.end(),
              [](const Entry *left, const Entry *right) { return left->key < right->key; });
    ArgList pairs;
    for (const Entry *entry : ordered) {
        pairs.addInt16(entry->key);
        pairs.addByteArray(entry->item.toByteArray());
    }
    return pairs.toByteArray();
}

bool PropertyRecordEntries::readPairs(const QByteArray &bytes)
{
    // The walk steps over Int16 and ByteArray items only: any other item makes ArgMap refuse the bytes.
    if (!ArgListByteForm::isValid(bytes))
        return false;
    const char *const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    int largestKey = std::numeric_limits<int>::min();
    while (at < size) {
        if (ArgList::typeFromByte(data[at]) != ArgList::Type::Int16)
            return false;
        const qint16 key = qFromLittleEndian<qint16>(data + at + kEntryTagSize);
        at += kEntryTagSize + qsizetype(sizeof(qint16));
        if (at == size || ArgList::typeFromByte(data[at]) != ArgList::Type::ByteArray)
            return false;
        const qint32 length = qFromLittleEndian<qint32>(data + at + kEntryTagSize);
        at += kEntryTagSize + kEntryLengthSize;
        ArgList item;
        if (!ArgList::fromByteArray(QByteArray::fromRawData(data + at, length), &item) || item.count() != 1)
            return false;
        at += length;
        // Writers give ascending keys: a key above all before it repeats none and needs no search.
        if (key > largestKey)
            m_entries.append({key, item});
        else
            insert(key, item);
        largestKey = std::max(largestKey, int(key));
    }
    return true;
}

PropertyRecordEntries::Entry *PropertyRecordEntries::find(qint16 key)
{
    for (Entry &entry : m_entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

} // namespace persistent_data_entities_impl
