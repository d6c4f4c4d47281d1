#include "enums/PermissionState.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {PermissionState::Denied, "Denied"},
    {PermissionState::Granted, "Granted"},
    {PermissionState::Inherited, "Inherited"},
};

constexpr EnumerationTable kTable(kEntries, PermissionState::Inherited, "Unexpected intValue:");

} // namespace

PermissionState PermissionState::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

const QList<PermissionState> &PermissionState::allValues()
{
    static const QList<PermissionState> values = kTable.values<PermissionState>();
    return values;
}

QString PermissionState::name() const
{
    return kTable.name(m_value);
}
