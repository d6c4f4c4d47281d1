/*
 * Converts between a byte form of alternating Int16 keys and byte arrays, each array holding a
 * one-item list, and entries that can be looked up by key. Reading walks the bytes once, joins the
 * item bytes into one list and notes for each key the position of its item. Writing gathers lists
 * through insert and sorts them only on output. The two directions share no storage, so
 * toByteArray does not write what read found.
 */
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
    m_readEntries.clear();
    m_items = ArgList();
    if (readPairs(bytes))
        return true;
    // The walk may have stored keys before it met a bad pair; without this second clearing,
    // indexOf would give positions for items that were never decoded.
    m_readEntries.clear();
    m_items = ArgList();
    return false;
}

qint64 PropertyRecordEntries::indexOf(qint16 key) const
{
    for (const ReadEntry &entry : m_readEntries) {
        if (entry.key == key)
            return entry.index;
    }
    return -1;
}

void PropertyRecordEntries::insert(qint16 key, const ArgList &item)
{
    if (WrittenEntry *entry = findWritten(key))
        entry->item = item;
    else
        m_writtenEntries.append({key, item});
}

QByteArray PropertyRecordEntries::toByteArray() const
{
    // Sorting pointers leaves the entries where they are, which this const method requires, and
    // avoids moving their lists.
    QVarLengthArray<const WrittenEntry *, 20> ordered;
    for (const WrittenEntry &entry : m_writtenEntries)
        ordered.append(&entry);
    // Keys are unique because insert replaces, so the unstable sort still gives one fixed order.
    std::sort(ordered.begin(), ordered.end(),
              [](const WrittenEntry *left, const WrittenEntry *right) { return left->key < right->key; });
    ArgList pairs;
    for (const WrittenEntry *entry : ordered) {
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
    QByteArray gathered;
    // The joined items are always shorter than the input, as the keys and headers drop out, so one
    // reservation is enough.
    gathered.reserve(size);
    qsizetype at = 0;
    qint64 pairCount = 0;
    // An int can start below every qint16, so even a first key of -32768 counts as larger.
    int largestKey = std::numeric_limits<int>::min();
    while (at < size) {
        if (ArgList::typeFromByte(data[at]) != ArgList::Type::Int16)
            return false;
        // A pair is a tag and 2 key bytes, then a tag, 4 length bytes and the item. With an Int16
        // item of 3 bytes that makes 3 + 5 + 3 = 11, so the next pair starts 11 bytes on.
        const qint16 key = qFromLittleEndian<qint16>(data + at + kEntryTagSize);
        at += kEntryTagSize + qsizetype(sizeof(qint16));
        if (at == size || ArgList::typeFromByte(data[at]) != ArgList::Type::ByteArray)
            return false;
        const qint32 length = qFromLittleEndian<qint32>(data + at + kEntryTagSize);
        at += kEntryTagSize + kEntryLengthSize;
        // A valid non-empty list holds at least one item; that the gathered list counts one item per pair then
        // shows that each held exactly one.
        if (length == 0 || !ArgListByteForm::isValid(QByteArrayView(data + at, length)))
            return false;
        gathered.append(data + at, length);
        at += length;
        // Writers give ascending keys: a key above all before it repeats none and needs no search.
        const qint64 index = pairCount++;
        auto entry = key > largestKey ? m_readEntries.end()
                                      : std::find_if(m_readEntries.begin(), m_readEntries.end(),
                                                     [key](const ReadEntry &read) { return read.key == key; });
        // Keys 3, 5, 3 leave two entries: the third is not above 5, so the search finds key 3 and
        // moves its index from 0 to 2. Item 0 stays in the list, but no key leads to it.
        if (entry == m_readEntries.end())
            m_readEntries.append({key, index});
        else
            entry->index = index;
        largestKey = std::max(largestKey, int(key));
    }
    // Indexes count pairs but are used as item positions, so a pair with two items would shift all
    // positions after it.
    return ArgList::fromByteArray(gathered, &m_items) && m_items.count() == pairCount;
}

PropertyRecordEntries::WrittenEntry *PropertyRecordEntries::findWritten(qint16 key)
{
    for (WrittenEntry &entry : m_writtenEntries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

} // namespace persistent_data_entities_impl
