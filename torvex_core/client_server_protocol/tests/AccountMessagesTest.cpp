#include "messages/accounts/SetUserNameResponse.h"
#include "messages/accounts/SetUserPasswordResponse.h"

#include "ItemListReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

class AccountItemListTest : public testing::TestWithParam<ItemListReadCase>
{
};

TEST_P(AccountItemListTest, ReadsTheUserOrRefusesWithItsLogLine)
{
    const ItemListReadCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.readText(row.args), row.expectedText);
    QStringList expectedLogs = row.expectedCriticalLogs;
    expectedLogs.replaceInStrings(wrongArgs, wrongArgsLine(row.args));
    EXPECT_EQ(log.texts(QtCriticalMsg), expectedLogs);
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, AccountItemListTest,
    testing::Values(
        ItemListReadCase{"SetUserPasswordResponseWithoutUserId", readAsText<SetUserPasswordResponse>,
                         Items().int32(1).bytes({}), "SetUserPasswordResponse[Null]", {wrongArgs}},
        ItemListReadCase{"SetUserPasswordResponse", readAsText<SetUserPasswordResponse>,
                         Items().int32(1).bytes({}).int64(8).string("ignored"),
                         "SetUserPasswordResponse[requestId()=1, error()=" + noError + ", m_userId=8]", {}},
        ItemListReadCase{"SetUserNameResponseWithError", readAsText<SetUserNameResponse>,
                         Items().int32(11).bytes(ResponseError::commonError("Name taken").toByteArray()).int64(8),
                         "SetUserNameResponse[requestId()=11, error()=ResponseError[m_errorCode.name()=CommonError, "
                         "m_errorText=Name taken], m_userId=8]",
                         {}},
        ItemListReadCase{"SetUserNameResponseWithInt32UserId", readAsText<SetUserNameResponse>,
                         Items().int32(11).bytes({}).int32(8), "SetUserNameResponse[Null]", {wrongArgs}}),
    [](const testing::TestParamInfo<ItemListReadCase> &info) { return info.param.name; });

TEST(AccountMessagesTest, NullResponsesHoldUserIdZero)
{
    EXPECT_EQ(SetUserPasswordResponse().userId(), 0);
    EXPECT_EQ(SetUserPasswordResponse().toString(), "SetUserPasswordResponse[Null]");
    LogCapture log;
    EXPECT_EQ(SetUserPasswordResponse::fromArgs(Items().int32(1).bytes({})).userId(), 0);
}

TEST(AccountMessagesTest, ErrorTravelsWithCodeAndText)
{
    const ResponseError error(ResponseErrorCode::ServerError, QStringLiteral("Storage failed"));
    const SetUserNameResponse read = SetUserNameResponse::fromArgs(SetUserNameResponse(2, error, 9).toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.error(), error);
    EXPECT_EQ(read.userId(), 9);
}

} // namespace
