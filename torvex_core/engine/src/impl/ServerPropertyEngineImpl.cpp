/*
 * Keeps the server's settings as one stored property per type and converts between those
 * properties and typed records. A getter looks its type up and converts what it finds, and the
 * getters for option records that have defaults fall back to them when nothing is stored. Each
 * setter wraps its record in a ServerProperty and ends in setServerProperty, the one place that
 * writes and emits. serverId is the only getter that may write.
 */
#include "impl/ServerPropertyEngineImpl.h"

#include "Engine.h"
#include "EngineUtil.h"
#include "dao/ServerPropertyDao.h"
#include "events/ServerPropertyChangedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "misc/RandomValues.h"
#include "storage_cache/StorageCache.h"

namespace engine_impl {

namespace {

// In bytes. Applies to ids that serverId() creates; those passed to setServerId are not measured
// against it.
constexpr int kServerIdSize = 16;

} // namespace

ServerPropertyEngineImpl::ServerPropertyEngineImpl(StorageCache *storageCache, Engine *engine)
    : ServerPropertyEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

ServerProperty ServerPropertyEngineImpl::findServerProperty(ServerPropertyType::Value type)
{
    return m_storageCache->serverPropertyDao()->findServerPropertyByServerPropertyType(type);
}

// The accessor is a pointer to one of ServerProperty's const conversion methods and is called only
// when a property is stored. Record is deduced from both the accessor and the default, so the two
// must agree. With no stored SMTP options, for example, smtpServerOptions() returns
// SmtpServerOptions::defaults() and stores nothing.
template <typename Record>
Record ServerPropertyEngineImpl::recordOrDefault(ServerPropertyType::Value type,
                                                 Record (ServerProperty::*accessor)() const,
                                                 const Record &defaultRecord)
{
    const ServerProperty property = findServerProperty(type);
    return property.isNull() ? defaultRecord : (property.*accessor)();
}

// The property's own type selects the stored one it replaces. The event carries new and old
// together, and the old one is null when the type is set for the first time.
void ServerPropertyEngineImpl::setServerProperty(const ServerProperty &serverProperty)
{
    runAllOrNothing(m_storageCache, [&] {
        const ServerProperty oldServerProperty = findServerProperty(serverProperty.type().value());
        // An unchanged value returns before both the write and the event, so setting the same
        // options again stays silent.
        if (oldServerProperty == serverProperty)
            return;
        ServerPropertyDao *dao = m_storageCache->serverPropertyDao();
        // A null old property means that the type has no row yet, which decides between insert and
        // update.
        if (oldServerProperty.isNull())
            dao->insertServerProperty(serverProperty);
        else
            dao->updateServerProperty(serverProperty);
        emit engineEvent(ServerPropertyChangedEngineEvent(serverProperty, oldServerProperty));
    });
}

// Has no default of its own: the lookup result is converted even when it is null, so
// toBasicGlobalPermissions decides what a missing row means. The other getters that do not use
// recordOrDefault work the same way.
GlobalPermissions ServerPropertyEngineImpl::basicGlobalPermissions()
{
    return findServerProperty(ServerPropertyType::BasicGlobalPermissions).toBasicGlobalPermissions();
}

void ServerPropertyEngineImpl::setBasicGlobalPermissions(const GlobalPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicGlobalPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPublicRoomPermissions()
{
    return findServerProperty(ServerPropertyType::BasicPublicRoomPermissions).toBasicPublicRoomPermissions();
}

// Public and private room permissions share the type RoomPermissions, and only the conversion
// function tells them apart. Using the wrong one would compile and overwrite the other setting.
void ServerPropertyEngineImpl::setBasicPublicRoomPermissions(const RoomPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicPublicRoomPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPrivateRoomPermissions()
{
    return findServerProperty(ServerPropertyType::BasicPrivateRoomPermissions).toBasicPrivateRoomPermissions();
}

void ServerPropertyEngineImpl::setBasicPrivateRoomPermissions(const RoomPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicPrivateRoomPermissions(permissions));
}

WebApiAccessTokens ServerPropertyEngineImpl::webApiAccessTokens()
{
    return findServerProperty(ServerPropertyType::WebApiAccessTokens).toWebApiAccessTokens();
}

void ServerPropertyEngineImpl::setWebApiAccessTokens(const WebApiAccessTokens &tokens)
{
    setServerProperty(ServerProperty::fromWebApiAccessTokens(tokens));
}

// The defaults are never saved by reading them. A server without stored options therefore follows
// whatever defaults() returns, until a setter stores a record.
ServerSslOptions ServerPropertyEngineImpl::serverSslOptions()
{
    return recordOrDefault(ServerPropertyType::ServerSslOptions, &ServerProperty::toServerSslOptions,
                           ServerSslOptions::defaults());
}

void ServerPropertyEngineImpl::setServerSslOptions(const ServerSslOptions &options)
{
    setServerProperty(ServerProperty::fromServerSslOptions(options));
}

PushNotificationOptions ServerPropertyEngineImpl::pushNotificationOptions()
{
    return recordOrDefault(ServerPropertyType::PushNotificationOptions, &ServerProperty::toPushNotificationOptions,
                           PushNotificationOptions::defaults());
}

void ServerPropertyEngineImpl::setPushNotificationOptions(const PushNotificationOptions &options)
{
    setServerProperty(ServerProperty::fromPushNotificationOptions(options));
}

DirectoryServerOptions ServerPropertyEngineImpl::directoryServerOptions()
{
    return recordOrDefault(ServerPropertyType::DirectoryServerOptions, &ServerProperty::toDirectoryServerOptions,
                           DirectoryServerOptions::defaults());
}

void ServerPropertyEngineImpl::setDirectoryServerOptions(const DirectoryServerOptions &options)
{
    setServerProperty(ServerProperty::fromDirectoryServerOptions(options));
}

SmtpServerOptions ServerPropertyEngineImpl::smtpServerOptions()
{
    return recordOrDefault(ServerPropertyType::SmtpServerOptions, &ServerProperty::toSmtpServerOptions,
                           SmtpServerOptions::defaults());
}

void ServerPropertyEngineImpl::setSmtpServerOptions(const SmtpServerOptions &options)
{
    setServerProperty(ServerProperty::fromSmtpServerOptions(options));
}

UserSelfRegistrationOptions ServerPropertyEngineImpl::userSelfRegistrationOptions()
{
    return recordOrDefault(ServerPropertyType::UserSelfRegistrationOptions,
                           &ServerProperty::toUserSelfRegistrationOptions, UserSelfRegistrationOptions::defaults());
}

void ServerPropertyEngineImpl::setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options)
{
    setServerProperty(ServerProperty::fromUserSelfRegistrationOptions(options));
}

// Returns the stored id or, outside a GUI application, creates one on first use. The first such
// call writes the id and emits a change event; later calls find it stored and only read.
QByteArray ServerPropertyEngineImpl::serverId()
{
    const QByteArray storedServerId = findServerProperty(ServerPropertyType::TorvexServerId).toTorvexServerId();
    // A GUI application gets the empty id back as it is and never creates one here.
    if (!storedServerId.isEmpty() || isGuiApplication())
        return storedServerId;
    const QByteArray newServerId = randomBytes(kServerIdSize);
    // Stored before it is returned, so that the next call gives the same id and not another random
    // one.
    setServerProperty(ServerProperty::fromTorvexServerId(newServerId));
    return newServerId;
}

void ServerPropertyEngineImpl::setServerId(const QByteArray &serverId)
{
    setServerProperty(ServerProperty::fromTorvexServerId(serverId));
}

// Read without a default, unlike the SSL options above, so a missing row is left to the
// conversion.
SelfSignedSslCertificateOptions ServerPropertyEngineImpl::selfSignedSslCertificateOptions()
{
    return findServerProperty(ServerPropertyType::SelfSignedSslCertificateOptions).toSelfSignedSslCertificateOptions();
}

void ServerPropertyEngineImpl::setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options)
{
    setServerProperty(ServerProperty::fromSelfSignedSslCertificateOptions(options));
}

} // namespace engine_impl
