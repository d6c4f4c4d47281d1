#pragma once

#include "enums/PermissionState.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"
#include "permissions/PermissionStateMerger.h"
#include "prime/CallerLocation.h"
#include "impl/PropertyRecordEntries.h"
#include "serialization/ItemCodec.h"

#include <QByteArray>
#include <QDebug>
#include <QMessageLogger>

#include <span>
#include <utility>
#include <vector>

namespace persistent_data_entities_impl {

// One permission of a permission set: its key in the byte form, its member and the member's name.
template <typename Set>
struct PermissionField
{
    qint16 key;
    PermissionState Set::*member;
    const char *name;
};

// The field tables of the two sets, in key order; defined beside each set.
std::span<const PermissionField<GlobalPermissions>> globalPermissionFields();
std::span<const PermissionField<RoomPermissions>> roomPermissionFields();

// Every key with its state's number as Int8.
template <typename Set>
QByteArray writePermissionSet(const Set &set, std::span<const PermissionField<Set>> fields)
{
    PropertyRecordEntries entries;
    for (const PermissionField<Set> &field : fields) {
        ArgList item;
        ItemCodec<PermissionState>::add(item, set.*field.member);
        entries.insert(field.key, item);
    }
    return entries.toByteArray();
}

// Reads the ArgMap form into *out; a missing or mistyped key counts as Inherited. Bytes that are no ArgMap
// leave *out as it was, with one Critical entry from the caller's location.
template <typename Set>
bool readPermissionSet(const QByteArray &bytes, std::span<const PermissionField<Set>> fields, Set *out,
                       CallerLocation location = CallerLocation::current())
{
    PropertyRecordEntries entries;
    if (!entries.read(bytes)) {
        QMessageLogger(location.file_name(), int(location.line()), location.function_name()).critical()
            << "ArgMap::fromByteArray failed";
        return false;
    }
    for (const PermissionField<Set> &field : fields) {
        PermissionState state = PermissionState::Inherited;
        ItemCodec<PermissionState>::get(entries.items(), entries.indexOf(field.key), &state);
        out->*field.member = state;
    }
    return true;
}

// Lays (set, restrictOnly) layers over each other, lowest first, one permission at a time.
template <typename Set>
Set mergePermissionSets(const std::vector<std::pair<Set, bool>> &layers, std::span<const PermissionField<Set>> fields)
{
    Set result;
    for (const PermissionField<Set> &field : fields) {
        PermissionStateMerger merger;
        for (const auto &[set, restrictOnly] : layers)
            merger.add(set.*field.member, restrictOnly);
        result.*field.member = merger.merge();
    }
    return result;
}

// Every permission set to the same state.
template <typename Set>
Set uniformPermissionSet(PermissionState state, std::span<const PermissionField<Set>> fields)
{
    Set result;
    for (const PermissionField<Set> &field : fields)
        result.*field.member = state;
    return result;
}

} // namespace persistent_data_entities_impl
