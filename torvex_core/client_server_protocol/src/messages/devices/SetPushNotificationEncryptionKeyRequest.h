#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Registers the key that encrypts the push notifications sent for the client's session (raw key bytes). Texts
// and log lines show only its length.
class SetPushNotificationEncryptionKeyRequest final : public Request
{
public:
    SetPushNotificationEncryptionKeyRequest();
    SetPushNotificationEncryptionKeyRequest(qint32 requestId, const QByteArray &encryptionKey);

    const QByteArray &encryptionKey() const { return m_encryptionKey; }

    // An empty key is accepted.
    static SetPushNotificationEncryptionKeyRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QByteArray m_encryptionKey;
};

} // namespace client_server_protocol
