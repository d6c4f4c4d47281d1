/*
 * Declares the interface through which server-wide settings are read and replaced, as pairs of a
 * getter and a setter. Values are handed out as copies, so changing one has no effect until it is
 * passed to its setter; to alter a single field, read the whole value, change it and write it
 * back. The interface has no signal of its own: ServerPropertyWatcher picks the change events out
 * of Engine::engineEvent by property type, and its owner then reads the new value here.
 */
#pragma once

#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"
#include "settings/DirectoryServerOptions.h"
#include "settings/PushNotificationOptions.h"
#include "settings/SelfSignedSslCertificateOptions.h"
#include "settings/ServerSslOptions.h"
#include "settings/SmtpServerOptions.h"
#include "settings/UserSelfRegistrationOptions.h"
#include "settings/WebApiAccessTokens.h"

#include <QByteArray>
#include <QObject>

// Typed access to the server-wide settings. A type without a row reads as its default; a setter writes
// and announces only a change of the stored bytes.
class ServerPropertyEngine : public QObject
{
    Q_OBJECT

public:
    explicit ServerPropertyEngine(QObject *parent);

    virtual GlobalPermissions basicGlobalPermissions() = 0;
    virtual void setBasicGlobalPermissions(const GlobalPermissions &permissions) = 0;
    // Public and private rooms have separate permissions of the same C++ type, so the compiler
    // does not notice when one is passed to the other's setter.
    virtual RoomPermissions basicPublicRoomPermissions() = 0;
    virtual void setBasicPublicRoomPermissions(const RoomPermissions &permissions) = 0;
    virtual RoomPermissions basicPrivateRoomPermissions() = 0;
    virtual void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) = 0;
    virtual WebApiAccessTokens webApiAccessTokens() = 0;
    virtual void setWebApiAccessTokens(const WebApiAccessTokens &tokens) = 0;
    virtual ServerSslOptions serverSslOptions() = 0;
    virtual void setServerSslOptions(const ServerSslOptions &options) = 0;
    virtual PushNotificationOptions pushNotificationOptions() = 0;
    virtual void setPushNotificationOptions(const PushNotificationOptions &options) = 0;
    virtual DirectoryServerOptions directoryServerOptions() = 0;
    virtual void setDirectoryServerOptions(const DirectoryServerOptions &options) = 0;
    virtual SmtpServerOptions smtpServerOptions() = 0;
    virtual void setSmtpServerOptions(const SmtpServerOptions &options) = 0;
    virtual UserSelfRegistrationOptions userSelfRegistrationOptions() = 0;
    virtual void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) = 0;
    // Made and stored on the first read, except in a GUI application.
    virtual QByteArray serverId() = 0;
    // Takes raw bytes, unlike the other setters, which take a typed value.
    virtual void setServerId(const QByteArray &serverId) = 0;
    virtual SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() = 0;
    virtual void setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options) = 0;
};
