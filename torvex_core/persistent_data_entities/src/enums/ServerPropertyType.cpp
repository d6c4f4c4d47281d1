#include "enums/ServerPropertyType.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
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

constexpr EnumerationTable kTable(kEntries, ServerPropertyType::Undefined, "Unexpected value:");

} // namespace

ServerPropertyType ServerPropertyType::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString ServerPropertyType::name() const
{
    return kTable.name(m_value);
}
