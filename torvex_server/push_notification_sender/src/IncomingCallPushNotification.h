#pragma once

#include "enums/ClientType.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One push about an incoming call for one device; the device token is its token for calls.
class IncomingCallPushNotification
{
public:
    ClientType m_clientType = ClientType::Unknown;
    // 16 bytes in RFC 4122 order.
    QByteArray m_callId;
    QByteArray m_serverId;
    QString m_deviceToken;
    // Sent only when not empty.
    QString m_callerUserName;
    qint64 m_callerUserId = 0;
    qint64 m_calleeUserId = 0;
    qint64 m_roomId = 0;
    bool m_isClientSignedByProductionCertificate = false;
    QByteArray m_pushNotificationEncryptionKey;
};
