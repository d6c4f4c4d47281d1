#include "messages/user_sessions/DeleteUserSessionRequest.h"
#include "messages/user_sessions/DeleteUserSessionResponse.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"

#include "FromArgsReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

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
        FromArgsReadCase{"DeleteResponseWithoutErrorItem", ItemList().int32(6), readerOf<DeleteUserSessionResponse>(),
                         true, "DeleteUserSessionResponse[Null]", {wrongArgsOfTheRow}}),
    RowName());

} // namespace
