#pragma once

#include "serialization/ArgMap.h"
#include "serialization/ItemCodec.h"

#include <QByteArray>

#include <span>

namespace persistent_data_entities_impl {

// One field of an ArgMap-backed property record: how it is written under its key and read back into a
// record that starts as the default record. Records list their fields once, in a constant table:
//     constexpr PropertyField<RoomProperties> kFields[] = {
//         nestedField<&RoomProperties::m_specificRoomPermissions>(1),
//         plainField<&RoomProperties::m_autoAddNewUsersToThisRoom>(2), ...};
template <typename Record>
struct PropertyField
{
    qint16 key;
    void (*write)(const Record &record, qint16 key, ArgMap &map);
    void (*read)(const ArgMap &map, qint16 key, Record &record);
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
    return {key, [](const Record &record, qint16 k, ArgMap &map) { ItemCodec<T>::insert(map, k, record.*Member); },
            [](const ArgMap &map, qint16 k, Record &record) { ItemCodec<T>::get(map, k, &(record.*Member)); }};
}

// A value class stored as a ByteArray item of its own byte form; a missing or mistyped item reads as the
// value of empty bytes.
template <auto Member>
constexpr PropertyField<typename MemberOf<decltype(Member)>::RecordType> nestedField(qint16 key)
{
    using Record = typename MemberOf<decltype(Member)>::RecordType;
    using T = typename MemberOf<decltype(Member)>::Type;
    return {key,
            [](const Record &record, qint16 k, ArgMap &map) {
                ItemCodec<QByteArray>::insert(map, k, (record.*Member).toByteArray());
            },
            [](const ArgMap &map, qint16 k, Record &record) {
                QByteArray bytes;
                ItemCodec<QByteArray>::get(map, k, &bytes);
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
            [](const Record &record, qint16 k, ArgMap &map) {
                ItemCodec<qint8>::insert(map, k, qint8((record.*Member).toInt()));
            },
            [](const ArgMap &map, qint16 k, Record &record) {
                qint8 number = -1;
                ItemCodec<qint8>::get(map, k, &number);
                record.*Member = T::fromInt(number);
            }};
}

// Every field under its key; an ArgMap orders the keys itself.
template <typename Record>
QByteArray writePropertyRecord(const Record &record, std::span<const PropertyField<Record>> fields)
{
    ArgMap map;
    for (const PropertyField<Record> &field : fields)
        field.write(record, field.key, map);
    return map.toByteArray();
}

// The default record with every field found in the map; unknown keys are ignored, and bytes that are no
// ArgMap give the default record without a log entry.
template <typename Record>
Record readPropertyRecord(const QByteArray &bytes, std::span<const PropertyField<Record>> fields)
{
    Record record;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map))
        return record;
    for (const PropertyField<Record> &field : fields)
        field.read(map, field.key, record);
    return record;
}

} // namespace persistent_data_entities_impl
