/*
 * Writes an incoming call as JSON members in two forms: short names for content that will be
 * encrypted, and names prefixed with "callkit." for payloads sent in readable form. Both write ids
 * as strings, so the readable form fits FCM's data object unchanged.
 */
#include "impl/PushContent.h"

namespace push_notification_sender_impl {

// The caller's name is left out here; a client that wants it in the encrypted content adds it
// itself.
QJsonObject PushContent::call(const IncomingCallPushNotification &notification)
{
    return {
        {QStringLiteral("serverId"), PushPayloadText::fromServerId(notification.m_serverId)},
        {QStringLiteral("callId"), PushPayloadText::fromCallId(notification.m_callId)},
        {QStringLiteral("callerUserId"), PushPayloadText::fromId(notification.m_callerUserId)},
        {QStringLiteral("calleeUserId"), PushPayloadText::fromId(notification.m_calleeUserId)},
        {QStringLiteral("roomId"), PushPayloadText::fromId(notification.m_roomId)},
    };
}

QJsonObject PushContent::callKit(const IncomingCallPushNotification &notification)
{
    // These members share the top level of the payload with no wrapper, so the prefix and the
    // message type mark them as a call.
    QJsonObject members{
        {QStringLiteral("callkit.messageType"), QStringLiteral("incoming-call")},
        {QStringLiteral("callkit.serverId"), PushPayloadText::fromServerId(notification.m_serverId)},
        {QStringLiteral("callkit.callId"), PushPayloadText::fromCallId(notification.m_callId)},
        {QStringLiteral("callkit.callerUserId"), PushPayloadText::fromId(notification.m_callerUserId)},
        {QStringLiteral("callkit.calleeUserId"), PushPayloadText::fromId(notification.m_calleeUserId)},
        {QStringLiteral("callkit.roomId"), PushPayloadText::fromId(notification.m_roomId)},
    };
    if (!notification.m_callerUserName.isEmpty())
        members.insert(QStringLiteral("callkit.callerUserName"), notification.m_callerUserName);
    return members;
}

} // namespace push_notification_sender_impl
