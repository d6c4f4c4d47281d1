#include "enums/PermissionState.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kPermissionStateEntries[] = {
    {PermissionState::Denied, "Denied"},
    {PermissionState::Granted, "Granted"},
    {PermissionState::Inherited, "Inherited"},
};

constexpr EnumerationTable kPermissionStateTable(kPermissionStateEntries,
    {.fallback = PermissionState::Inherited, .fromIntLogText = "Unexpected intValue:"});

} // namespace

PermissionState PermissionState::fromInt(int intValue)
{
    return Value(kPermissionStateTable.fromInt(intValue));
}

const QList<PermissionState> &PermissionState::allValues()
{
    static const QList<PermissionState> values = kPermissionStateTable.values<PermissionState>();
    return values;
}

QString PermissionState::name() const
{
    return kPermissionStateTable.name(m_value);
}
