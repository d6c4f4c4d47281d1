/*
 * Gives a push target its printable name from a table of the two named values.
 */
#include "messages/options/PushNotificationTarget.h"

#include "prime/EnumerationTable.h"

namespace client_server_protocol {

namespace {

constexpr EnumerationEntry kPushNotificationTargetEntries[] = {
    {PushNotificationTarget::SenderOnly, "SenderOnly"},
    {PushNotificationTarget::AllUsers, "AllUsers"},
};

constexpr EnumerationTable kPushNotificationTargetTable(kPushNotificationTargetEntries);

} // namespace

QString PushNotificationTarget::name() const
{
    // Asking contains first lets a number such as 5 print as Unknown without a table lookup that
    // would miss.
    return kPushNotificationTargetTable.contains(m_value) ? kPushNotificationTargetTable.name(m_value)
                                                          : QStringLiteral("Unknown");
}

} // namespace client_server_protocol
