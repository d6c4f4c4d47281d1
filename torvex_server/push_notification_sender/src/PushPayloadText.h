#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// How the values of the push records are written into the payloads of both push services.
class PushPayloadText
{
public:
    // Decimal text: ids never travel as JSON numbers.
    static QString fromId(qint64 id);
    // Lower-case hexadecimal.
    static QString fromServerId(const QByteArray &serverId);
    // UUID text without braces; anything but 16 bytes gives the nil UUID.
    static QString fromCallId(const QByteArray &callId);

    // The content in compact JSON, encrypted with AesCrypt under the key and encoded in padded Base64.
    // A key of the wrong size gives empty text (AesCrypt logs why).
    static QString encrypt(const QJsonObject &content, const QByteArray &key);
};

// The encrypted content text both push clients send.
inline QString encryptPushPayload(const QJsonObject &content, const QByteArray &key)
{
    return PushPayloadText::encrypt(content, key);
}
