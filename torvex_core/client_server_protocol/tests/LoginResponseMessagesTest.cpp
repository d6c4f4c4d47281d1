/*
 * Checks how LoginResponse is read, written and printed, with most cases as rows of the shared
 * MessageReadTest suite. Helper functions build the expected text and the expected refusal lines,
 * in which the session id appears only as a length. The single tests cover the defaults of a null
 * response, the five items written, the reply that Response::create builds from an error, and the
 * text form. Together they fix that an error reaches the client as a status and not as an error
 * text.
 */
#include "core/Request.h"
#include "messages/login/LoginResponse.h"
#include "messages/login/LoginResponseStatus.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const QByteArray sessionId("sess");

QString loginText(const QString &status, int sessionIdSize, qint64 userId, bool isCloudModeEnabled)
{
    // The request id is fixed at 5, so rows using this helper must start with int32(5). The error
    // text and the status go into one arg call, which replaces both at once; the later calls then
    // fill %3, %4 and %5 in turn, as arg replaces the lowest marker left.
    return QStringLiteral("LoginResponse[requestId()=5, error()=%1, m_status.name()=%2, m_userSessionId.size()=%3, "
                          "m_userId=%4, m_isCloudModeEnabled=%5]")
        .arg(noErrorText, status)
        .arg(sessionIdSize)
        .arg(userId)
        .arg(isCloudModeEnabled ? "true" : "false");
}

// The refusal line of a list whose session id item (index 2) holds the four bytes of sessionId.
QString maskedRefusal(const QString &before, const QString &after = QString())
{
    // The length 4 is written out here, so it must change together with sessionId. The caller
    // joins the items in front of the session id with commas, while the text for those after it
    // must bring its own leading comma.
    const QString masked = ArgList::typeName(ArgList::Type::ByteArray) + QStringLiteral("[4]");
    return QStringLiteral("Wrong args: \"ArgList[%1, %2%3]\"").arg(before, masked, after);
}

QString singleItemText(const ArgList &single)
{
    // An ArgList prints as ArgList[...]: mid(8) removes the eight characters up to and including
    // the bracket, and chopped(1) the closing one. Nothing depends on there being one item, and
    // the last table row passes two.
    return single.toString().mid(8).chopped(1);
}

// These constants must stay above the table that uses them, because objects at namespace scope in
// one source file are initialized in the order of their definition.
const QString int32Five = singleItemText(Items().int32(5));
const QString statusSuccess = singleItemText(Items().int8(0));

// Three items are enough. A missing user id becomes -1 and a missing cloud flag false, but an item
// that is present with the wrong type refuses the whole message instead of falling back to the
// default. An undefined status number such as 7, 12 or -1 does not refuse it: the status becomes
// UnknownError and the number is logged. Rows with a session id in a refused list expect the
// masked line from maskedRefusal; MissingSessionId has none to mask and uses the ordinary
// wrongArgs marker.
INSTANTIATE_TEST_SUITE_P(LoginResponse, MessageReadTest, testing::Values(
    MessageReadCase{.name = "AllFiveItems", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(0).bytes(sessionId).int64(12).boolean(true),
                    .text = loginText("Success", 4, 12, true), .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ThreeItemsGiveUserIdMinusOneAndNoCloudMode", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(0).bytes(sessionId), .text = loginText("Success", 4, -1, false),
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "FourItemsGiveNoCloudMode", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(1).bytes(QByteArray()).int64(12),
                    .text = loginText("NoSuchUserError", 0, 12, false), .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SixthItemIsIgnored", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(11).bytes(sessionId).int64(12).boolean(true).string("x"),
                    .text = loginText("DirectoryServerUnsupportedUserNameError", 4, 12, true),
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "StatusTwelveIsUnknownError", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(12).bytes(sessionId).int64(12).boolean(false),
                    .text = loginText("UnknownError", 4, 12, false), .lines = {"Unexpected value: 12"},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "NegativeStatusIsUnknownError", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(-1).bytes(sessionId).int64(12).boolean(false),
                    .text = loginText("UnknownError", 4, 12, false), .lines = {"Unexpected value: -1"},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "StatusSevenIsNotDefined", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(7).bytes(sessionId), .text = loginText("UnknownError", 4, -1, false),
                    .lines = {"Unexpected value: 7"}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "BoolInPlaceOfStatusMasksTheSessionId", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).boolean(true).bytes(sessionId), .isNull = true,
                    .text = "LoginResponse[Null]",
                    .lines = {maskedRefusal(int32Five + ", " + singleItemText(Items().boolean(true)))},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "MissingSessionId", .read = readAs<LoginResponse>(), .args = Items().int32(5).int8(0),
                    .isNull = true, .text = "LoginResponse[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "Int32InPlaceOfPresentUserId", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(0).bytes(sessionId).int32(12), .isNull = true,
                    .text = "LoginResponse[Null]",
                    .lines = {maskedRefusal(int32Five + ", " + statusSuccess, ", " + singleItemText(Items().int32(12)))},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "Int8InPlaceOfPresentCloudFlag", .read = readAs<LoginResponse>(),
                    .args = Items().int32(5).int8(0).bytes(sessionId).int64(12).int8(1), .isNull = true,
                    .text = "LoginResponse[Null]",
                    .lines = {maskedRefusal(int32Five + ", " + statusSuccess,
                                                 ", " + singleItemText(Items().int64(12).int8(1)))},
                    .check = LogCheck::AllLevels}),
    rowName<MessageReadCase>);

TEST(LoginResponseTest, NullResponseHasTheSpecifiedDefaults)
{
    const LoginResponse response;
    EXPECT_TRUE(response.isNull());
    EXPECT_EQ(response.type(), NetworkMessageType::LoginResponse);
    EXPECT_EQ(response.requestId(), 0);
    EXPECT_EQ(response.status(), LoginResponseStatus::UnknownError);
    EXPECT_TRUE(response.userSessionId().isEmpty());
    // A null response has user id 0, unlike a response read from three items, whose user id is -1.
    // The two cases can be told apart by isNull as well as by this value.
    EXPECT_EQ(response.userId(), 0);
    EXPECT_FALSE(response.isCloudModeEnabled());
    EXPECT_EQ(response.toString(), "LoginResponse[Null]");
}

TEST(LoginResponseTest, WritesFiveItemsWithoutAnErrorItem)
{
    const LoginResponse response(5, LoginResponseStatus::DirectoryServerUnavailableError, sessionId, 12, true);
    // DirectoryServerUnavailableError travels as the int8 value 6, and the user id and cloud flag
    // are written although a reader could do without them.
    EXPECT_EQ(response.toArgs(), ArgList(Items().int32(5).int8(6).bytes(sessionId).int64(12).boolean(true)));
}

// Response::create reads nothing but the request's type and id.
class LoginRequestStandIn final : public Request
{
public:
    explicit LoginRequestStandIn(qint32 requestId) : Request(NetworkMessageType::LoginRequest, requestId) {}
    ArgList toArgs() const override { return headArgs(); }
    QString toString() const override { return QStringLiteral("LoginRequestStandIn"); }
};

TEST(LoginResponseTest, ErrorReplyGoesOutAsUnknownErrorWithoutTheErrorText)
{
    const QSharedPointer<Response> reply =
        Response::create(LoginRequestStandIn(41), ResponseError::commonError(QStringLiteral("Directory down")));
    ASSERT_FALSE(reply.isNull());
    // The factory returns the base type, so the cast proves that a request of type LoginRequest is
    // answered with a LoginResponse.
    const auto *login = dynamic_cast<const LoginResponse *>(reply.data());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->error(), ResponseError::commonError(QStringLiteral("Directory down")));
    // The reply takes id 41 from the request. Status 3 is UnknownError, and the other items are
    // the defaults: an empty session id, user id 0 and no cloud mode.
    EXPECT_EQ(login->toArgs(), ArgList(Items().int32(41).int8(3).bytes(QByteArray()).int64(0).boolean(false)));
    // The object still holds the error text in memory, as checked above, so the serialized bytes
    // are searched to show that it does not travel.
    EXPECT_FALSE(login->toByteArray(false).contains("Directory down"));

    const LoginResponse readBack = LoginResponse::fromArgs(login->toArgs());
    EXPECT_FALSE(readBack.isNull());
    // The receiver sees no error at all, so it must look at the status to notice that the login
    // failed.
    EXPECT_EQ(readBack.error(), ResponseError());
    EXPECT_EQ(readBack.status(), LoginResponseStatus::UnknownError);
}

TEST(LoginResponseTest, TextShowsTheSessionIdLengthNeverItsBytes)
{
    // The value has 16 characters before the first hyphen and 12 from there on, which gives the
    // size 28 expected in the text.
    const QByteArray secret("0123456789abcdef-very-secret");
    const QString text = LoginResponse(5, LoginResponseStatus::Success, secret, 12, false).toString();
    EXPECT_EQ(text, QStringLiteral("LoginResponse[requestId()=5, error()=%1, m_status.name()=Success, "
                                   "m_userSessionId.size()=28, m_userId=12, m_isCloudModeEnabled=false]")
                        .arg(noErrorText));
    EXPECT_FALSE(text.contains("secret"));
    // Byte arrays are often printed as hex, so a search for the plain characters alone would miss
    // that form.
    EXPECT_FALSE(text.contains(QString::fromLatin1(secret.toHex())));
}

} // namespace
