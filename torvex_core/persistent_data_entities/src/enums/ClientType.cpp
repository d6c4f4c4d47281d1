#include "enums/ClientType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kClientTypeEntries[] = {
    {ClientType::Unknown, "Unknown"},
    {ClientType::Windows, "Windows"},
    {ClientType::MacOS, "MacOS"},
    {ClientType::LinuxDesktop, "LinuxDesktop"},
    {ClientType::Android, "Android"},
    {ClientType::iOS, "iOS"},
    {ClientType::Web, "Web"},
};

constexpr EnumerationTable kClientTypeTable(kClientTypeEntries,
    {.fallback = ClientType::Unknown,
     .fromIntLogText = "Unexpected intValue:",
     .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ClientType ClientType::fromInt(int intValue)
{
    return Value(kClientTypeTable.fromInt(intValue));
}

QString ClientType::name() const
{
    return kClientTypeTable.name(m_value);
}
