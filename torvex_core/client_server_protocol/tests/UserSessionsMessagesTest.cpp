#include "messages/user_sessions/DeleteUserSessionRequest.h"
#include "messages/user_sessions/DeleteUserSessionResponse.h"
#include "impl/UserSessionInfoSerializer.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"
#include "messages/user_sessions/UserSessionInfosResponse.h"
#include "values/UserSessionInfo.h"

#include "FromArgsReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

using client_server_protocol_impl::UserSessionInfoSerializer;

const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

const UserSessionInfo firstSession(QByteArray::fromHex("0a0b"), 1700000000123, 0x7f000001, ClientType::Windows);
const UserSessionInfo secondSession(QByteArray::fromHex("0c0d"), 1700000000456, 0xc0a80002, ClientType::MacOS);

// A valid item list that is no session form: one Int64 where the description's items should be.
QByteArray oneInt64()
{
    ArgList args;
    args.addInt64(7);
    return args.toByteArray();
}

class UserSessionsReadingTest : public testing::TestWithParam<FromArgsReadCase>
{
};

TEST_P(UserSessionsReadingTest, ReadsAsTheRowSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UserSessionsReadingTest,
    testing::Values(
        FromArgsReadCase{"DeleteRequestWithOnlyTheRequestIdLogsTheReadersText", ItemList().int32(6),
                         readerOf<DeleteUserSessionRequest>(), true, "DeleteUserSessionRequest[Null]",
                         {"\"Cannot read QByteArray by index 1\""}},
        FromArgsReadCase{"DeleteRequestWithAnEmptyHash", ItemList().int32(6).bytes({}),
                         readerOf<DeleteUserSessionRequest>(), false,
                         "DeleteUserSessionRequest[requestId()=6, userSessionIdHash=]", {}},
        FromArgsReadCase{"DeleteRequestPrintsTheHashInHex", ItemList().int32(6).bytes(QByteArray::fromHex("0aff10")),
                         readerOf<DeleteUserSessionRequest>(), false,
                         "DeleteUserSessionRequest[requestId()=6, userSessionIdHash=0aff10]", {}},
        FromArgsReadCase{"InfosRequestWithAnInt32UserId", ItemList().int32(4).int32(17),
                         readerOf<UserSessionInfosRequest>(), true,
                         "UserSessionInfosRequest[isNull()=true, requestId()=0, m_userId=0]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"InfosRequestPrintsItsNullFlagAsAPair", ItemList().int32(4).int64(17),
                         readerOf<UserSessionInfosRequest>(), false,
                         "UserSessionInfosRequest[isNull()=false, requestId()=4, m_userId=17]", {}},
        FromArgsReadCase{"InfosResponseWithTwoSessions",
                         ItemList().int32(4).bytes({}).int64(17).bytes(
                             UserSessionInfoSerializer::toByteArray(UserSessionInfoList{firstSession, secondSession})),
                         readerOf<UserSessionInfosResponse>(), false,
                         "UserSessionInfosResponse[requestId()=4, error()=" + noError
                             + ", m_userId=17, m_userSessionInfos.size()=2]",
                         {}},
        FromArgsReadCase{"InfosResponseOfEmptyBytesHasNoSessions", ItemList().int32(4).bytes({}).int64(17).bytes({}),
                         readerOf<UserSessionInfosResponse>(), false,
                         "UserSessionInfosResponse[requestId()=4, error()=" + noError
                             + ", m_userId=17, m_userSessionInfos.size()=0]",
                         {}},
        FromArgsReadCase{"InfosResponseWithSessionsThatAreNoList",
                         ItemList().int32(4).bytes({}).int64(17).bytes(oneInt64()),
                         readerOf<UserSessionInfosResponse>(), true, "UserSessionInfosResponse[Null]",
                         {"\"Cannot read QByteArray by index 0\"", wrongArgsOfTheRow}},
        FromArgsReadCase{"InfosResponseWithASessionThatDoesNotRead",
                         ItemList().int32(4).bytes({}).int64(17).bytes(
                             ArgList(ItemList().bytes(oneInt64())).toByteArray()),
                         readerOf<UserSessionInfosResponse>(), true, "UserSessionInfosResponse[Null]",
                         {"\"Cannot read QByteArray by index 0\"", wrongArgsOfTheRow}},
        FromArgsReadCase{"InfosResponseWithAnErrorItemThatDoesNotReadHasNoError",
                         ItemList().int32(4).bytes("junk").int64(17).bytes({}),
                         readerOf<UserSessionInfosResponse>(), false,
                         "UserSessionInfosResponse[requestId()=4, error()=" + noError
                             + ", m_userId=17, m_userSessionInfos.size()=0]",
                         {"Invalid serializedResponseError"}},
        FromArgsReadCase{"InfosResponseWithoutSessionsItem", ItemList().int32(4).bytes({}).int64(17),
                         readerOf<UserSessionInfosResponse>(), true, "UserSessionInfosResponse[Null]",
                         {wrongArgsOfTheRow}},
        FromArgsReadCase{"DeleteResponseWithoutErrorItem", ItemList().int32(6), readerOf<DeleteUserSessionResponse>(),
                         true, "DeleteUserSessionResponse[Null]", {wrongArgsOfTheRow}}),
    RowName());

TEST(UserSessionsWireTest, InfosResponseKeepsEverySessionInOrder)
{
    const UserSessionInfosResponse response(4, ResponseError::commonError(QStringLiteral("Partial")), 17,
                                            {secondSession, firstSession});
    const ArgList args = response.toArgs();
    ASSERT_EQ(args.count(), 4);
    const UserSessionInfosResponse read = UserSessionInfosResponse::fromArgs(args);
    EXPECT_EQ(read.userSessionInfos(), (UserSessionInfoList{secondSession, firstSession}));
    EXPECT_EQ(read.error(), ResponseError::commonError(QStringLiteral("Partial")));
    EXPECT_EQ(read.userId(), 17);
}

TEST(UserSessionsWireTest, InfosResponseWithoutSessionsWritesEmptyBytes)
{
    const ArgList args = UserSessionInfosResponse(4, ResponseError(), 17, {}).toArgs();
    QByteArray sessionBytes("x");
    ASSERT_TRUE(args.getByteArray(3, &sessionBytes));
    EXPECT_TRUE(sessionBytes.isEmpty());
}

} // namespace
