/*
 * Ties the account statuses to their texts, offers them as one shared list and decides which
 * status may follow which.
 */
#include "enums/UserStatus.h"

#include "prime/EnumerationTable.h"

#include <QDebug>

namespace {

constexpr EnumerationEntry kUserStatusEntries[] = {
    {UserStatus::Active, "Active"},
    {UserStatus::Suspended, "Suspended"},
    {UserStatus::DeletionInProgress, "DeletionInProgress"},
};

// Falling back to Suspended keeps an account with an unreadable status from counting as Active.
constexpr EnumerationTable kUserStatusTable(kUserStatusEntries,
    {.fallback = UserStatus::Suspended, .fromIntLogText = "Unexpected intValue:"});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(UserStatus, kUserStatusTable)

const QList<UserStatus> &UserStatus::allValues()
{
    static const QList<UserStatus> values = kUserStatusTable.values<UserStatus>();
    return values;
}

bool UserStatus::isTransitionAllowed(Value newValue) const
{
    switch (newValue) {
    // An account in deletion cannot become Active directly; it has to pass through Suspended
    // first.
    case Active:
        return m_value == Suspended;
    case Suspended:
        return m_value == Active || m_value == DeletionInProgress;
    case DeletionInProgress:
        return m_value == Active || m_value == Suspended;
    }
    // Reached only when a number outside the enum was cast to Value, since the three listed values
    // return above.
    qCritical() << "Unexpected newValue:" << int(newValue);
    return false;
}
