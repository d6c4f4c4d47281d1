/*
 * Checks how user messages are read from argument lists, printed as text and written back. Two
 * tables drive shared parameterized tests: one gives an input list with the expected text and log
 * lines, the other pairs a ready message with its text. The tests below them look at fields,
 * rewritten lists and the choice of a response, which a text cannot show. Lists and texts are
 * constants initialized in the order they are defined, so each must stand below those it uses.
 * Passwords may appear in texts and log lines by their length alone.
 */
#include "core/MessageClassRegistry.h"
#include "core/Request.h"
#include "messages/users/CreateUserRequest.h"
#include "messages/users/ImportUsersRequest.h"
#include "messages/users/SetUserAdminRoleRequest.h"
#include "messages/users/SetUserNameRequest.h"
#include "messages/users/SetUserPasswordRequest.h"
#include "messages/users/SetUserProfileFieldsRequest.h"
#include "messages/users/SetUserProfileFieldsResponse.h"
#include "messages/users/SetUserStatusRequest.h"
#include "messages/users/SetUserStatusResponse.h"

#include "MessageReadCase.h"
#include "PermissionSetSamples.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The address set here is printed as the one entry of m_emailAddresses. sampleProfileText spells
// out these three values by hand, so change both together.
UserProperties sampleProfile()
{
    UserProperties properties;
    properties.m_firstName = QStringLiteral("Ann");
    properties.m_jobTitle = QStringLiteral("Engineer");
    properties.setEmailAddress(QStringLiteral("ann@example.org"));
    return properties;
}

// The profiles' text forms, written out.
const QString defaultProfileText =
    "UserProperties[m_title=, m_firstName=, m_middleName=, m_lastName=, m_nickname=, m_dateOfBirth=, "
    "m_jobTitle=, m_jobDepartment=, m_jobDescription=, "
    "m_phoneNumbers={}, m_emailAddresses={}, m_socialProfileUrls={}, m_postalAddresses={}, "
    "m_personalGlobalPermissions="
    + permission_set_samples::defaultGlobalPermissionsText + ", "
    "m_isUserForcedToChangeItsPassword=false, m_isUserFromDirectoryServer=false]";
// What the properties reader makes of empty bytes: a map without keys, whose missing date reads as Julian day 0.
const QString emptyBytesProfileText =
    "UserProperties[m_title=, m_firstName=, m_middleName=, m_lastName=, m_nickname=, "
    "m_dateOfBirth=Mon Nov 24 -4714, "
    "m_jobTitle=, m_jobDepartment=, m_jobDescription=, "
    "m_phoneNumbers={}, m_emailAddresses={}, m_socialProfileUrls={}, m_postalAddresses={}, "
    "m_personalGlobalPermissions="
    + permission_set_samples::defaultGlobalPermissionsText + ", "
    "m_isUserForcedToChangeItsPassword=false, m_isUserFromDirectoryServer=false]";
// The three values of sampleProfile() are filled in and the rest prints as in the default text.
// The date stays empty here because it was written by a real profile; only a missing one reads as
// Julian day 0.
const QString sampleProfileText =
    "UserProperties[m_title=, m_firstName=Ann, m_middleName=, m_lastName=, m_nickname=, m_dateOfBirth=, "
    "m_jobTitle=Engineer, m_jobDepartment=, m_jobDescription=, "
    "m_phoneNumbers={}, m_emailAddresses={ann@example.org}, m_socialProfileUrls={}, m_postalAddresses={}, "
    "m_personalGlobalPermissions="
    + permission_set_samples::defaultGlobalPermissionsText + ", "
    "m_isUserForcedToChangeItsPassword=false, m_isUserFromDirectoryServer=false]";
// The explicit length makes this three bytes whatever they contain. The two readers treat the
// damage differently: CreateUserRequest falls back to default properties, while
// SetUserProfileFieldsRequest refuses the whole list.
const QByteArray damagedRecordBytes("\x18\xff\xff", 3);

// Only the profile part varies. The rest is fixed, so a row using this text must pass the name
// "alice" and a password of six characters, such as "secret".
QString createUserText(const QString &profileText)
{
    return QStringLiteral("CreateUserRequest[m_userName=alice, m_password.length()=6, m_userProperties=%1]")
        .arg(profileText);
}

// An input list starts with the request id as an Int32, followed by the message's own fields. This
// one ends after the user name and is refused, whereas a list lacking only the properties is read,
// so three items are the least that CreateUserRequest accepts.
const ArgList createUserWithoutPassword = Items().int32(4).string("alice");
// Only the name has the wrong type. The password is intact in the refused list, so the log line
// has to reduce it to String[6].
const ArgList createUserWithMistypedName = Items().int32(4).int32(9).string("secret");
const ArgList setUserNameOfTwoItems = Items().int32(3).int64(7);
// User ids travel as Int64, and an Int32 is refused rather than widened. Both passwords are still
// in the list and must be logged as String[3] and String[7].
const ArgList passwordWithInt32UserId =
    Items().int32(3).int32(7).string("abc").string("hunter2");
// A third item of the wrong type is refused here, unlike in CreateUserRequest, which reads
// mistyped properties as if they were empty bytes.
const ArgList profileFieldsAsInt64 = Items().int32(3).int64(7).int64(1);
const ArgList profileFieldsDamaged = Items().int32(3).int64(7).bytes(damagedRecordBytes);
// The flag must be a bool item; an Int8 of 1 does not count as true.
const ArgList adminFlagAsInt8 = Items().int32(3).int64(7).int8(1);
// A status travels as an Int8, so the same number in an Int32 is refused, not narrowed.
const ArgList statusAsInt32 = Items().int32(3).int64(7).int32(1);
// Holds the request id alone, so it serves both as a response without its error and as an import
// without its list of users.
const ArgList responseWithoutError = Items().int32(5);

// Users made here differ in their password alone, so a comparison of two imported users tells them
// apart by that field.
UserToImport importedUser(const QString &password)
{
    return UserToImport(QStringLiteral("zoe"), password, UserStatus::Active, false, UserProperties(), {3}, {});
}

const QByteArray twoUsersToImport =
    UserToImport::toByteArray({importedUser(QStringLiteral("s3cr3t")), importedUser(QString())});
const ArgList importOfTwoUsers = Items().int32(9).bytes(twoUsersToImport);
const ArgList importWithInt32List = Items().int32(9).int32(1);
// The second record is an Int64, not a record's bytes: the import is damaged, not one user shorter.
const QByteArray damagedUsersToImport = [] {
    // Assembled item by item, because the list writer of UserToImport takes whole users and could
    // not produce a stray Int64.
    ArgList list;
    list.addByteArray(importedUser(QStringLiteral("s3cr3t")).toByteArray());
    list.addInt64(2);
    return list.toByteArray();
}();
const ArgList importWithDamagedSecondRecord = Items().int32(9).bytes(damagedUsersToImport);

// A row holds its name, the reader, the input list, whether the result is null, the result's text,
// the expected log lines and the way the log is checked. A null result goes with one expected line
// and a message that was read goes with none. The exception is a status outside the enumeration:
// the Int8 2 reads as DeletionInProgress without a line, but 7 is logged as unexpected and still
// yields a usable request, with the status Suspended.
const MessageReadCase usersReadCases[] = {
    {"CreateUserOfThreeItemsReadsPropertiesFromEmptyBytes",
     readAs<CreateUserRequest>(),
     Items().int32(4).string("alice").string("secret"),
     false,
     createUserText(emptyBytesProfileText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CreateUserWithInt8PropertiesReadsThemFromEmptyBytes",
     readAs<CreateUserRequest>(),
     Items().int32(4).string("alice").string("secret").int8(1),
     false,
     createUserText(emptyBytesProfileText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CreateUserWithDamagedPropertiesGetsTheDefaultOnes",
     readAs<CreateUserRequest>(),
     Items().int32(4).string("alice").string("secret").bytes(damagedRecordBytes),
     false,
     createUserText(defaultProfileText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CreateUserCarriesItsProperties",
     readAs<CreateUserRequest>(),
     Items().int32(4).string("alice").string("secret").bytes(sampleProfile().toByteArray()),
     false,
     createUserText(sampleProfileText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CreateUserWithoutPasswordIsWrong",
     readAs<CreateUserRequest>(),
     createUserWithoutPassword,
     true,
     QStringLiteral("CreateUserRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CreateUserLineShowsThePasswordByItsLength",
     readAs<CreateUserRequest>(),
     createUserWithMistypedName,
     true,
     QStringLiteral("CreateUserRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:4, Int32:9, String[6]]")")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserNameWithExtraItemIsRead",
     readAs<SetUserNameRequest>(),
     Items().int32(3).int64(7).string("bob").string("extra"),
     false,
     QStringLiteral("SetUserNameRequest[m_userId=7, m_userName=bob]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserNameWithoutNameIsWrong",
     readAs<SetUserNameRequest>(),
     setUserNameOfTwoItems,
     true,
     QStringLiteral("SetUserNameRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserPasswordIsRead",
     readAs<SetUserPasswordRequest>(),
     Items().int32(3).int64(7).string("abc").string(QString()),
     false,
     QStringLiteral("SetUserPasswordRequest[m_userId=7, m_currentPassword.length()=3, m_newPassword.length()=0]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserPasswordWithInt32UserIdIsWrongAndHidesBothPasswords",
     readAs<SetUserPasswordRequest>(),
     passwordWithInt32UserId,
     true,
     QStringLiteral("SetUserPasswordRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:3, Int32:7, String[3], String[7]]")")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserProfileFieldsCarriesTheFields",
     readAs<SetUserProfileFieldsRequest>(),
     Items().int32(3).int64(7).bytes(sampleProfile().toByteArray()),
     false,
     QStringLiteral("SetUserProfileFieldsRequest[m_userId=7, m_userProfileFields=%1]").arg(sampleProfileText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserProfileFieldsWithEmptyBytesIsAnEmptyMap",
     readAs<SetUserProfileFieldsRequest>(),
     Items().int32(3).int64(7).bytes(QByteArray()),
     false,
     QStringLiteral("SetUserProfileFieldsRequest[m_userId=7, m_userProfileFields=%1]").arg(emptyBytesProfileText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserProfileFieldsWithInt64FieldsIsWrong",
     readAs<SetUserProfileFieldsRequest>(),
     profileFieldsAsInt64,
     true,
     QStringLiteral("SetUserProfileFieldsRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserProfileFieldsWithDamagedFieldsIsWrongRatherThanAnEmptyProfile",
     readAs<SetUserProfileFieldsRequest>(),
     profileFieldsDamaged,
     true,
     QStringLiteral("SetUserProfileFieldsRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserAdminRoleIsRead",
     readAs<SetUserAdminRoleRequest>(),
     Items().int32(3).int64(7).boolean(true),
     false,
     QStringLiteral("SetUserAdminRoleRequest[m_userId=7, m_isAdmin=true]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserAdminRoleWithInt8FlagIsWrong",
     readAs<SetUserAdminRoleRequest>(),
     adminFlagAsInt8,
     true,
     QStringLiteral("SetUserAdminRoleRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserStatusIsRead",
     readAs<SetUserStatusRequest>(),
     Items().int32(3).int64(7).int8(2),
     false,
     QStringLiteral("SetUserStatusRequest[m_userId=7, m_userStatus.name()=DeletionInProgress]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserStatusOutsideTheEnumerationIsSuspended",
     readAs<SetUserStatusRequest>(),
     Items().int32(3).int64(7).int8(7),
     false,
     QStringLiteral("SetUserStatusRequest[m_userId=7, m_userStatus.name()=Suspended]"),
     {QStringLiteral("Unexpected intValue: 7")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserStatusAsInt32IsWrong",
     readAs<SetUserStatusRequest>(),
     statusAsInt32,
     true,
     QStringLiteral("SetUserStatusRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserStatusResponseOfTwoItemsHasNoError",
     readAs<SetUserStatusResponse>(),
     Items().int32(5).bytes(QByteArray()),
     false,
     QStringLiteral("SetUserStatusResponse[requestId()=5, error()=%1]").arg(noErrorText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SetUserProfileFieldsResponseCarriesItsError",
     readAs<SetUserProfileFieldsResponse>(),
     Items().int32(5).bytes(ResponseError::commonError(QStringLiteral("Denied")).toByteArray()),
     false,
     QStringLiteral("SetUserProfileFieldsResponse[requestId()=5, "
                    "error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=Denied]]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ImportOfTwoUsersKeepsBoth",
     readAs<ImportUsersRequest>(),
     importOfTwoUsers,
     false,
     QStringLiteral("ImportUsersRequest[m_usersToImport.size()=2]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ImportOfAnEmptyListCarriesNoUsers",
     readAs<ImportUsersRequest>(),
     Items().int32(9).bytes(QByteArray()),
     false,
     QStringLiteral("ImportUsersRequest[m_usersToImport.size()=0]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ImportWithInt32ListIsWrong",
     readAs<ImportUsersRequest>(),
     importWithInt32List,
     true,
     QStringLiteral("ImportUsersRequest[Null]"),
     {QStringLiteral("Wrong args: \"ArgList[Int32:9, Int32[0]]\"")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ImportWithDamagedSecondRecordIsWrongAndHidesThePasswords",
     readAs<ImportUsersRequest>(),
     importWithDamagedSecondRecord,
     true,
     QStringLiteral("ImportUsersRequest[Null]"),
     {QStringLiteral("Wrong args: \"ArgList[Int32:9, ByteArray[%1]]\"").arg(damagedUsersToImport.size())},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ImportWithoutListIsWrong",
     readAs<ImportUsersRequest>(),
     responseWithoutError,
     true,
     QStringLiteral("ImportUsersRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ResponseWithoutErrorItemIsWrong",
     readAs<SetUserStatusResponse>(),
     responseWithoutError,
     true,
     QStringLiteral("SetUserStatusResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
};

// GoogleTest wants the names of parameterized tests unique within a suite and made of letters,
// digits and underscores, so a new row's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Users, MessageReadTest, testing::ValuesIn(usersReadCases),
                         rowName<MessageReadCase>);

// These messages are constructed directly, so a failure here points at the text and not at a
// reader. A default-constructed request is the null one and prints as the class name with [Null].
// The import is built as a whole object first and then copied, because std::make_shared cannot
// deduce a type for a braced list of users.
const MessageTextCase usersTextCases[] = {
    {"CreateUserShowsTheNameAndThePasswordLength",
     std::make_shared<CreateUserRequest>(1, QStringLiteral("alice"), QStringLiteral("s3cr3t!"), UserProperties()),
     QStringLiteral("CreateUserRequest[m_userName=alice, m_password.length()=7, m_userProperties=%1]")
         .arg(defaultProfileText)},
    {"SetUserPasswordShowsLengthsOnly",
     std::make_shared<SetUserPasswordRequest>(1, 9, QStringLiteral("abc"), QString()),
     QStringLiteral("SetUserPasswordRequest[m_userId=9, m_currentPassword.length()=3, m_newPassword.length()=0]")},
    {"NullRequestIsShort", std::make_shared<SetUserNameRequest>(), QStringLiteral("SetUserNameRequest[Null]")},
    {"NullStatusRequestIsShort", std::make_shared<SetUserStatusRequest>(),
     QStringLiteral("SetUserStatusRequest[Null]")},
    {"ImportShowsOnlyHowManyUsers",
     std::make_shared<ImportUsersRequest>(ImportUsersRequest(9, {importedUser(QStringLiteral("s3cr3t"))})),
     QStringLiteral("ImportUsersRequest[m_usersToImport.size()=1]")},
    {"NullImportIsShort", std::make_shared<ImportUsersRequest>(), QStringLiteral("ImportUsersRequest[Null]")},
    {"SetUserAdminRoleShowsTheFlag", std::make_shared<SetUserAdminRoleRequest>(1, 9, false),
     QStringLiteral("SetUserAdminRoleRequest[m_userId=9, m_isAdmin=false]")},
};

// The prefix may repeat that of the read cases, since the different fixture keeps the full test
// names apart.
INSTANTIATE_TEST_SUITE_P(Users, MessageTextTest, testing::ValuesIn(usersTextCases),
                         rowName<MessageTextCase>);

// Three items go in and four come out: the properties missing from the input are made from empty
// bytes, and toArgs() writes them as the item at index 3. The lists therefore differ, and the
// check has to compare the decoded properties.
TEST(UsersMessagesTest, CreateUserAlwaysWritesItsProperties)
{
    const CreateUserRequest read =
        CreateUserRequest::fromArgs(Items().int32(4).string("alice").string("secret"));
    const ArgList written = read.toArgs();
    EXPECT_EQ(written.count(), 4);
    QByteArray propertyBytes;
    // Has to stop the test on failure. With no item at index 3 the bytes would stay empty, and
    // decoding those gives the very properties that the three-item list was read with, so the
    // comparison below could pass for the wrong reason.
    ASSERT_TRUE(written.getByteArray(3, &propertyBytes));
    EXPECT_EQ(UserProperties::fromByteArray(propertyBytes), read.userProperties());
}

// Reads one good list and two bad ones under the same log capture. The good one shows that the
// passwords arrive unchanged in the fields, the bad ones that refusing a list does not write them
// to the log.
TEST(UsersMessagesTest, PasswordsReachTheFieldsButNoTextOrLine)
{
    LogCapture log;
    const SetUserPasswordRequest read = SetUserPasswordRequest::fromArgs(
        Items().int32(3).int64(7).string("old-secret").string("new-secret"));
    EXPECT_EQ(read.currentPassword(), QStringLiteral("old-secret"));
    EXPECT_EQ(read.newPassword(), QStringLiteral("new-secret"));
    // Both passwords contain "secret", so a single search covers the two of them, here and in the
    // log.
    EXPECT_FALSE(read.toString().contains(QLatin1String("secret")));
    // The result is dropped because only the logged line matters. The Int32 user id makes the read
    // fail while both passwords are present.
    SetUserPasswordRequest::fromArgs(
        Items().int32(3).int32(7).string("old-secret").string("new-secret"));
    // The Int64 stands where the user name belongs, so the list is refused with a password in its
    // third place.
    CreateUserRequest::fromArgs(Items().int32(3).int64(1).string("old-secret"));
    // One line for each refused list and none for the good one. The count also gives the next
    // check its worth: without any lines, a search for "secret" would find nothing and pass.
    EXPECT_EQ(log.count(QtCriticalMsg), 2);
    EXPECT_FALSE(log.containsSubstring(QtCriticalMsg, QStringLiteral("secret")));
}

// The two users differ only in their password, "s3cr3t" against an empty one, so a swapped or
// repeated record would fail the comparison.
TEST(UsersMessagesTest, ImportedUsersReachTheRequestInTheirOrder)
{
    const ImportUsersRequest read = ImportUsersRequest::fromArgs(importOfTwoUsers);
    EXPECT_EQ(read.requestId(), 9);
    // The parentheses around the list keep the macro from splitting it into several arguments at
    // the comma.
    EXPECT_EQ(read.usersToImport(), (QList<UserToImport>{importedUser(QStringLiteral("s3cr3t")), importedUser(QString())}));
    // Writing the request again must reproduce the whole input list, including the request id and
    // the serialized users.
    EXPECT_EQ(read.toArgs(), importOfTwoUsers);
    EXPECT_TRUE(ImportUsersRequest().usersToImport().isEmpty());
}

// Response::create picks the response type that belongs to the request and copies the request id,
// here 12, by which a reply is matched to its request.
TEST(UsersMessagesTest, RefusedRequestsGetTheirErrorResponse)
{
    const SetUserStatusRequest request(12, 7, UserStatus::Suspended);
    const QSharedPointer<Response> response =
        Response::create(request, ResponseError::commonError(QStringLiteral("Denied")));
    // Stops the test before a null pointer would be dereferenced below.
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::SetUserStatusResponse);
    EXPECT_EQ(response->requestId(), 12);
    EXPECT_EQ(response->error(), ResponseError::commonError(QStringLiteral("Denied")));
    // For a default-constructed CreateUserRequest the result is a null pointer, so a caller has to
    // check it before use.
    EXPECT_TRUE(Response::create(CreateUserRequest(), ResponseError()).isNull());
}

} // namespace
