#pragma once

#include "enums/ClientType.h"

#include <QByteArray>
#include <QString>

// What the call, remote-control and video components read of one logged-in user session. The session id is
// the client's secret: it addresses the session inside the server, and only its hash is ever shown or logged.
class UserSessionView
{
public:
    UserSessionView() = default;
    UserSessionView(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                    const QString &clientDeviceToken, const QString &voIpDeviceToken,
                    const QByteArray &pushNotificationEncryptionKey, bool isClientSignedByProductionCertificate);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    QByteArray userSessionIdHash() const;
    ClientType clientType() const { return m_clientType; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    const QString &voIpDeviceToken() const { return m_voIpDeviceToken; }
    const QByteArray &pushNotificationEncryptionKey() const { return m_pushNotificationEncryptionKey; }
    bool isClientSignedByProductionCertificate() const { return m_isClientSignedByProductionCertificate; }

    // Android devices take call pushes on their ordinary token; every other client registers a VoIP token.
    const QString &callPushNotificationDeviceToken() const;

    bool operator==(const UserSessionView &other) const = default;
    // Shows the id's hash and only the lengths of tokens and key.
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    QByteArray m_userSessionId;
    ClientType m_clientType = ClientType::Unknown;
    QString m_clientDeviceToken;
    QString m_voIpDeviceToken;
    QByteArray m_pushNotificationEncryptionKey;
    bool m_isClientSignedByProductionCertificate = false;
};
