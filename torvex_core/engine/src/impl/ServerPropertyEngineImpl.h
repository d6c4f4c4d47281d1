#pragma once

#include "ServerPropertyEngine.h"
#include "events/EngineEvent.h"
#include "settings/ServerProperty.h"

class Engine;
class StorageCache;

namespace engine_impl {

// Reads through the cache's per-type memory, so a getter on a row already read costs no SQLite step. Stores
// whatever record it is given: validation is the callers'.
class ServerPropertyEngineImpl : public ServerPropertyEngine
{
    Q_OBJECT

public:
    ServerPropertyEngineImpl(StorageCache *storageCache, Engine *engine);

    GlobalPermissions basicGlobalPermissions() override;
    void setBasicGlobalPermissions(const GlobalPermissions &permissions) override;
    RoomPermissions basicPublicRoomPermissions() override;
    void setBasicPublicRoomPermissions(const RoomPermissions &permissions) override;
    RoomPermissions basicPrivateRoomPermissions() override;
    void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) override;
    WebApiAccessTokens webApiAccessTokens() override;
    void setWebApiAccessTokens(const WebApiAccessTokens &tokens) override;
    ServerSslOptions serverSslOptions() override;
    void setServerSslOptions(const ServerSslOptions &options) override;
    PushNotificationOptions pushNotificationOptions() override;
    void setPushNotificationOptions(const PushNotificationOptions &options) override;
    DirectoryServerOptions directoryServerOptions() override;
    void setDirectoryServerOptions(const DirectoryServerOptions &options) override;
    SmtpServerOptions smtpServerOptions() override;
    void setSmtpServerOptions(const SmtpServerOptions &options) override;
    UserSelfRegistrationOptions userSelfRegistrationOptions() override;
    void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) override;
    QByteArray serverId() override;
    void setServerId(const QByteArray &serverId) override;
    SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() override;
    void setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    ServerProperty findServerProperty(ServerPropertyType::Value type);
    // The record of a stored row, or the given default when the type has none.
    template <typename Record>
    Record recordOrDefault(ServerPropertyType::Value type, Record (ServerProperty::*accessor)() const,
                           const Record &defaultRecord);
    // Writes and announces only when the stored bytes differ.
    void setServerProperty(const ServerProperty &serverProperty);

    StorageCache *m_storageCache;
    Engine *m_engine;
};

} // namespace engine_impl
