#include "messages/crash_reports/DeleteServerCrashReportsRequest.h"
#include "messages/crash_reports/DeleteServerCrashReportsResponse.h"
#include "messages/crash_reports/ServerCrashReportsRequest.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"

#include "FromArgsReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const QString noError = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");

class CrashReportsReadingTest : public testing::TestWithParam<FromArgsReadCase>
{
};

TEST_P(CrashReportsReadingTest, ReadsAsTheRowSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CrashReportsReadingTest,
    testing::Values(
        FromArgsReadCase{"ResponseWithTheUsualErrorItemIsRefused",
                         ItemList().int32(2).bytes({}).strings({QStringLiteral("File: a")}),
                         readerOf<ServerCrashReportsResponse>(), true, "ServerCrashReportsResponse[Null]",
                         {wrongArgsOfTheRow}},
        FromArgsReadCase{"ResponseWithAnEmptyList", ItemList().int32(2).strings({}),
                         readerOf<ServerCrashReportsResponse>(), false,
                         "ServerCrashReportsResponse[requestId()=2, " + noError + ", m_crashReports.size()=0]", {}},
        FromArgsReadCase{"ResponseCountsItsReports",
                         ItemList().int32(2).strings({QStringLiteral("File: a"), QStringLiteral("File: b"),
                                                      QStringLiteral("File: c")}),
                         readerOf<ServerCrashReportsResponse>(), false,
                         "ServerCrashReportsResponse[requestId()=2, " + noError + ", m_crashReports.size()=3]", {}},
        FromArgsReadCase{"RequestWithOnlyTheRequestId", ItemList().int32(2), readerOf<ServerCrashReportsRequest>(),
                         true, "ServerCrashReportsRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"RequestIgnoresAThirdItem", ItemList().int32(2).int32(10).int32(99),
                         readerOf<ServerCrashReportsRequest>(), false,
                         "ServerCrashReportsRequest[requestId()=2, m_limit=10]", {}},
        FromArgsReadCase{"RequestTakesANegativeLimit", ItemList().int32(2).int32(-5),
                         readerOf<ServerCrashReportsRequest>(), false,
                         "ServerCrashReportsRequest[requestId()=2, m_limit=-5]", {}},
        FromArgsReadCase{"DeleteRequestFromAnEmptyList", ItemList(), readerOf<DeleteServerCrashReportsRequest>(), true,
                         "DeleteServerCrashReportsRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"DeleteResponse", ItemList().int32(8).bytes({}), readerOf<DeleteServerCrashReportsResponse>(),
                         false, "DeleteServerCrashReportsResponse[requestId()=8, " + noError + "]", {}}),
    RowName());

TEST(ServerCrashReportsResponseTest, WritesTheRequestIdAndTheReportsAlone)
{
    const QStringList reports = {QStringLiteral("File: /tmp/crash-1\r\n\r\nstack")};
    const ArgList args = ServerCrashReportsResponse(2, reports).toArgs();
    ASSERT_EQ(args.count(), 2);
    EXPECT_EQ(args.typeAt(0), ArgList::Type::Int32);
    EXPECT_EQ(args.typeAt(1), ArgList::Type::StringList);
    EXPECT_EQ(ServerCrashReportsResponse::fromArgs(args).crashReports(), reports);
}

TEST(ServerCrashReportsResponseTest, TextShowsTheCountButNoReportText)
{
    const QString text = ServerCrashReportsResponse(2, {QStringLiteral("File: secret-path\r\n\r\nstack")}).toString();
    EXPECT_FALSE(text.contains(QStringLiteral("secret-path")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("m_crashReports.size()=1]")));
}

} // namespace
