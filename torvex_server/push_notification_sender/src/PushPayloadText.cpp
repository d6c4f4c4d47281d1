/*
 * Turns ids, byte arrays and JSON objects into the text forms used in push payloads. Encryption
 * yields raw bytes, which JSON cannot hold, hence the Base64 step at the end.
 */
#include "PushPayloadText.h"

#include "AesCrypt.h"

#include <QJsonDocument>
#include <QUuid>

QString PushPayloadText::fromId(qint64 id)
{
    return QString::number(id);
}

QString PushPayloadText::fromServerId(const QByteArray &serverId)
{
    return QString::fromLatin1(serverId.toHex());
}

QString PushPayloadText::fromCallId(const QByteArray &callId)
{
    // A 5-byte call id becomes 00000000-0000-0000-0000-000000000000 instead of an error.
    const QUuid uuid = callId.size() == 16 ? QUuid::fromRfc4122(callId) : QUuid();
    return uuid.toString(QUuid::WithoutBraces);
}

QString PushPayloadText::encrypt(const QJsonObject &content, const QByteArray &key)
{
    // One cipher context per thread: making one per payload would cost more than the encryption.
    thread_local AesCrypt crypt;
    const QByteArray encrypted = crypt.encrypt(QJsonDocument(content).toJson(QJsonDocument::Compact), key);
    return QString::fromLatin1(encrypted.toBase64());
}
