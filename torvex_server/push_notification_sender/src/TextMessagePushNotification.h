#pragma once

#include "enums/ClientType.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One push about a text message for one device. The title and body travel only inside the encrypted
// content; a device without a key gets fixed texts.
class TextMessagePushNotification
{
public:
    ClientType m_clientType = ClientType::Unknown;
    QString m_title;
    QString m_body;
    QString m_deviceToken;
    qint32 m_badge = 0;
    QByteArray m_serverId;
    // -1 in a test notification, as are the room and message ids.
    qint64 m_userId = -1;
    qint64 m_roomId = -1;
    qint64 m_textMessageId = -1;
    // Chooses the production APNs endpoint over the sandbox one.
    bool m_isClientSignedByProductionCertificate = false;
    QByteArray m_pushNotificationEncryptionKey;
};
