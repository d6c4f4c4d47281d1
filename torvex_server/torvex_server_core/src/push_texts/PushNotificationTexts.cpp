/*
 * Fills push records from engine lookups, message contents and the data of the receiving session.
 * Text messages are built in two steps: a template holds what all receivers share, then
 * addressedTo adds the fields of one device. Nudges, calls and the test push are filled in one go,
 * the test push reusing addressedTo. Message bodies are reduced to plain text before they are cut,
 * so markup does not use up the length limit.
 */
#include "push_texts/PushNotificationTexts.h"

#include "markdown_engine/MarkdownEngine.h"
#include "push_texts/HtmlToPlainTextConverter.h"
#include "push_texts/PushTextEngine.h"
#include "services/UserSessionView.h"
#include "text_messages/TextMessage.h"

QString PushNotificationTexts::unknownUserTitle()
{
    return QStringLiteral("Unknown User");
}

QString PushNotificationTexts::titleOfUser(const PushTextEngine &engine, qint64 userId)
{
    // A deleted user does not stop the push: the lookup gives a null user, and the fixed title
    // takes the place of the name.
    const User user = engine.findUserByUserId(userId);
    return user.isNull() ? unknownUserTitle() : user.displayName();
}

QString PushNotificationTexts::bodyOfTextMessage(const TextMessage &textMessage)
{
    const QString &text = textMessage.text();
    QString body;
    // There is no default case: an unlisted markup leaves the body empty, which the check after
    // the switch turns into the raw text.
    switch (textMessage.textMarkupType().value()) {
    case TextMarkupType::TextHtml:
        body = HtmlToPlainTextConverter::toPlainText(text, true);
        break;
    case TextMarkupType::TextMarkdown:
        // Markdown is rendered to HTML first, so that one converter strips the tags and decodes
        // the references of both markups.
        body = HtmlToPlainTextConverter::toPlainText(
            MarkdownEngine::markdownToHtml(text, MarkdownEngine::HtmlModePassThrough), true);
        break;
    case TextMarkupType::TextPlain:
    // These skip the converter, which would take "if (a < b)" for an unclosed tag and drop
    // everything from the "<" on.
    case TextMarkupType::TextCode:
    case TextMarkupType::TextLatex:
        body = text;
        break;
    }
    // A conversion that leaves nothing, and a markup this server does not know, send the raw text.
    if (body.isEmpty())
        body = text;
    return cutToMaxBodyLength(body);
}

QString PushNotificationTexts::cutToMaxBodyLength(const QString &body)
{
    // The early return also guarantees that the index read below exists.
    if (body.size() <= kMaxBodyLength)
        return body;
    // Half a pair would reach the device as a replacement character.
    const bool endsInHighSurrogate = body.at(kMaxBodyLength - 1).isHighSurrogate();
    // With 300 units, the result is 256 long, or 255 when the unit at index 255 is the first half
    // of a pair.
    return body.first(endsInHighSurrogate ? kMaxBodyLength - 1 : kMaxBodyLength);
}

TextMessagePushNotification PushNotificationTexts::textMessagePushTemplate(const PushTextEngine &engine,
                                                                           const TextMessage &textMessage)
{
    // Client type, device token, receiving user, certificate flag and encryption key are not set
    // here; the record is ready to send only after addressedTo.
    TextMessagePushNotification notification;
    // The title names the author, whereas the record's user id will later be the receiver's.
    notification.m_title = titleOfUser(engine, textMessage.userId());
    notification.m_body = bodyOfTextMessage(textMessage);
    notification.m_badge = 0;
    notification.m_serverId = engine.serverId();
    notification.m_roomId = textMessage.roomId();
    notification.m_textMessageId = textMessage.textMessageId();
    return notification;
}

// The notification is taken by value, so the caller's template stays unaddressed and can serve the
// next session.
TextMessagePushNotification PushNotificationTexts::addressedTo(TextMessagePushNotification notification,
                                                               ClientType clientType, const QString &deviceToken,
                                                               qint64 userId,
                                                               bool isClientSignedByProductionCertificate,
                                                               const QByteArray &pushNotificationEncryptionKey)
{
    notification.m_clientType = clientType;
    notification.m_deviceToken = deviceToken;
    notification.m_userId = userId;
    notification.m_isClientSignedByProductionCertificate = isClientSignedByProductionCertificate;
    notification.m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
    return notification;
}

TextMessagePushNotification PushNotificationTexts::pushNotificationTextOfTextMessage(
    ClientType clientType, const PushTextEngine &engine, const QString &deviceToken, const TextMessage &textMessage,
    qint64 userId, bool isClientSignedByProductionCertificate, const QByteArray &pushNotificationEncryptionKey)
{
    // The template is built anew on each call, including the markup conversion. For many sessions,
    // build it once and call addressedTo for each, as TextMessagePushTrigger does.
    return addressedTo(textMessagePushTemplate(engine, textMessage), clientType, deviceToken, userId,
                       isClientSignedByProductionCertificate, pushNotificationEncryptionKey);
}

NudgePushNotification PushNotificationTexts::pushNotificationOfNudge(ClientType clientType,
                                                                     const PushTextEngine &engine,
                                                                     const QString &deviceToken,
                                                                     const QByteArray &serverId, qint64 nudgingUserId,
                                                                     qint64 roomId,
                                                                     bool isClientSignedByProductionCertificate,
                                                                     const QByteArray &pushNotificationEncryptionKey)
{
    NudgePushNotification notification;
    notification.m_clientType = clientType;
    notification.m_title = titleOfUser(engine, nudgingUserId);
    // The title is reused, so a missing user gives "Unknown User is calling you" without a second
    // lookup.
    notification.m_body = notification.m_title + QStringLiteral(" is calling you");
    notification.m_deviceToken = deviceToken;
    notification.m_serverId = serverId;
    // Here the user id is the one who nudges, not the receiver as in a text message push.
    notification.m_userId = nudgingUserId;
    notification.m_roomId = roomId;
    notification.m_isClientSignedByProductionCertificate = isClientSignedByProductionCertificate;
    notification.m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
    return notification;
}

IncomingCallPushNotification PushNotificationTexts::pushNotificationOfIncomingCall(
    ClientType clientType, const PushTextEngine &engine, const QByteArray &callId, const QString &deviceToken,
    qint64 callerUserId, qint64 calleeUserId, qint64 roomId, bool isClientSignedByProductionCertificate,
    const QByteArray &pushNotificationEncryptionKey)
{
    // The lookup is done here instead of through titleOfUser, because a missing caller must give
    // an empty name, not the fixed title.
    const User caller = engine.findUserByUserId(callerUserId);
    IncomingCallPushNotification notification;
    notification.m_clientType = clientType;
    notification.m_callId = callId;
    notification.m_serverId = engine.serverId();
    notification.m_deviceToken = deviceToken;
    notification.m_callerUserName = caller.isNull() ? QString() : caller.displayName();
    notification.m_callerUserId = callerUserId;
    notification.m_calleeUserId = calleeUserId;
    notification.m_roomId = roomId;
    notification.m_isClientSignedByProductionCertificate = isClientSignedByProductionCertificate;
    notification.m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
    return notification;
}

TextMessagePushNotification PushNotificationTexts::testPushNotification(const UserSessionView &session,
                                                                        const QByteArray &serverId)
{
    TextMessagePushNotification notification;
    notification.m_title = QStringLiteral("Test Notification");
    notification.m_body = QStringLiteral("This is test push notification");
    notification.m_badge = 0;
    notification.m_serverId = serverId;
    notification.m_userId = -1;
    notification.m_roomId = -1;
    notification.m_textMessageId = -1;
    // addressedTo overwrites the user id, so -1 has to be passed again to keep it.
    return addressedTo(notification, session.clientType(), session.clientDeviceToken(), -1,
                       session.isClientSignedByProductionCertificate(), session.pushNotificationEncryptionKey());
}
