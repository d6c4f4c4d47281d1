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

#include "FamilyReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

UserProperties sampleProfile()
{
    UserProperties properties;
    properties.m_firstName = QStringLiteral("Ann");
    properties.m_jobTitle = QStringLiteral("Engineer");
    properties.setEmailAddress(QStringLiteral("ann@example.org"));
    return properties;
}

// What the properties reader makes of empty bytes: a map without keys.
const QString emptyBytesProfileText = UserProperties::fromByteArray(QByteArray()).toString();
const QString defaultProfileText = UserProperties().toString();
const QByteArray damagedRecordBytes("\x18\xff\xff", 3);
const QString noErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

QString createUserText(const QString &profileText)
{
    return QStringLiteral("CreateUserRequest[m_userName=alice, m_password.length()=6, m_userProperties=%1]")
        .arg(profileText);
}

const ArgList createUserWithoutPassword = wireArgs({qint32(4), QStringLiteral("alice")});
const ArgList createUserWithMistypedName = wireArgs({qint32(4), qint32(9), QStringLiteral("secret")});
const ArgList setUserNameOfTwoItems = wireArgs({qint32(3), qint64(7)});
const ArgList passwordWithInt32UserId =
    wireArgs({qint32(3), qint32(7), QStringLiteral("abc"), QStringLiteral("hunter2")});
const ArgList profileFieldsAsInt64 = wireArgs({qint32(3), qint64(7), qint64(1)});
const ArgList profileFieldsDamaged = wireArgs({qint32(3), qint64(7), damagedRecordBytes});
const ArgList adminFlagAsInt8 = wireArgs({qint32(3), qint64(7), qint8(1)});
const ArgList statusAsInt32 = wireArgs({qint32(3), qint64(7), qint32(1)});
const ArgList responseWithoutError = wireArgs({qint32(5)});

UserToImport importedUser(const QString &password)
{
    return UserToImport(QStringLiteral("zoe"), password, UserStatus::Active, false, UserProperties(), {3}, {});
}

const QByteArray twoUsersToImport =
    UserToImport::toByteArray({importedUser(QStringLiteral("s3cr3t")), importedUser(QString())});
const ArgList importOfTwoUsers = wireArgs({qint32(9), twoUsersToImport});
const ArgList importWithInt32List = wireArgs({qint32(9), qint32(1)});
// The second record is an Int64, not a record's bytes: the import is damaged, not one user shorter.
const QByteArray damagedUsersToImport = [] {
    ArgList list;
    list.addByteArray(importedUser(QStringLiteral("s3cr3t")).toByteArray());
    list.addInt64(2);
    return list.toByteArray();
}();
const ArgList importWithDamagedSecondRecord = wireArgs({qint32(9), damagedUsersToImport});

const FamilyReadCase usersReadCases[] = {
    {"CreateUserOfThreeItemsReadsPropertiesFromEmptyBytes",
     readOutcome<CreateUserRequest>,
     wireArgs({qint32(4), QStringLiteral("alice"), QStringLiteral("secret")}),
     false,
     createUserText(emptyBytesProfileText),
     {}},
    {"CreateUserWithInt8PropertiesReadsThemFromEmptyBytes",
     readOutcome<CreateUserRequest>,
     wireArgs({qint32(4), QStringLiteral("alice"), QStringLiteral("secret"), qint8(1)}),
     false,
     createUserText(emptyBytesProfileText),
     {}},
    {"CreateUserWithDamagedPropertiesGetsTheDefaultOnes",
     readOutcome<CreateUserRequest>,
     wireArgs({qint32(4), QStringLiteral("alice"), QStringLiteral("secret"), damagedRecordBytes}),
     false,
     createUserText(defaultProfileText),
     {}},
    {"CreateUserCarriesItsProperties",
     readOutcome<CreateUserRequest>,
     wireArgs({qint32(4), QStringLiteral("alice"), QStringLiteral("secret"), sampleProfile().toByteArray()}),
     false,
     createUserText(sampleProfile().toString()),
     {}},
    {"CreateUserWithoutPasswordIsWrong",
     readOutcome<CreateUserRequest>,
     createUserWithoutPassword,
     true,
     QStringLiteral("CreateUserRequest[Null]"),
     {wrongArgsLine(createUserWithoutPassword)}},
    {"CreateUserLineShowsThePasswordByItsLength",
     readOutcome<CreateUserRequest>,
     createUserWithMistypedName,
     true,
     QStringLiteral("CreateUserRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:4, Int32:9, String[6]]")")}},
    {"SetUserNameWithExtraItemIsRead",
     readOutcome<SetUserNameRequest>,
     wireArgs({qint32(3), qint64(7), QStringLiteral("bob"), QStringLiteral("extra")}),
     false,
     QStringLiteral("SetUserNameRequest[m_userId=7, m_userName=bob]"),
     {}},
    {"SetUserNameWithoutNameIsWrong",
     readOutcome<SetUserNameRequest>,
     setUserNameOfTwoItems,
     true,
     QStringLiteral("SetUserNameRequest[Null]"),
     {wrongArgsLine(setUserNameOfTwoItems)}},
    {"SetUserPasswordIsRead",
     readOutcome<SetUserPasswordRequest>,
     wireArgs({qint32(3), qint64(7), QStringLiteral("abc"), QString()}),
     false,
     QStringLiteral("SetUserPasswordRequest[m_userId=7, m_currentPassword.length()=3, m_newPassword.length()=0]"),
     {}},
    {"SetUserPasswordWithInt32UserIdIsWrongAndHidesBothPasswords",
     readOutcome<SetUserPasswordRequest>,
     passwordWithInt32UserId,
     true,
     QStringLiteral("SetUserPasswordRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:3, Int32:7, String[3], String[7]]")")}},
    {"SetUserProfileFieldsCarriesTheFields",
     readOutcome<SetUserProfileFieldsRequest>,
     wireArgs({qint32(3), qint64(7), sampleProfile().toByteArray()}),
     false,
     QStringLiteral("SetUserProfileFieldsRequest[m_userId=7, m_userProfileFields=%1]").arg(sampleProfile().toString()),
     {}},
    {"SetUserProfileFieldsWithEmptyBytesIsAnEmptyMap",
     readOutcome<SetUserProfileFieldsRequest>,
     wireArgs({qint32(3), qint64(7), QByteArray()}),
     false,
     QStringLiteral("SetUserProfileFieldsRequest[m_userId=7, m_userProfileFields=%1]").arg(emptyBytesProfileText),
     {}},
    {"SetUserProfileFieldsWithInt64FieldsIsWrong",
     readOutcome<SetUserProfileFieldsRequest>,
     profileFieldsAsInt64,
     true,
     QStringLiteral("SetUserProfileFieldsRequest[Null]"),
     {wrongArgsLine(profileFieldsAsInt64)}},
    {"SetUserProfileFieldsWithDamagedFieldsIsWrongRatherThanAnEmptyProfile",
     readOutcome<SetUserProfileFieldsRequest>,
     profileFieldsDamaged,
     true,
     QStringLiteral("SetUserProfileFieldsRequest[Null]"),
     {wrongArgsLine(profileFieldsDamaged)}},
    {"SetUserAdminRoleIsRead",
     readOutcome<SetUserAdminRoleRequest>,
     wireArgs({qint32(3), qint64(7), true}),
     false,
     QStringLiteral("SetUserAdminRoleRequest[m_userId=7, m_isAdmin=true]"),
     {}},
    {"SetUserAdminRoleWithInt8FlagIsWrong",
     readOutcome<SetUserAdminRoleRequest>,
     adminFlagAsInt8,
     true,
     QStringLiteral("SetUserAdminRoleRequest[Null]"),
     {wrongArgsLine(adminFlagAsInt8)}},
    {"SetUserStatusIsRead",
     readOutcome<SetUserStatusRequest>,
     wireArgs({qint32(3), qint64(7), qint8(2)}),
     false,
     QStringLiteral("SetUserStatusRequest[m_userId=7, m_userStatus.name()=DeletionInProgress]"),
     {}},
    {"SetUserStatusOutsideTheEnumerationIsSuspended",
     readOutcome<SetUserStatusRequest>,
     wireArgs({qint32(3), qint64(7), qint8(7)}),
     false,
     QStringLiteral("SetUserStatusRequest[m_userId=7, m_userStatus.name()=Suspended]"),
     {QStringLiteral("Unexpected intValue: 7")}},
    {"SetUserStatusAsInt32IsWrong",
     readOutcome<SetUserStatusRequest>,
     statusAsInt32,
     true,
     QStringLiteral("SetUserStatusRequest[Null]"),
     {wrongArgsLine(statusAsInt32)}},
    {"SetUserStatusResponseOfTwoItemsHasNoError",
     readOutcome<SetUserStatusResponse>,
     wireArgs({qint32(5), QByteArray()}),
     false,
     QStringLiteral("SetUserStatusResponse[requestId()=5, error()=%1]").arg(noErrorText),
     {}},
    {"SetUserProfileFieldsResponseCarriesItsError",
     readOutcome<SetUserProfileFieldsResponse>,
     wireArgs({qint32(5), ResponseError::commonError(QStringLiteral("Denied")).toByteArray()}),
     false,
     QStringLiteral("SetUserProfileFieldsResponse[requestId()=5, "
                    "error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=Denied]]"),
     {}},
    {"ImportOfTwoUsersKeepsBoth",
     readOutcome<ImportUsersRequest>,
     importOfTwoUsers,
     false,
     QStringLiteral("ImportUsersRequest[m_usersToImport.size()=2]"),
     {}},
    {"ImportOfAnEmptyListCarriesNoUsers",
     readOutcome<ImportUsersRequest>,
     wireArgs({qint32(9), QByteArray()}),
     false,
     QStringLiteral("ImportUsersRequest[m_usersToImport.size()=0]"),
     {}},
    {"ImportWithInt32ListIsWrong",
     readOutcome<ImportUsersRequest>,
     importWithInt32List,
     true,
     QStringLiteral("ImportUsersRequest[Null]"),
     {QStringLiteral("Wrong args: \"ArgList[Int32:9, Int32[0]]\"")}},
    {"ImportWithDamagedSecondRecordIsWrongAndHidesThePasswords",
     readOutcome<ImportUsersRequest>,
     importWithDamagedSecondRecord,
     true,
     QStringLiteral("ImportUsersRequest[Null]"),
     {QStringLiteral("Wrong args: \"ArgList[Int32:9, ByteArray[%1]]\"").arg(damagedUsersToImport.size())}},
    {"ImportWithoutListIsWrong",
     readOutcome<ImportUsersRequest>,
     responseWithoutError,
     true,
     QStringLiteral("ImportUsersRequest[Null]"),
     {wrongArgsLine(responseWithoutError)}},
    {"ResponseWithoutErrorItemIsWrong",
     readOutcome<SetUserStatusResponse>,
     responseWithoutError,
     true,
     QStringLiteral("SetUserStatusResponse[Null]"),
     {wrongArgsLine(responseWithoutError)}},
};

class UsersReadTest : public testing::TestWithParam<FamilyReadCase>
{
};

TEST_P(UsersReadTest, ReadsAsTheTableSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Users, UsersReadTest, testing::ValuesIn(usersReadCases),
                         [](const testing::TestParamInfo<FamilyReadCase> &info) { return std::string(info.param.name); });

const FamilyTextCase usersTextCases[] = {
    {"CreateUserShowsTheNameAndThePasswordLength",
     [] {
         return CreateUserRequest(1, QStringLiteral("alice"), QStringLiteral("s3cr3t!"), UserProperties()).toString();
     },
     QStringLiteral("CreateUserRequest[m_userName=alice, m_password.length()=7, m_userProperties=%1]")
         .arg(defaultProfileText)},
    {"SetUserPasswordShowsLengthsOnly",
     [] { return SetUserPasswordRequest(1, 9, QStringLiteral("abc"), QString()).toString(); },
     QStringLiteral("SetUserPasswordRequest[m_userId=9, m_currentPassword.length()=3, m_newPassword.length()=0]")},
    {"NullRequestIsShort", [] { return SetUserNameRequest().toString(); }, QStringLiteral("SetUserNameRequest[Null]")},
    {"NullStatusRequestIsShort", [] { return SetUserStatusRequest().toString(); },
     QStringLiteral("SetUserStatusRequest[Null]")},
    {"ImportShowsOnlyHowManyUsers",
     [] { return ImportUsersRequest(9, {importedUser(QStringLiteral("s3cr3t"))}).toString(); },
     QStringLiteral("ImportUsersRequest[m_usersToImport.size()=1]")},
    {"NullImportIsShort", [] { return ImportUsersRequest().toString(); }, QStringLiteral("ImportUsersRequest[Null]")},
    {"SetUserAdminRoleShowsTheFlag", [] { return SetUserAdminRoleRequest(1, 9, false).toString(); },
     QStringLiteral("SetUserAdminRoleRequest[m_userId=9, m_isAdmin=false]")},
};

class UsersTextTest : public testing::TestWithParam<FamilyTextCase>
{
};

TEST_P(UsersTextTest, PrintsAsTheTableSays)
{
    EXPECT_EQ(GetParam().text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Users, UsersTextTest, testing::ValuesIn(usersTextCases),
                         [](const testing::TestParamInfo<FamilyTextCase> &info) { return std::string(info.param.name); });

TEST(UsersMessagesTest, CreateUserAlwaysWritesItsProperties)
{
    const CreateUserRequest read =
        CreateUserRequest::fromArgs(wireArgs({qint32(4), QStringLiteral("alice"), QStringLiteral("secret")}));
    const ArgList written = read.toArgs();
    EXPECT_EQ(written.count(), 4);
    QByteArray propertyBytes;
    ASSERT_TRUE(written.getByteArray(3, &propertyBytes));
    EXPECT_EQ(UserProperties::fromByteArray(propertyBytes), read.userProperties());
}

TEST(UsersMessagesTest, PasswordsReachTheFieldsButNoTextOrLine)
{
    LogCapture log;
    const SetUserPasswordRequest read = SetUserPasswordRequest::fromArgs(
        wireArgs({qint32(3), qint64(7), QStringLiteral("old-secret"), QStringLiteral("new-secret")}));
    EXPECT_EQ(read.currentPassword(), QStringLiteral("old-secret"));
    EXPECT_EQ(read.newPassword(), QStringLiteral("new-secret"));
    EXPECT_FALSE(read.toString().contains(QLatin1String("secret")));
    SetUserPasswordRequest::fromArgs(
        wireArgs({qint32(3), qint32(7), QStringLiteral("old-secret"), QStringLiteral("new-secret")}));
    CreateUserRequest::fromArgs(wireArgs({qint32(3), qint64(1), QStringLiteral("old-secret")}));
    EXPECT_EQ(log.count(QtCriticalMsg), 2);
    EXPECT_FALSE(log.containsSubstring(QtCriticalMsg, QStringLiteral("secret")));
}

TEST(UsersMessagesTest, ImportedUsersReachTheRequestInTheirOrder)
{
    const ImportUsersRequest read = ImportUsersRequest::fromArgs(importOfTwoUsers);
    EXPECT_EQ(read.requestId(), 9);
    EXPECT_EQ(read.usersToImport(), (QList<UserToImport>{importedUser(QStringLiteral("s3cr3t")), importedUser(QString())}));
    EXPECT_EQ(read.toArgs(), importOfTwoUsers);
    EXPECT_TRUE(ImportUsersRequest().usersToImport().isEmpty());
}

TEST(UsersMessagesTest, RefusedRequestsGetTheirErrorResponse)
{
    const SetUserStatusRequest request(12, 7, UserStatus::Suspended);
    const QSharedPointer<Response> response =
        Response::create(request, ResponseError::commonError(QStringLiteral("Denied")));
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::SetUserStatusResponse);
    EXPECT_EQ(response->requestId(), 12);
    EXPECT_EQ(response->error(), ResponseError::commonError(QStringLiteral("Denied")));
    EXPECT_TRUE(Response::create(CreateUserRequest(), ResponseError()).isNull());
}

} // namespace
