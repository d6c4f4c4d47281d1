/*
 * Pairs the kinds of server property with their texts and binds the table to the class, so that a
 * stored number can be turned into a kind and a kind into its text.
 */
#include "enums/ServerPropertyType.h"

#include "prime/EnumerationTable.h"

namespace {

// The entries ascend like the enum and skip 5 as it does. A new kind needs a line here as well as
// in the enum, or its number counts as unknown.
constexpr EnumerationEntry kServerPropertyTypeEntries[] = {
    {ServerPropertyType::Undefined, "Undefined"},
    {ServerPropertyType::BasicGlobalPermissions, "BasicGlobalPermissions"},
    {ServerPropertyType::WebApiAccessTokens, "WebApiAccessTokens"},
    {ServerPropertyType::BasicPublicRoomPermissions, "BasicPublicRoomPermissions"},
    {ServerPropertyType::BasicPrivateRoomPermissions, "BasicPrivateRoomPermissions"},
    {ServerPropertyType::ServerSslOptions, "ServerSslOptions"},
    {ServerPropertyType::PushNotificationOptions, "PushNotificationOptions"},
    {ServerPropertyType::DirectoryServerOptions, "DirectoryServerOptions"},
    {ServerPropertyType::SmtpServerOptions, "SmtpServerOptions"},
    {ServerPropertyType::UserSelfRegistrationOptions, "UserSelfRegistrationOptions"},
    {ServerPropertyType::TorvexServerId, "TorvexServerId"},
    {ServerPropertyType::SelfSignedSslCertificateOptions, "SelfSignedSslCertificateOptions"},
};

constexpr EnumerationTable kServerPropertyTypeTable(kServerPropertyTypeEntries,
    {.fallback = ServerPropertyType::Undefined});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(ServerPropertyType, kServerPropertyTypeTable)
