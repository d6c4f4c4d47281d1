#pragma once

#include "impl/PropertyRecordEntries.h"
#include "serialization/ArgList.h"
#include "serialization/ItemCodec.h"

#include <QByteArray>

#include <span>

namespace persistent_data_entities_impl {

// One field of an ArgMap-backed property record: how its one item is written under its key and read back,
// from its position in the record's items, into a record that starts as the default record (from position -1,
// where every getter fails, when the key is missing). Records list
// their fields once, in a constant table:
//     constexpr PropertyField<RoomProperties> kFields[] = {
//         nestedField<&RoomProperties::m_specificRoomPermissions>(1),
//         plainField<&RoomProperties::m_autoAddNewUsersToThisRoom>(2), ...};
template <typename Record>
struct PropertyField
{
    qint16 key;
    void (*write)(const Record &record, ArgList &item);
    void (*read)(const ArgList &items, qint64 index, Record &record);
};

template <typename MemberPointer>
struct MemberOf;

template <typename Record, typename T>
struct MemberOf<T Record::*>
{
    using RecordType = Record;
    using Type = T;
};

// A field stored as the ArgMap item of its own type; a missing or mistyped item keeps the record's default.
template <auto Member>
constexpr PropertyField<typename MemberOf<decltype(Member)>::RecordType> plainField(qint16 key)
{
    using Record = typename MemberOf<decltype(Member)>::RecordType;
    using T = typename MemberOf<decltype(Member)>::Type;
    return {key, [](const Record &record, ArgList &item) { ItemCodec<T>::add(item, record.*Member); },
            [](const ArgList &items, qint64 index, Record &record) { ItemCodec<T>::get(items, index, &(record.*Member)); }};
}

// A value class stored as a ByteArray item of its own byte form; a missing or mistyped item reads as the
// value of empty bytes.
template <auto Member>
constexpr PropertyField<typename MemberOf<decltype(Member)>::RecordType> nestedField(qint16 key)
{
    using Record = typename MemberOf<decltype(Member)>::RecordType;
    using T = typename MemberOf<decltype(Member)>::Type;
    return {key,
            [](const Record &record, ArgList &item) {
                ItemCodec<QByteArray>::add(item, (record.*Member).toByteArray());
            },
            [](const ArgList &items, qint64 index, Record &record) {
                QByteArray bytes;
                ItemCodec<QByteArray>::get(items, index, &bytes);
                record.*Member = T::fromByteArray(bytes);
            }};
}

// An enumeration class stored as an Int8 item of its number; a missing or mistyped item reads as -1, which the
// enumeration's fromInt logs and replaces by its fallback.
template <auto Member>
constexpr PropertyField<typename MemberOf<decltype(Member)>::RecordType> enumerationField(qint16 key)
{
    using Record = typename MemberOf<decltype(Member)>::RecordType;
    using T = typename MemberOf<decltype(Member)>::Type;
    return {key,
            [](const Record &record, ArgList &item) {
                ItemCodec<qint8>::add(item, qint8((record.*Member).toInt()));
            },
            [](const ArgList &items, qint64 index, Record &record) {
                qint8 number = -1;
                ItemCodec<qint8>::get(items, index, &number);
                record.*Member = T::fromInt(number);
            }};
}

// Every field under its key, in ascending key order as an ArgMap writes them.
template <typename Record>
QByteArray writePropertyRecord(const Record &record, std::span<const PropertyField<Record>> fields)
{
    PropertyRecordEntries entries;
    for (const PropertyField<Record> &field : fields) {
        ArgList item;
        field.write(record, item);
        entries.insert(field.key, item);
    }
    return entries.toByteArray();
}

// The default record with every field found in the map; unknown keys are ignored, and bytes that are no
// ArgMap give the default record without a log entry.
template <typename Record>
Record readPropertyRecord(const QByteArray &bytes, std::span<const PropertyField<Record>> fields)
{
    Record record;
    PropertyRecordEntries entries;
    if (!entries.read(bytes))
        return record;
    for (const PropertyField<Record> &field : fields)
        field.read(entries.items(), entries.indexOf(field.key), record);
    return record;
}

} // namespace persistent_data_entities_impl
