#pragma once

#include "enums/ClientType.h"

#include <QByteArray>
#include <QString>

// The client data of a preserved session, stored as an ArgMap. The push notification encryption key is a
// secret: text forms show only its length.
class UserSessionSnapshotProperties
{
public:
    UserSessionSnapshotProperties() = default;
    UserSessionSnapshotProperties(ClientType clientType, const QString &clientDeviceToken,
                                  const QString &voIpDeviceToken, const QByteArray &pushNotificationEncryptionKey,
                                  bool isClientSignedByProductionCertificate);

    ClientType clientType() const { return m_clientType; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    const QString &voIpDeviceToken() const { return m_voIpDeviceToken; }
    const QByteArray &pushNotificationEncryptionKey() const { return m_pushNotificationEncryptionKey; }
    bool isClientSignedByProductionCertificate() const { return m_isClientSignedByProductionCertificate; }

    // Bytes that are no ArgMap give the default record silently; a missing or unknown client type is
    // logged at level Critical and read as Unknown.
    static UserSessionSnapshotProperties fromByteArray(const QByteArray &bytes);
    // Always all five keys; null texts are written as empty strings.
    QByteArray toByteArray() const;

    QString toString() const;

    bool operator==(const UserSessionSnapshotProperties &other) const = default;

private:
    ClientType m_clientType = ClientType::Unknown;
    QString m_clientDeviceToken;
    QString m_voIpDeviceToken;
    QByteArray m_pushNotificationEncryptionKey;
    bool m_isClientSignedByProductionCertificate = false;
};
