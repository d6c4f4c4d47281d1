/*
 * Ties the user property keys to their texts, with Undefined as the fallback, and offers them as
 * one shared list.
 */
#include "enums/UserPropertyKey.h"

#include "prime/EnumerationTable.h"

namespace {

// The numbers run from 0 to 17 in enum order. A key added to the enum needs its entry here too,
// otherwise its number is treated as unknown.
constexpr EnumerationEntry kUserPropertyKeyEntries[] = {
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

// An unlisted number such as 18 turns into Undefined, so its original value is lost to the caller.
constexpr EnumerationTable kUserPropertyKeyTable(kUserPropertyKeyEntries,
    {.fallback = UserPropertyKey::Undefined, .fromIntLogText = "Unexpected intValue:"});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(UserPropertyKey, kUserPropertyKeyTable)

const QList<UserPropertyKey> &UserPropertyKey::allValues()
{
    // The list is taken from the whole table, so Undefined and UserAvatar are in it alongside the
    // ordinary keys.
    static const QList<UserPropertyKey> values = kUserPropertyKeyTable.values<UserPropertyKey>();
    return values;
}
