#include "enums/UserStatus.h"

#include "impl/EnumerationTable.h"

#include <QDebug>

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {UserStatus::Active, "Active"},
    {UserStatus::Suspended, "Suspended"},
    {UserStatus::DeletionInProgress, "DeletionInProgress"},
};

constexpr EnumerationTable kTable(kEntries, UserStatus::Suspended, "Unexpected intValue:");

} // namespace

UserStatus UserStatus::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

const QList<UserStatus> &UserStatus::allValues()
{
    static const QList<UserStatus> values = kTable.values<UserStatus>();
    return values;
}

QString UserStatus::name() const
{
    return kTable.name(m_value);
}

bool UserStatus::isTransitionAllowed(Value newValue) const
{
    switch (newValue) {
    case Active:
        return m_value == Suspended;
    case Suspended:
        return m_value == Active || m_value == DeletionInProgress;
    case DeletionInProgress:
        return m_value == Active || m_value == Suspended;
    }
    qCritical() << "Unexpected newValue:" << int(newValue);
    return false;
}
