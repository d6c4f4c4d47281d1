#pragma once

#include "enums/ServerPropertyType.h"

#include <QByteArray>
#include <QString>

class DirectoryServerOptions;
class GlobalPermissions;
class PushNotificationOptions;
class RoomPermissions;
class SelfSignedSslCertificateOptions;
class ServerSslOptions;
class SmtpServerOptions;
class UserSelfRegistrationOptions;
class WebApiAccessTokens;

// One server-wide setting: its type and the canonical byte form of its value. The only place that knows which
// value class each type holds; the storage keeps one property per type.
class ServerProperty
{
public:
    ServerProperty() = default;

    // Rebuilds a stored property: the data is read with its type's reader and written again, so a damaged value
    // becomes its reader's fallback without making the property null. An unknown type gives the null property.
    static ServerProperty fromTypeAndData(const ServerPropertyType &type, const QByteArray &data);

    static ServerProperty fromBasicGlobalPermissions(const GlobalPermissions &permissions);
    static ServerProperty fromWebApiAccessTokens(const WebApiAccessTokens &tokens);
    static ServerProperty fromBasicPublicRoomPermissions(const RoomPermissions &permissions);
    static ServerProperty fromBasicPrivateRoomPermissions(const RoomPermissions &permissions);
    static ServerProperty fromServerSslOptions(const ServerSslOptions &options);
    static ServerProperty fromPushNotificationOptions(const PushNotificationOptions &options);
    static ServerProperty fromDirectoryServerOptions(const DirectoryServerOptions &options);
    static ServerProperty fromSmtpServerOptions(const SmtpServerOptions &options);
    static ServerProperty fromUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options);
    static ServerProperty fromTorvexServerId(const QByteArray &serverId);
    static ServerProperty fromSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options);

    // The permission sets are laid over all Granted: what the stored set leaves Inherited is Granted.
    GlobalPermissions toBasicGlobalPermissions() const;
    RoomPermissions toBasicPublicRoomPermissions() const;
    RoomPermissions toBasicPrivateRoomPermissions() const;
    // The other accessors give their fallback (a null record, no tokens, no id) for another type.
    WebApiAccessTokens toWebApiAccessTokens() const;
    ServerSslOptions toServerSslOptions() const;
    PushNotificationOptions toPushNotificationOptions() const;
    DirectoryServerOptions toDirectoryServerOptions() const;
    SmtpServerOptions toSmtpServerOptions() const;
    UserSelfRegistrationOptions toUserSelfRegistrationOptions() const;
    QByteArray toTorvexServerId() const;
    SelfSignedSslCertificateOptions toSelfSignedSslCertificateOptions() const;

    bool isNull() const { return m_isNull; }
    ServerPropertyType type() const { return m_type; }
    const QByteArray &data() const { return m_data; }

    bool operator==(const ServerProperty &other) const = default;

    // The value as its accessor gives it, so secrets show as lengths and permissions already merged.
    QString toString() const;

private:
    ServerProperty(ServerPropertyType type, const QByteArray &data);

    RoomPermissions roomPermissionsOfType(ServerPropertyType::Value type) const;

    bool m_isNull = true;
    ServerPropertyType m_type = ServerPropertyType::Undefined;
    QByteArray m_data;
};
