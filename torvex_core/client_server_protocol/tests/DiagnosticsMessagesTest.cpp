#include "core/MessageClassRegistry.h"
#include "messages/diagnostics/PingTimesRequest.h"
#include "messages/diagnostics/ScreenSharingFinishedEvent.h"
#include "messages/diagnostics/ServerHealthRequest.h"
#include "messages/diagnostics/ServerHealthResponse.h"
#include "messages/diagnostics/SimulateServerCrashRequest.h"
#include "messages/diagnostics/SimulateServerCrashResponse.h"
#include "messages/diagnostics/StartCallRequest.h"
#include "messages/diagnostics/StartCallResponse.h"

#include "serializers/ServerHealthSerializer.h"

#include "EntitySerializerTestSupport.h"
#include "FamilyReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

const ArgList eventWithOneId = wireArgs({qint64(77)});
const ArgList pingTimesWithInt64Count = wireArgs({qint32(4), qint64(16)});
const ArgList startCallWithInt32Room = wireArgs({qint32(6), QByteArray("\x0a", 1), qint32(77), qint64(42)});
const ArgList startCallResponseWithoutError = wireArgs({qint32(6)});
const ArgList healthRequestWithoutId = wireArgs({});

const QByteArray healthBytes = ServerHealthSerializer::toByteArray(entity_samples::serverHealth());
const ArgList healthOfEightItems = wireArgs({qint32(7), healthBytes, QStringLiteral("1.2.3"), qint16(3), qint16(9),
                                             qint64(123456), qint32(4), qint32(2), QStringLiteral("extra")});
const ArgList healthOfSevenItems =
    wireArgs({qint32(7), healthBytes, QStringLiteral("1.2.3"), qint16(3), qint16(9), qint64(123456), qint32(4)});
const ArgList healthOfFiveItems = wireArgs({qint32(7), healthBytes, QStringLiteral("1.2.3"), qint16(3), qint16(9)});
const ArgList healthWithInt64ConnectionCount = wireArgs(
    {qint32(7), healthBytes, QStringLiteral("1.2.3"), qint16(3), qint16(9), qint64(123456), qint64(4), qint32(2)});
const ArgList healthWithInt32MaxVersion =
    wireArgs({qint32(7), healthBytes, QStringLiteral("1.2.3"), qint16(3), qint32(9)});
const ArgList healthWithEmptyHealthBytes = wireArgs({qint32(7), QByteArray(), QStringLiteral("1.2.3"), qint16(3),
                                                     qint16(9), qint64(123456), qint32(4), qint32(2)});
const ArgList healthRecordThatIsNoList =
    wireArgs({qint32(7), QByteArray::fromHex("ff"), QStringLiteral("1.2.3"), qint16(3), qint16(9)});
const QString healthNoErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");
const QString cannotCreateHealth = QStringLiteral("Cannot create TorvexServerHealth from QByteArray");

QString healthResponseText(qint64 uptime, qint32 connections, qint32 sessions)
{
    return QStringLiteral("ServerHealthResponse[requestId()=7, error()=%1, m_torvexServerHealth=%2, "
                          "m_torvexServerVersion=1.2.3, m_torvexServerMinProtocolVersion=3, "
                          "m_torvexServerMaxProtocolVersion=9, m_torvexServerUptimeInMillis=%3, "
                          "m_numberOfTcpConnections=%4, m_numberOfUserSessions=%5]")
        .arg(healthNoErrorText, entity_samples::serverHealth().toString())
        .arg(uptime)
        .arg(connections)
        .arg(sessions);
}

const FamilyReadCase diagnosticsReadCases[] = {
    {"ScreenSharingFinishedIsRead",
     readOutcome<ScreenSharingFinishedEvent>,
     wireArgs({qint64(77), qint64(42)}),
     false,
     QStringLiteral("ScreenSharingFinishedEvent[m_roomId=77, m_screenPublisherUserId=42]"),
     {}},
    {"ScreenSharingFinishedWithOneIdIsNull",
     readOutcome<ScreenSharingFinishedEvent>,
     eventWithOneId,
     true,
     QStringLiteral("ScreenSharingFinishedEvent[Null]"),
     {wrongArgsLine(eventWithOneId)}},
    {"HealthRequestWithoutIdIsWrong",
     readOutcome<ServerHealthRequest>,
     healthRequestWithoutId,
     true,
     QStringLiteral("ServerHealthRequest[Null]"),
     {wrongArgsLine(healthRequestWithoutId)}},
    {"HealthOfEightItemsIsReadInFull",
     readOutcome<ServerHealthResponse>,
     healthOfEightItems,
     false,
     healthResponseText(123456, 4, 2),
     {}},
    {"HealthOfSevenItemsLeavesUptimeAndCountsZero",
     readOutcome<ServerHealthResponse>,
     healthOfSevenItems,
     false,
     healthResponseText(0, 0, 0),
     {}},
    {"HealthOfFiveItemsLeavesUptimeAndCountsZero",
     readOutcome<ServerHealthResponse>,
     healthOfFiveItems,
     false,
     healthResponseText(0, 0, 0),
     {}},
    {"HealthWithInt64ConnectionCountIsWrong",
     readOutcome<ServerHealthResponse>,
     healthWithInt64ConnectionCount,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {wrongArgsLine(healthWithInt64ConnectionCount)}},
    {"HealthWithInt32MaxVersionIsWrong",
     readOutcome<ServerHealthResponse>,
     healthWithInt32MaxVersion,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {wrongArgsLine(healthWithInt32MaxVersion)}},
    {"HealthWithEmptyRecordBytesIsNull",
     readOutcome<ServerHealthResponse>,
     healthWithEmptyHealthBytes,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {QStringLiteral("Wrong args: \"ArgList[]\""), cannotCreateHealth}},
    {"HealthRecordThatIsNoListIsNull",
     readOutcome<ServerHealthResponse>,
     healthRecordThatIsNoList,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {QStringLiteral("Cannot create args"), cannotCreateHealth}},
    {"PingTimesKeepsANegativeCount",
     readOutcome<PingTimesRequest>,
     wireArgs({qint32(4), qint32(-1)}),
     false,
     QStringLiteral("PingTimesRequest[requestId()=4, m_maxPingTimesCount=-1]"),
     {}},
    {"PingTimesWithInt64CountIsWrong",
     readOutcome<PingTimesRequest>,
     pingTimesWithInt64Count,
     true,
     QStringLiteral("PingTimesRequest[Null]"),
     {wrongArgsLine(pingTimesWithInt64Count)}},
    {"CrashRequestIsRead",
     readOutcome<SimulateServerCrashRequest>,
     wireArgs({qint32(5), qint8(-2)}),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=5, m_crashThreadType=-2]"),
     {}},
    {"CrashRequestWithIdOnlyCrashesInTheHandlingThread",
     readOutcome<SimulateServerCrashRequest>,
     wireArgs({qint32(5)}),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=5, m_crashThreadType=0]"),
     {}},
    {"CrashRequestFromAnEmptyListIsStillARequest",
     readOutcome<SimulateServerCrashRequest>,
     wireArgs({}),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=0, m_crashThreadType=0]"),
     {}},
    {"CrashRequestWithMistypedItemsReadsZeros",
     readOutcome<SimulateServerCrashRequest>,
     wireArgs({qint64(5), qint8(1)}),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=0, m_crashThreadType=0]"),
     {}},
    {"CrashRequestWithMistypedThreadTypeReadsZero",
     readOutcome<SimulateServerCrashRequest>,
     wireArgs({qint32(5), qint32(1)}),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=5, m_crashThreadType=0]"),
     {}},
    {"StartCallShowsTheCallIdInHex",
     readOutcome<StartCallRequest>,
     wireArgs({qint32(6), QByteArray("\x0a\xff", 2), qint64(77), qint64(42), QStringLiteral("extra")}),
     false,
     QStringLiteral("StartCallRequest[requestId()=6, m_callId=0aff, m_roomId=77, m_calleeUserId=42]"),
     {}},
    {"StartCallWithEmptyCallIdIsRead",
     readOutcome<StartCallRequest>,
     wireArgs({qint32(6), QByteArray(), qint64(77), qint64(42)}),
     false,
     QStringLiteral("StartCallRequest[requestId()=6, m_callId=, m_roomId=77, m_calleeUserId=42]"),
     {}},
    {"StartCallWithInt32RoomIsWrong",
     readOutcome<StartCallRequest>,
     startCallWithInt32Room,
     true,
     QStringLiteral("StartCallRequest[Null]"),
     {wrongArgsLine(startCallWithInt32Room)}},
    {"StartCallResponseWithoutErrorItemIsWrong",
     readOutcome<StartCallResponse>,
     startCallResponseWithoutError,
     true,
     QStringLiteral("StartCallResponse[Null]"),
     {wrongArgsLine(startCallResponseWithoutError)}},
    {"StartCallResponseWithDamagedErrorIsStillRead",
     readOutcome<StartCallResponse>,
     wireArgs({qint32(6), QByteArray("\xff", 1)}),
     false,
     QStringLiteral(
         "StartCallResponse[requestId()=6, error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]]"),
     {QStringLiteral("Invalid serializedResponseError")}},
};

class DiagnosticsReadTest : public testing::TestWithParam<FamilyReadCase>
{
};

TEST_P(DiagnosticsReadTest, ReadsAsTheTableSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, DiagnosticsReadTest, testing::ValuesIn(diagnosticsReadCases),
                         [](const testing::TestParamInfo<FamilyReadCase> &info) { return std::string(info.param.name); });

TEST(DiagnosticsMessagesTest, CrashResponseIsWrittenButNeverRead)
{
    const SimulateServerCrashResponse response(5, ResponseError::commonError(QStringLiteral("No crash")));
    EXPECT_EQ(response.toArgs(),
              wireArgs({qint32(5), ResponseError::commonError(QStringLiteral("No crash")).toByteArray()}));
    const MessageClass *messageClass = MessageClassRegistry::protocol().find(response.type());
    ASSERT_NE(messageClass, nullptr);
    EXPECT_EQ(messageClass->read, nullptr);
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(response.toByteArray(false)), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList {R"(Unhandled case: "158")"});
}

TEST(DiagnosticsMessagesTest, RefusedCallAndCrashRequestsGetTheirErrorResponses)
{
    const ResponseError denied = ResponseError::commonError(QStringLiteral("Denied"));
    const QSharedPointer<Response> call = Response::create(StartCallRequest(31, QByteArray("c"), 1, 2), denied);
    ASSERT_FALSE(call.isNull());
    EXPECT_EQ(call->type(), NetworkMessageType::StartCallResponse);
    EXPECT_EQ(call->requestId(), 31);
    EXPECT_EQ(call->error(), denied);
    const QSharedPointer<Response> crash = Response::create(SimulateServerCrashRequest(32, 0), denied);
    ASSERT_FALSE(crash.isNull());
    EXPECT_EQ(crash->type(), NetworkMessageType::SimulateServerCrashResponse);
    EXPECT_EQ(crash->requestId(), 32);
    EXPECT_TRUE(Response::create(PingTimesRequest(33, 1), denied).isNull());
}

TEST(DiagnosticsMessagesTest, HealthResponseAlwaysWritesEightItemsWithoutAnErrorItem)
{
    EXPECT_EQ(ServerHealthResponse(7, entity_samples::serverHealth(), QStringLiteral("1.2.3"), 3, 9, 123456, 4, 2)
                  .toArgs(),
              wireArgs({qint32(7), healthBytes, QStringLiteral("1.2.3"), qint16(3), qint16(9), qint64(123456),
                        qint32(4), qint32(2)}));
    // The null response's record has no null form on the wire: it travels as fifteen zeros.
    const ServerHealthResponse null;
    EXPECT_TRUE(null.torvexServerHealth().isNull());
    EXPECT_EQ(null.toArgs(), wireArgs({qint32(0), ServerHealthSerializer::toByteArray(TorvexServerHealth()), QString(),
                                       qint16(0), qint16(0), qint64(0), qint32(0), qint32(0)}));
}

TEST(DiagnosticsMessagesTest, HealthRecordLinesComeFromTheResponseReader)
{
    LogCapture log;
    EXPECT_TRUE(ServerHealthResponse::fromArgs(healthWithEmptyHealthBytes).isNull());
    const QList<CapturedLogEntry> entries = log.entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].function.contains(QLatin1String("ServerHealthSerializer::fromByteArray")));
    EXPECT_TRUE(entries[1].function.contains(QLatin1String("ServerHealthResponse::fromArgs")));
    EXPECT_TRUE(entries[1].file.endsWith(QLatin1String("ServerHealthResponse.cpp")));
}

TEST(DiagnosticsMessagesTest, TextForms)
{
    EXPECT_EQ(StartCallRequest().toString(), QStringLiteral("StartCallRequest[Null]"));
    EXPECT_EQ(ScreenSharingFinishedEvent().toString(), QStringLiteral("ScreenSharingFinishedEvent[Null]"));
    EXPECT_EQ(ServerHealthRequest(0).toString(), QStringLiteral("ServerHealthRequest[requestId()=0]"));
    EXPECT_EQ(ServerHealthResponse().toString(), QStringLiteral("ServerHealthResponse[Null]"));
    EXPECT_EQ(ServerHealthResponse(7, entity_samples::serverHealth(), QStringLiteral("1.2.3"), 3, 9, 123456, 4, 2)
                  .toString(),
              healthResponseText(123456, 4, 2));
    EXPECT_EQ(SimulateServerCrashResponse(5, ResponseError()).toString(),
              QStringLiteral("SimulateServerCrashResponse[requestId()=5, "
                             "error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]]"));
}

} // namespace
