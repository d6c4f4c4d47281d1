#pragma once

#include "enums/ClientType.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One push about a nudge for one device; the user and room are the sender's and the nudge's.
class NudgePushNotification
{
public:
    ClientType m_clientType = ClientType::Unknown;
    QString m_title;
    QString m_body;
    QString m_deviceToken;
    QByteArray m_serverId;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    bool m_isClientSignedByProductionCertificate = false;
    QByteArray m_pushNotificationEncryptionKey;
};
