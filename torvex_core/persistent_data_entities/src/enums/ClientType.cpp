#include "enums/ClientType.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;
using persistent_data_entities_impl::UnknownNameLogStyle;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {ClientType::Unknown, "Unknown"},
    {ClientType::Windows, "Windows"},
    {ClientType::MacOS, "MacOS"},
    {ClientType::LinuxDesktop, "LinuxDesktop"},
    {ClientType::Android, "Android"},
    {ClientType::iOS, "iOS"},
    {ClientType::Web, "Web"},
};

constexpr EnumerationTable kTable(kEntries, ClientType::Unknown, "Unexpected intValue:", UnknownNameLogStyle::PlainNumber);

} // namespace

ClientType ClientType::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString ClientType::name() const
{
    return kTable.name(m_value);
}
