/*
 * Checks how crash report messages are rebuilt from argument lists, and what they write and print.
 * The table rows give the class to read, the items, whether the result must be null, its text form
 * and the log lines expected. The two plain tests then go the other way, from a built response to
 * its list and its text.
 */
#include "messages/crash_reports/DeleteServerCrashReportsRequest.h"
#include "messages/crash_reports/DeleteServerCrashReportsResponse.h"
#include "messages/crash_reports/ServerCrashReportsRequest.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"

#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The report response has no error item: its list follows the request id directly, so bytes in
// second place make it null, while an empty list is valid and counts as 0. The report request
// needs both an id and a limit, ignores what comes after them (the 99 in third place), and takes a
// limit of -5 as it is.
INSTANTIATE_TEST_SUITE_P(
    CrashReports, MessageReadTest,
    testing::Values(
        MessageReadCase{"ResponseWithTheUsualErrorItemIsRefused",
                        readAs<ServerCrashReportsResponse>(),
                        Items().int32(2).bytes({})
                            .strings({QStringLiteral("File: a")}), true, "ServerCrashReportsResponse[Null]",
                        {wrongArgs}},
        MessageReadCase{"ResponseWithAnEmptyList", readAs<ServerCrashReportsResponse>(),
                        Items().int32(2).strings({}), false,
                        "ServerCrashReportsResponse[requestId()=2, " + noErrorField + ", m_crashReports.size()=0]", {}},
        MessageReadCase{"ResponseCountsItsReports",
                        readAs<ServerCrashReportsResponse>(),
                        Items().int32(2).strings({QStringLiteral("File: a"), QStringLiteral("File: b"),
                                                      QStringLiteral("File: c")}), false,
                        "ServerCrashReportsResponse[requestId()=2, " + noErrorField + ", m_crashReports.size()=3]", {}},
        MessageReadCase{"RequestWithOnlyTheRequestId", readAs<ServerCrashReportsRequest>(), Items().int32(2),
                        true, "ServerCrashReportsRequest[Null]", {wrongArgs}},
        MessageReadCase{"RequestIgnoresAThirdItem", readAs<ServerCrashReportsRequest>(),
                        Items().int32(2).int32(10).int32(99), false,
                        "ServerCrashReportsRequest[requestId()=2, m_limit=10]", {}},
        MessageReadCase{"RequestTakesANegativeLimit", readAs<ServerCrashReportsRequest>(),
                        Items().int32(2).int32(-5), false,
                        "ServerCrashReportsRequest[requestId()=2, m_limit=-5]", {}},
        MessageReadCase{"DeleteRequestFromAnEmptyList", readAs<DeleteServerCrashReportsRequest>(), Items(), true,
                        "DeleteServerCrashReportsRequest[Null]", {wrongArgs}},
        MessageReadCase{"DeleteResponse", readAs<DeleteServerCrashReportsResponse>(), Items().int32(8).bytes({}),
                        false, "DeleteServerCrashReportsResponse[requestId()=8, " + noErrorField + "]", {}}),
    rowName<MessageReadCase>);

TEST(ServerCrashReportsResponseTest, WritesTheRequestIdAndTheReportsAlone)
{
    const QStringList reports = {QStringLiteral("File: /tmp/crash-1\r\n\r\nstack")};
    const ArgList args = ServerCrashReportsResponse(2, reports).toArgs();
    // Stops here if the count is off, since the next lines look at positions 0 and 1.
    ASSERT_EQ(args.count(), 2);
    EXPECT_EQ(args.typeAt(0), ArgList::Type::Int32);
    EXPECT_EQ(args.typeAt(1), ArgList::Type::StringList);
    EXPECT_EQ(ServerCrashReportsResponse::fromArgs(args).crashReports(), reports);
}

// The one report goes in with a recognisable path, and the text must end with its count of 1
// without containing that path.
TEST(ServerCrashReportsResponseTest, TextShowsTheCountButNoReportText)
{
    const QString text = ServerCrashReportsResponse(2, {QStringLiteral("File: secret-path\r\n\r\nstack")}).toString();
    EXPECT_FALSE(text.contains(QStringLiteral("secret-path")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("m_crashReports.size()=1]")));
}

} // namespace
