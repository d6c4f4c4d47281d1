#include "enums/UserPropertyKey.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {UserPropertyKey::Undefined, "Undefined"},
    {UserPropertyKey::Title, "Title"},
    {UserPropertyKey::FirstName, "FirstName"},
    {UserPropertyKey::MiddleName, "MiddleName"},
    {UserPropertyKey::LastName, "LastName"},
    {UserPropertyKey::Nickname, "Nickname"},
    {UserPropertyKey::DateOfBirth, "DateOfBirth"},
    {UserPropertyKey::JobTitle, "JobTitle"},
    {UserPropertyKey::JobDepartment, "JobDepartment"},
    {UserPropertyKey::JobDescription, "JobDescription"},
    {UserPropertyKey::PhoneNumbers, "PhoneNumbers"},
    {UserPropertyKey::EmailAddresses, "EmailAddresses"},
    {UserPropertyKey::SocialProfileUrls, "SocialProfileUrls"},
    {UserPropertyKey::PostalAddresses, "PostalAddresses"},
    {UserPropertyKey::PersonalGlobalPermissions, "PersonalGlobalPermissions"},
    {UserPropertyKey::IsUserForcedToChangeItsPassword, "IsUserForcedToChangeItsPassword"},
    {UserPropertyKey::IsUserFromDirectoryServer, "IsUserFromDirectoryServer"},
    {UserPropertyKey::UserAvatar, "UserAvatar"},
};

constexpr EnumerationTable kTable(kEntries, UserPropertyKey::Undefined, "Unexpected intValue:");

} // namespace

UserPropertyKey UserPropertyKey::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

const QList<UserPropertyKey> &UserPropertyKey::allValues()
{
    static const QList<UserPropertyKey> values = kTable.values<UserPropertyKey>();
    return values;
}

QString UserPropertyKey::name() const
{
    return kTable.name(m_value);
}
