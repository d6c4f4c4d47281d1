/*
 * Ties the three permission states to their texts and offers them as one shared list.
 */
#include "enums/PermissionState.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kPermissionStateEntries[] = {
    {PermissionState::Denied, "Denied"},
    {PermissionState::Granted, "Granted"},
    {PermissionState::Inherited, "Inherited"},
};

// With Inherited as the fallback, an unreadable state neither grants nor denies: overriddenBy then
// keeps the state of the layer below.
constexpr EnumerationTable kPermissionStateTable(kPermissionStateEntries,
    {.fallback = PermissionState::Inherited, .fromIntLogText = "Unexpected intValue:"});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(PermissionState, kPermissionStateTable)

const QList<PermissionState> &PermissionState::allValues()
{
    static const QList<PermissionState> values = kPermissionStateTable.values<PermissionState>();
    return values;
}
