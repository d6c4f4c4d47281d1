/*
 * Carries one server setting as a type and the bytes of its value, so that settings of many
 * classes share one form. The typed factories store what the value's own writer gives;
 * fromTypeAndData takes bytes from elsewhere and first passes them through the matching class. The
 * getters check the type and then parse the bytes anew on each call, with a default value for a
 * property of another type. Permissions differ: they pass through a merger, and a null property
 * grants everything.
 */
#include "settings/ServerProperty.h"

#include "permissions/GlobalPermissions.h"
#include "permissions/GlobalPermissionsMerger.h"
#include "permissions/RoomPermissions.h"
#include "permissions/RoomPermissionsMerger.h"
#include "prime/DebugStringBuilder.h"
#include "settings/DirectoryServerOptions.h"
#include "settings/PushNotificationOptions.h"
#include "settings/SelfSignedSslCertificateOptions.h"
#include "settings/ServerSslOptions.h"
#include "settings/SmtpServerOptions.h"
#include "settings/UserSelfRegistrationOptions.h"
#include "settings/WebApiAccessTokens.h"

#include <QDebug>

namespace {

// The canonical bytes of stored data: read with the value's own reader (its fallback when damaged), written again.
template<class Value>
QByteArray rewritten(const QByteArray &data)
{
    // Later reads then meet bytes written by the class itself. Damaged DirectoryServerOptions, for
    // example, log one Critical entry here, become the null record and are kept as an empty array,
    // which the getter reads silently. Damaged PushNotificationOptions become the byte form of
    // false, so the getter later returns a disabled record that is not null.
    return Value::fromByteArray(data).toByteArray();
}

} // namespace

// Takes the bytes unchecked and marks the property as not null, even when the data is empty. Bytes
// from elsewhere should come in through fromTypeAndData.
ServerProperty::ServerProperty(ServerPropertyType type, const QByteArray &data)
    : m_isNull(false)
    , m_type(type)
    , m_data(data)
{
}

// A new property type needs a case here, a factory, a getter and a case in toString.
ServerProperty ServerProperty::fromTypeAndData(const ServerPropertyType &type, const QByteArray &data)
{
    switch (type.value()) {
    // The data is dropped and the property is null, without an error entry.
    case ServerPropertyType::Undefined:
        return {};
    case ServerPropertyType::BasicGlobalPermissions:
        return {type, rewritten<GlobalPermissions>(data)};
    case ServerPropertyType::WebApiAccessTokens:
        return {type, rewritten<WebApiAccessTokens>(data)};
    // Public and private rooms share one byte format; the type alone tells the two apart.
    case ServerPropertyType::BasicPublicRoomPermissions:
    case ServerPropertyType::BasicPrivateRoomPermissions:
        return {type, rewritten<RoomPermissions>(data)};
    case ServerPropertyType::ServerSslOptions:
        return {type, rewritten<ServerSslOptions>(data)};
    case ServerPropertyType::PushNotificationOptions:
        return {type, rewritten<PushNotificationOptions>(data)};
    case ServerPropertyType::DirectoryServerOptions:
        return {type, rewritten<DirectoryServerOptions>(data)};
    case ServerPropertyType::SmtpServerOptions:
        return {type, rewritten<SmtpServerOptions>(data)};
    case ServerPropertyType::UserSelfRegistrationOptions:
        return {type, rewritten<UserSelfRegistrationOptions>(data)};
    // The id is plain bytes with no value class behind it, so there is nothing to rewrite it with.
    case ServerPropertyType::TorvexServerId:
        return {type, data};
    case ServerPropertyType::SelfSignedSslCertificateOptions:
        return {type, rewritten<SelfSignedSslCertificateOptions>(data)};
    }
    // Reached by a type without a case above: it is logged by name and its data is dropped.
    qCritical() << "Unhandled:" << type.name();
    return {};
}

// As in the other typed factories, the bytes come straight from the value's writer and need no
// rewriting.
ServerProperty ServerProperty::fromBasicGlobalPermissions(const GlobalPermissions &permissions)
{
    return {ServerPropertyType::BasicGlobalPermissions, permissions.toByteArray()};
}

ServerProperty ServerProperty::fromWebApiAccessTokens(const WebApiAccessTokens &tokens)
{
    return {ServerPropertyType::WebApiAccessTokens, tokens.toByteArray()};
}

ServerProperty ServerProperty::fromBasicPublicRoomPermissions(const RoomPermissions &permissions)
{
    return {ServerPropertyType::BasicPublicRoomPermissions, permissions.toByteArray()};
}

// The bytes equal those of a public property with the same permissions, but
// toBasicPublicRoomPermissions does not read them, since it compares the type.
ServerProperty ServerProperty::fromBasicPrivateRoomPermissions(const RoomPermissions &permissions)
{
    return {ServerPropertyType::BasicPrivateRoomPermissions, permissions.toByteArray()};
}

ServerProperty ServerProperty::fromServerSslOptions(const ServerSslOptions &options)
{
    return {ServerPropertyType::ServerSslOptions, options.toByteArray()};
}

ServerProperty ServerProperty::fromPushNotificationOptions(const PushNotificationOptions &options)
{
    return {ServerPropertyType::PushNotificationOptions, options.toByteArray()};
}

// Null options give a property that is not null but has empty data; its getter returns null
// options again. The bytes include the administrator's password unless the caller passes the copy
// from withoutSecrets.
ServerProperty ServerProperty::fromDirectoryServerOptions(const DirectoryServerOptions &options)
{
    return {ServerPropertyType::DirectoryServerOptions, options.toByteArray()};
}

ServerProperty ServerProperty::fromSmtpServerOptions(const SmtpServerOptions &options)
{
    return {ServerPropertyType::SmtpServerOptions, options.toByteArray()};
}

ServerProperty ServerProperty::fromUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options)
{
    return {ServerPropertyType::UserSelfRegistrationOptions, options.toByteArray()};
}

ServerProperty ServerProperty::fromTorvexServerId(const QByteArray &serverId)
{
    return {ServerPropertyType::TorvexServerId, serverId};
}

// The private key goes into the bytes as well, unless the options come from withoutSecrets.
ServerProperty ServerProperty::fromSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options)
{
    return {ServerPropertyType::SelfSignedSslCertificateOptions, options.toByteArray()};
}

// Has three outcomes: a null property gives all permissions at once; a matching one merges the
// full set with the stored permissions; one of another type merges the full set with
// default-constructed permissions.
GlobalPermissions ServerProperty::toBasicGlobalPermissions() const
{
    if (m_isNull)
        return GlobalPermissions::allGranted();
    GlobalPermissionsMerger merger;
    // The full set goes in first and the stored one second, the same order as in
    // roomPermissionsOfType.
    merger.add(GlobalPermissions::allGranted());
    merger.add(m_type == ServerPropertyType::BasicGlobalPermissions ? GlobalPermissions::fromByteArray(m_data)
                                                                    : GlobalPermissions());
    return merger.merge();
}

RoomPermissions ServerProperty::toBasicPublicRoomPermissions() const
{
    return roomPermissionsOfType(ServerPropertyType::BasicPublicRoomPermissions);
}

RoomPermissions ServerProperty::toBasicPrivateRoomPermissions() const
{
    return roomPermissionsOfType(ServerPropertyType::BasicPrivateRoomPermissions);
}

// Does the work for both room getters, which differ just in the type they expect. A private-room
// property asked for its public permissions is not null, so it skips the early return and merges
// default-constructed permissions instead of its own.
RoomPermissions ServerProperty::roomPermissionsOfType(ServerPropertyType::Value type) const
{
    if (m_isNull)
        return RoomPermissions::allGranted();
    RoomPermissionsMerger merger;
    merger.add(RoomPermissions::allGranted(), false);
    merger.add(m_type == type ? RoomPermissions::fromByteArray(m_data) : RoomPermissions(), false);
    return merger.merge();
}

// The type is compared before parsing, here and in the getters below, because the bytes do not say
// which class wrote them. Without that check, the bytes of one setting could be read as the fields
// of another.
WebApiAccessTokens ServerProperty::toWebApiAccessTokens() const
{
    return m_type == ServerPropertyType::WebApiAccessTokens ? WebApiAccessTokens::fromByteArray(m_data)
                                                            : WebApiAccessTokens();
}

ServerSslOptions ServerProperty::toServerSslOptions() const
{
    return m_type == ServerPropertyType::ServerSslOptions ? ServerSslOptions::fromByteArray(m_data) : ServerSslOptions();
}

PushNotificationOptions ServerProperty::toPushNotificationOptions() const
{
    return m_type == ServerPropertyType::PushNotificationOptions ? PushNotificationOptions::fromByteArray(m_data)
                                                                 : PushNotificationOptions();
}

// A null result has two possible causes: the property is of another type, or its data is empty or
// damaged.
DirectoryServerOptions ServerProperty::toDirectoryServerOptions() const
{
    return m_type == ServerPropertyType::DirectoryServerOptions ? DirectoryServerOptions::fromByteArray(m_data)
                                                                : DirectoryServerOptions();
}

SmtpServerOptions ServerProperty::toSmtpServerOptions() const
{
    return m_type == ServerPropertyType::SmtpServerOptions ? SmtpServerOptions::fromByteArray(m_data)
                                                           : SmtpServerOptions();
}

UserSelfRegistrationOptions ServerProperty::toUserSelfRegistrationOptions() const
{
    return m_type == ServerPropertyType::UserSelfRegistrationOptions
               ? UserSelfRegistrationOptions::fromByteArray(m_data)
               : UserSelfRegistrationOptions();
}

// The stored bytes as they are; empty for a property of another type.
QByteArray ServerProperty::toTorvexServerId() const
{
    return m_type == ServerPropertyType::TorvexServerId ? m_data : QByteArray();
}

SelfSignedSslCertificateOptions ServerProperty::toSelfSignedSslCertificateOptions() const
{
    return m_type == ServerPropertyType::SelfSignedSslCertificateOptions
               ? SelfSignedSslCertificateOptions::fromByteArray(m_data)
               : SelfSignedSslCertificateOptions();
}

// Shows the value through the getter that fits the type, so the bytes are parsed again on each
// call.
QString ServerProperty::toString() const
{
    DebugStringBuilder builder(QStringLiteral("ServerProperty"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_type"), m_type.name());
    switch (m_type.value()) {
    case ServerPropertyType::BasicGlobalPermissions:
        // Prints the merged permissions that callers get, which need not equal the stored ones.
        builder.add(QStringLiteral("toBasicGlobalPermissions()"), toBasicGlobalPermissions().toString());
        break;
    case ServerPropertyType::WebApiAccessTokens:
        builder.add(QStringLiteral("toWebApiAccessTokens()"), toWebApiAccessTokens().toString());
        break;
    case ServerPropertyType::BasicPublicRoomPermissions:
        builder.add(QStringLiteral("toBasicPublicRoomPermissions()"), toBasicPublicRoomPermissions().toString());
        break;
    case ServerPropertyType::BasicPrivateRoomPermissions:
        builder.add(QStringLiteral("toBasicPrivateRoomPermissions()"), toBasicPrivateRoomPermissions().toString());
        break;
    case ServerPropertyType::ServerSslOptions:
        builder.add(QStringLiteral("toServerSslOptions()"), toServerSslOptions().toString());
        break;
    case ServerPropertyType::PushNotificationOptions:
        builder.add(QStringLiteral("toPushNotificationOptions()"), toPushNotificationOptions().toString());
        break;
    case ServerPropertyType::DirectoryServerOptions:
        // Goes through the options' own toString, which gives the password's length in place of
        // the password.
        builder.add(QStringLiteral("toDirectoryServerOptions()"), toDirectoryServerOptions().toString());
        break;
    case ServerPropertyType::SmtpServerOptions:
        builder.add(QStringLiteral("toSmtpServerOptions()"), toSmtpServerOptions().toString());
        break;
    case ServerPropertyType::UserSelfRegistrationOptions:
        builder.add(QStringLiteral("toUserSelfRegistrationOptions()"), toUserSelfRegistrationOptions().toString());
        break;
    case ServerPropertyType::TorvexServerId:
        // Hex, as the id is raw bytes that need not be printable text: the bytes 0x0a 0xff appear
        // as "0aff".
        builder.add(QStringLiteral("QString(toTorvexServerId().toHex())"), QString::fromLatin1(m_data.toHex()));
        break;
    case ServerPropertyType::SelfSignedSslCertificateOptions:
        // The options' toString prints sizes alone, so the key itself does not reach the output.
        builder.add(QStringLiteral("toSelfSignedSslCertificateOptions()"),
                    toSelfSignedSslCertificateOptions().toString());
        break;
    // No class can read data of this type, so its size is given in place of a value.
    case ServerPropertyType::Undefined:
        builder.add(QStringLiteral("m_type.name()"), m_type.name());
        builder.addInt(QStringLiteral("m_data.size()"), int(m_data.size()));
        break;
    }
    return builder.toString();
}
