#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of a server-wide property; the number 5 is not used.
class ServerPropertyType : public EnumerationValue<ServerPropertyType, qint8>
{
public:
    enum Value : qint8 {
        Undefined = 0,
        BasicGlobalPermissions = 1,
        WebApiAccessTokens = 2,
        BasicPublicRoomPermissions = 3,
        BasicPrivateRoomPermissions = 4,
        ServerSslOptions = 6,
        PushNotificationOptions = 7,
        DirectoryServerOptions = 8,
        SmtpServerOptions = 9,
        UserSelfRegistrationOptions = 10,
        TorvexServerId = 11,
        SelfSignedSslCertificateOptions = 12,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Undefined.
    static ServerPropertyType fromInt(int intValue);

    QString name() const;
};
