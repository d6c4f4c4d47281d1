/*
 * Checks how account responses are read from argument lists, printed and written. The table feeds
 * hand-built items to the readers and states the expected text and log lines, which covers input
 * that the writers would not produce. The separate tests cover null responses, round trips through
 * toArgs() and fromArgs(), and the rule that the password hash stays out of the message and the
 * debug text.
 */
#include "messages/accounts/CreateUserResponse.h"
#include "messages/accounts/SetUserNameResponse.h"
#include "messages/accounts/SetUserPasswordResponse.h"

#include "MessageReadCase.h"
#include "PermissionSetSamples.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The tests look for its "argon2id" part in the debug text, so that part must stay.
const QString verifier = QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo");

// Only the hash varies, so one expected text serves for any hash.
User createdUser(const QString &passwordHash)
{
    return User(8, "alice", passwordHash, UserStatus::Active, false, UserProperties(), 1700000000000, 1700000000000);
}

// createdUser's text form, written out; the hash never prints.
const QString createdUserText =
    "User[m_userId=8, m_userName=alice, m_status.name()=Active, m_isAdmin=false, "
    "m_properties=UserProperties["
    "m_title=, m_firstName=, m_middleName=, m_lastName=, m_nickname=, m_dateOfBirth=, "
    "m_jobTitle=, m_jobDepartment=, m_jobDescription=, "
    "m_phoneNumbers={}, m_emailAddresses={}, m_socialProfileUrls={}, m_postalAddresses={}, "
    "m_personalGlobalPermissions="
    + permission_set_samples::defaultGlobalPermissionsText + ", "
    "m_isUserForcedToChangeItsPassword=false, m_isUserFromDirectoryServer=false], "
    "m_createdUtcMillis=1700000000000, m_lastModifiedUtcMillis=1700000000000]";

// The same user item by item, written by hand so that the expected layout does not depend on the
// User serializer. The empty string after the name is the hash item, and the Int8 0 is the status
// Active.
QByteArray createdUserBytes()
{
    return Items().int64(8).string("alice").string("").int8(0).boolean(false).bytes(UserProperties().toByteArray())
        .int64(1700000000000).int64(1700000000000).args().toByteArray();
}

// The bool in each row says whether the message must come back null. Surplus items at the end are
// ignored, but a missing item or an Int32 in place of the Int64 user id makes the message null. A
// malformed error item is milder: it is logged and read as no error. Empty user bytes give a null
// user inside a valid message, whereas user bytes with a number where the name belongs void the
// whole message and log two lines.
INSTANTIATE_TEST_SUITE_P(
    Accounts, MessageReadTest,
    testing::Values(
        MessageReadCase{"SetUserPasswordResponseWithoutUserId", readAs<SetUserPasswordResponse>(),
                        Items().int32(1).bytes({}), true, "SetUserPasswordResponse[Null]", {wrongArgs}},
        MessageReadCase{"SetUserPasswordResponse", readAs<SetUserPasswordResponse>(),
                        Items().int32(1).bytes({}).int64(8).string("ignored"), false,
                        "SetUserPasswordResponse[requestId()=1, error()=" + noErrorText + ", m_userId=8]", {}},
        MessageReadCase{"SetUserNameResponseWithError", readAs<SetUserNameResponse>(),
                        Items().int32(11).bytes(ResponseError::commonError("Name taken").toByteArray()).int64(8), false,
                        "SetUserNameResponse[requestId()=11, error()=ResponseError[m_errorCode.name()=CommonError, "
                        "m_errorText=Name taken], m_userId=8]",
                        {}},
        MessageReadCase{"SetUserNameResponseWithInt32UserId", readAs<SetUserNameResponse>(),
                        Items().int32(11).bytes({}).int32(8), true, "SetUserNameResponse[Null]", {wrongArgs}},
        MessageReadCase{"CreateUserResponse", readAs<CreateUserResponse>(),
                        Items().int32(3).bytes({}).bytes(createdUserBytes()).string("ignored"), false,
                        "CreateUserResponse[requestId()=3, error()=" + noErrorText
                            + ", m_createdUser=" + createdUserText + "]",
                        {}},
        MessageReadCase{"CreateUserResponseWithErrorAndNoUser", readAs<CreateUserResponse>(),
                        Items().int32(3).bytes(ResponseError::commonError("User name is taken").toByteArray())
                            .bytes({}), false,
                        "CreateUserResponse[requestId()=3, error()=ResponseError[m_errorCode.name()=CommonError, "
                        "m_errorText=User name is taken], m_createdUser=User[Null]]",
                        {}},
        MessageReadCase{"CreateUserResponseWithMalformedErrorItem", readAs<CreateUserResponse>(),
                        Items().int32(3).bytes("\xff").bytes({}), false,
                        "CreateUserResponse[requestId()=3, error()=" + noErrorText + ", m_createdUser=User[Null]]",
                        {"Invalid serializedResponseError"}},
        MessageReadCase{"CreateUserResponseWithoutUser", readAs<CreateUserResponse>(), Items().int32(3).bytes({}), true,
                        "CreateUserResponse[Null]", {wrongArgs}},
        MessageReadCase{"CreateUserResponseWithUserBytesTheSerializerRefuses", readAs<CreateUserResponse>(),
                        Items().int32(3).bytes({}).bytes(Items().int64(8).int64(9).args().toByteArray()), true,
                        "CreateUserResponse[Null]", {"\"Cannot read QString by index 1\"", wrongArgs}}),
    rowName<MessageReadCase>);

TEST(AccountMessagesTest, NullResponsesHoldUserIdZero)
{
    EXPECT_EQ(SetUserPasswordResponse().userId(), 0);
    EXPECT_EQ(SetUserPasswordResponse().toString(), "SetUserPasswordResponse[Null]");
    LogCapture log;
    // The user id item is missing, so the read fails, and the id falls back to 0.
    EXPECT_EQ(SetUserPasswordResponse::fromArgs(Items().int32(1).bytes({})).userId(), 0);
}

TEST(AccountMessagesTest, ErrorTravelsWithCodeAndText)
{
    const ResponseError error(ResponseErrorCode::ServerError, QStringLiteral("Storage failed"));
    // The error does not displace the user id: both must survive the trip.
    const SetUserNameResponse read = SetUserNameResponse::fromArgs(SetUserNameResponse(2, error, 9).toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.error(), error);
    EXPECT_EQ(read.userId(), 9);
}

// No password hash or verifier ever reaches a client: the user's hash item is written empty, whatever the
// response was built from.
TEST(AccountMessagesTest, CreatedUserTravelsWithAnEmptyHashItem)
{
    for (const QString &hash : {QString(), verifier}) {
        const CreateUserResponse response(1, ResponseError(), createdUser(hash));
        QByteArray userBytes;
        // Item 2 of the response is the user, after the request id and the error. Inside the user,
        // item 2 is again the one wanted: the hash, after the id and the name.
        ASSERT_TRUE(response.toArgs().getByteArray(2, &userBytes));
        ArgList user;
        ASSERT_TRUE(ArgList::fromByteArray(userBytes, &user));
        // Starts non-empty, so that the check below proves an empty string was really read.
        QString hashItem = QStringLiteral("unread");
        ASSERT_TRUE(user.getString(2, &hashItem));
        EXPECT_TRUE(hashItem.isEmpty()) << hashItem.toStdString();
        EXPECT_FALSE(response.toString().contains(QStringLiteral("argon2id")));
    }
}

TEST(AccountMessagesTest, CreatedUserAndErrorReadBack)
{
    const ResponseError error(ResponseErrorCode::ServerError, QStringLiteral("Storage failed"));
    // The user is built without a hash, because the hash item is written empty and could not come
    // back. Error and user are both set to show that neither suppresses the other.
    const CreateUserResponse read =
        CreateUserResponse::fromArgs(CreateUserResponse(2, error, createdUser(QString())).toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 2);
    EXPECT_EQ(read.error(), error);
    EXPECT_EQ(read.createdUser(), createdUser(QString()));
}

TEST(AccountMessagesTest, NullCreateUserResponseHoldsTheNullUser)
{
    EXPECT_TRUE(CreateUserResponse().createdUser().isNull());
    EXPECT_EQ(CreateUserResponse().toString(), "CreateUserResponse[Null]");
    LogCapture log;
    // The single byte is no readable user. The request id before it is fine, yet the whole
    // response must be null.
    const CreateUserResponse read = CreateUserResponse::fromArgs(Items().int32(3).bytes({}).bytes("\x05"));
    EXPECT_TRUE(read.isNull());
    EXPECT_TRUE(read.createdUser().isNull());
}

} // namespace
