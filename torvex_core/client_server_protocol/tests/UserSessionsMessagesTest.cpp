/*
 * Checks reading, printing and writing of the messages that list and delete user sessions. Table
 * rows read an item list and compare null state, text and log lines; two further tests look at the
 * written items. Damage is handled by place: an error item that does not read is logged and counts
 * as no error, while session bytes that do not read refuse the response. The latter is tried at
 * two levels, once with bytes that are no list and once with a list whose single entry is no
 * session.
 */
#include "messages/user_sessions/DeleteUserSessionRequest.h"
#include "messages/user_sessions/DeleteUserSessionResponse.h"
#include "impl/UserSessionInfoSerializer.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"
#include "messages/user_sessions/UserSessionInfosResponse.h"
#include "values/UserSessionInfo.h"

#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

using client_server_protocol_impl::UserSessionInfoSerializer;

// The two sessions differ in each field, so a mix-up makes a comparison fail. The table uses them
// only as serialized bytes and sees just their count, size()=2; the order test compares them in
// full.
const UserSessionInfo firstSession(QByteArray::fromHex("0a0b"), 1700000000123, 0x7f000001, ClientType::Windows);
const UserSessionInfo secondSession(QByteArray::fromHex("0c0d"), 1700000000456, 0xc0a80002, ClientType::MacOS);

// A valid item list that is no session form: one Int64 where the description's items should be.
INSTANTIATE_TEST_SUITE_P(
    UserSessions, MessageReadTest,
    testing::Values(
        MessageReadCase{"DeleteRequestWithOnlyTheRequestIdLogsTheReadersText", readAs<DeleteUserSessionRequest>(),
                        Items().int32(6), true, "DeleteUserSessionRequest[Null]",
                        {"\"Cannot read QByteArray by index 1\""}},
        MessageReadCase{"DeleteRequestWithAnEmptyHash", readAs<DeleteUserSessionRequest>(),
                        Items().int32(6).bytes({}), false,
                        "DeleteUserSessionRequest[requestId()=6, userSessionIdHash=]", {}},
        MessageReadCase{"DeleteRequestPrintsTheHashInHex", readAs<DeleteUserSessionRequest>(),
                        Items().int32(6).bytes(QByteArray::fromHex("0aff10")), false,
                        "DeleteUserSessionRequest[requestId()=6, userSessionIdHash=0aff10]", {}},
        MessageReadCase{"InfosRequestWithAnInt32UserId", readAs<UserSessionInfosRequest>(),
                        Items().int32(4).int32(17), true,
                        "UserSessionInfosRequest[isNull()=true, requestId()=0, m_userId=0]", {wrongArgs}},
        MessageReadCase{"InfosRequestPrintsItsNullFlagAsAPair", readAs<UserSessionInfosRequest>(),
                        Items().int32(4).int64(17), false,
                        "UserSessionInfosRequest[isNull()=false, requestId()=4, m_userId=17]", {}},
        MessageReadCase{"InfosResponseWithTwoSessions",
                        readAs<UserSessionInfosResponse>(),
                        Items().int32(4).bytes({}).int64(17).bytes(
                            UserSessionInfoSerializer::toByteArray(UserSessionInfoList{firstSession, secondSession})),
                        false,
                        "UserSessionInfosResponse[requestId()=4, error()=" + noErrorText
                            + ", m_userId=17, m_userSessionInfos.size()=2]",
                        {}},
        MessageReadCase{"InfosResponseOfEmptyBytesHasNoSessions", readAs<UserSessionInfosResponse>(),
                        Items().int32(4).bytes({}).int64(17).bytes({}), false,
                        "UserSessionInfosResponse[requestId()=4, error()=" + noErrorText
                            + ", m_userId=17, m_userSessionInfos.size()=0]",
                        {}},
        MessageReadCase{"InfosResponseWithSessionsThatAreNoList",
                        readAs<UserSessionInfosResponse>(),
                        Items().int32(4).bytes({}).int64(17).bytes(oneInt64Bytes()), true, "UserSessionInfosResponse[Null]",
                        {"\"Cannot read QByteArray by index 0\"", wrongArgs}},
        MessageReadCase{"InfosResponseWithASessionThatDoesNotRead",
                        readAs<UserSessionInfosResponse>(),
                        Items().int32(4).bytes({}).int64(17).bytes(
                            ArgList(Items().bytes(oneInt64Bytes())).toByteArray()), true, "UserSessionInfosResponse[Null]",
                        {"\"Cannot read QByteArray by index 0\"", wrongArgs}},
        MessageReadCase{"InfosResponseWithAnErrorItemThatDoesNotReadHasNoError",
                        readAs<UserSessionInfosResponse>(),
                        Items().int32(4).bytes("junk").int64(17).bytes({}), false,
                        "UserSessionInfosResponse[requestId()=4, error()=" + noErrorText
                            + ", m_userId=17, m_userSessionInfos.size()=0]",
                        {"Invalid serializedResponseError"}},
        MessageReadCase{"InfosResponseWithoutSessionsItem", readAs<UserSessionInfosResponse>(),
                        Items().int32(4).bytes({}).int64(17), true, "UserSessionInfosResponse[Null]",
                        {wrongArgs}},
        MessageReadCase{"DeleteResponseWithoutErrorItem", readAs<DeleteUserSessionResponse>(), Items().int32(6),
                        true, "DeleteUserSessionResponse[Null]", {wrongArgs}}),
    rowName<MessageReadCase>);

// The response carries an error and sessions together, and both must survive: an error does not
// suppress the list. The sessions go in as second, then first, so sorting them by hash in
// ascending order, 0a0b before 0c0d, would be noticed.
TEST(UserSessionsWireTest, InfosResponseKeepsEverySessionInOrder)
{
    const UserSessionInfosResponse response(4, ResponseError::commonError(QStringLiteral("Partial")), 17,
                                            {secondSession, firstSession});
    const ArgList args = response.toArgs();
    // Request id, error, user id and session bytes, in that order. Both sessions share one item,
    // so the count does not grow with the list.
    ASSERT_EQ(args.count(), 4);
    const UserSessionInfosResponse read = UserSessionInfosResponse::fromArgs(args);
    // The parentheses around the braced list are needed because the macro would split its
    // arguments at the comma.
    EXPECT_EQ(read.userSessionInfos(), (UserSessionInfoList{secondSession, firstSession}));
    EXPECT_EQ(read.error(), ResponseError::commonError(QStringLiteral("Partial")));
    EXPECT_EQ(read.userId(), 17);
}

// An empty list becomes empty bytes, but the item is still written. The reader depends on that:
// empty bytes read as no sessions, whereas a response without the fourth item is refused.
TEST(UserSessionsWireTest, InfosResponseWithoutSessionsWritesEmptyBytes)
{
    const ArgList args = UserSessionInfosResponse(4, ResponseError(), 17, {}).toArgs();
    // Starts as x, so an empty value afterwards must come from item 3 and not from the variable's
    // initial state.
    QByteArray sessionBytes("x");
    ASSERT_TRUE(args.getByteArray(3, &sessionBytes));
    EXPECT_TRUE(sessionBytes.isEmpty());
}

} // namespace
