/*
 * Builds the notification records for the client tests, with fixed content that a test can compare
 * with what a server received. Each builder takes the device's fields from forPushTestDevice and
 * then fills in what its own kind adds.
 */
#include "PushTestRecords.h"

#include "PushServicesFixture.h"

namespace {

template<typename Notification>
Notification forPushTestDevice(const PushTestRecords::Device &device)
{
    Notification notification;
    notification.m_clientType = device.clientType;
    notification.m_deviceToken = device.deviceToken;
    // PushPayloadText::fromServerId turns these three bytes into "0a0b0c", in lower case.
    notification.m_serverId = QByteArray::fromHex("0A0B0C");
    notification.m_isClientSignedByProductionCertificate = device.isProduction;
    notification.m_pushNotificationEncryptionKey = device.hasKey ? PushServicesFixture::kContentKey : QByteArray();
    return notification;
}

} // namespace

TextMessagePushNotification PushTestRecords::textMessage(const Device &device)
{
    auto notification = forPushTestDevice<TextMessagePushNotification>(device);
    notification.m_title = QStringLiteral("Ann in Lobby");
    notification.m_body = QStringLiteral("Lunch?");
    notification.m_userId = 5;
    // A negative id, where the other two kinds use 6; fromId writes it as "-1".
    notification.m_roomId = -1;
    notification.m_textMessageId = 9;
    return notification;
}

NudgePushNotification PushTestRecords::nudge(const Device &device)
{
    auto notification = forPushTestDevice<NudgePushNotification>(device);
    notification.m_title = QStringLiteral("Ann");
    notification.m_body = QStringLiteral("Nudge!");
    notification.m_userId = 5;
    notification.m_roomId = 6;
    return notification;
}

IncomingCallPushNotification PushTestRecords::incomingCall(const Device &device)
{
    auto notification = forPushTestDevice<IncomingCallPushNotification>(device);
    // Sixteen bytes, so fromCallId gives 00112233-4455-6677-8899-aabbccddeeff and not the nil
    // UUID.
    notification.m_callId = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    notification.m_callerUserName = QStringLiteral("Ann");
    // Caller 5, callee 8 and room 6 all differ, so a mix-up of the ids would show in the payload.
    notification.m_callerUserId = 5;
    notification.m_calleeUserId = 8;
    notification.m_roomId = 6;
    return notification;
}
