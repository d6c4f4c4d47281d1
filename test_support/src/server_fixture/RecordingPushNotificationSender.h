/*
 * Turns pushes into plain text so that a test can compare a whole push, or a whole sequence of
 * them, as strings. The overrides share one list, so its order is the order of the calls across
 * the kinds of push. An incoming call leaves only the word "call", without its fields.
 */
#pragma once

#include "PushNotificationSender.h"

#include <QStringList>

// Records every push handed over as one line of its fields, in order; "enqueue" and "send" tell the two
// text-message routes apart.
class RecordingPushNotificationSender final : public PushNotificationSender
{
public:
    // Eleven fields joined by '|'. The certificate flag is formatted as a number, so true reads 1
    // and false reads 0; expected strings in tests must use these.
    static QString describe(const TextMessagePushNotification &n)
    {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
            .arg(n.m_clientType.name(), n.m_title, n.m_body, n.m_deviceToken, QString::number(n.m_badge),
                 QString::fromUtf8(n.m_serverId), QString::number(n.m_userId), QString::number(n.m_roomId),
                 QString::number(n.m_textMessageId))
            .arg(n.m_isClientSignedByProductionCertificate)
            .arg(QString::fromUtf8(n.m_pushNotificationEncryptionKey));
    }
    static QString describe(const NudgePushNotification &n)
    {
        // Nine fields: a nudge line has neither the badge nor the message id of a text-message
        // line, so the positions after the device token differ between the two.
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
            .arg(n.m_clientType.name(), n.m_title, n.m_body, n.m_deviceToken, QString::fromUtf8(n.m_serverId),
                 QString::number(n.m_userId), QString::number(n.m_roomId))
            .arg(n.m_isClientSignedByProductionCertificate)
            .arg(QString::fromUtf8(n.m_pushNotificationEncryptionKey));
    }

    QStringList records() const { return m_records; }

    void send(const IncomingCallPushNotification &) override { m_records.append(QStringLiteral("call")); }
    void enqueue(const TextMessagePushNotification &n) override { m_records.append("enqueue " + describe(n)); }
    void send(const TextMessagePushNotification &n) override { m_records.append("send " + describe(n)); }
    void send(const NudgePushNotification &n) override { m_records.append("nudge " + describe(n)); }

private:
    QStringList m_records;
};
