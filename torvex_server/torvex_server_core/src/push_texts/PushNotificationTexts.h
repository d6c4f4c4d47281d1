#pragma once

#include "IncomingCallPushNotification.h"
#include "NudgePushNotification.h"
#include "TextMessagePushNotification.h"
#include "enums/ClientType.h"

#include <QByteArray>
#include <QString>

class PushTextEngine;
class TextMessage;
class UserSessionView;

// Builds the records of the pushes a phone shows for a text message, a nudge, an incoming call and the test
// push. Never fails: a missing user gives a fixed title or an empty caller name.
class PushNotificationTexts
{
public:
    PushNotificationTexts() = delete;

    static constexpr qsizetype kMaxBodyLength = 256;

    static QString unknownUserTitle();
    // The author's display name, or the fixed title when the user is gone.
    static QString titleOfUser(const PushTextEngine &engine, qint64 userId);
    // The plain text of the message by its markup, the raw text when that leaves nothing, cut to the limit.
    static QString bodyOfTextMessage(const TextMessage &textMessage);
    // At most the limit in UTF-16 units, never ending in half a surrogate pair.
    static QString cutToMaxBodyLength(const QString &body);

    // The texts and ids of one message, shared by every session that is told of it.
    static TextMessagePushNotification textMessagePushTemplate(const PushTextEngine &engine,
                                                               const TextMessage &textMessage);
    // The template addressed to one device of the receiving user.
    static TextMessagePushNotification addressedTo(TextMessagePushNotification notification, ClientType clientType,
                                                   const QString &deviceToken, qint64 userId,
                                                   bool isClientSignedByProductionCertificate,
                                                   const QByteArray &pushNotificationEncryptionKey);

    static TextMessagePushNotification pushNotificationTextOfTextMessage(
        ClientType clientType, const PushTextEngine &engine, const QString &deviceToken,
        const TextMessage &textMessage, qint64 userId, bool isClientSignedByProductionCertificate,
        const QByteArray &pushNotificationEncryptionKey);

    static NudgePushNotification pushNotificationOfNudge(ClientType clientType, const PushTextEngine &engine,
                                                         const QString &deviceToken, const QByteArray &serverId,
                                                         qint64 nudgingUserId, qint64 roomId,
                                                         bool isClientSignedByProductionCertificate,
                                                         const QByteArray &pushNotificationEncryptionKey);

    static IncomingCallPushNotification pushNotificationOfIncomingCall(
        ClientType clientType, const PushTextEngine &engine, const QByteArray &callId, const QString &deviceToken,
        qint64 callerUserId, qint64 calleeUserId, qint64 roomId, bool isClientSignedByProductionCertificate,
        const QByteArray &pushNotificationEncryptionKey);

    // The fixed test push for one session's device, with -1 for every id.
    static TextMessagePushNotification testPushNotification(const UserSessionView &session,
                                                            const QByteArray &serverId);
};
