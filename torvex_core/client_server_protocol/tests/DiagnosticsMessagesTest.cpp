/*
 * Checks how diagnostics and call messages are read, written and printed, and which requests get
 * an error response. Argument lists and texts built at the top feed a table of read cases; the
 * tests after it cover writing, the class registry, error responses and the origin of log lines.
 * The readers differ in strictness: a mistyped item makes a ping, call or health message null,
 * while the crash request falls back to zeros. The constants are initialized from top to bottom,
 * so those the table uses have to stand above it.
 */
#include "core/MessageClassRegistry.h"
#include "messages/diagnostics/PingTimesRequest.h"
#include "messages/diagnostics/ScreenSharingFinishedEvent.h"
#include "messages/diagnostics/ServerHealthRequest.h"
#include "messages/diagnostics/ServerHealthResponse.h"
#include "messages/diagnostics/SimulateServerCrashRequest.h"
#include "messages/diagnostics/SimulateServerCrashResponse.h"
#include "messages/diagnostics/StartCallRequest.h"
#include "messages/diagnostics/StartCallResponse.h"

#include "impl/ServerHealthSerializer.h"

#include "EntitySerializerTestSupport.h"
#include "LogCapture.h"
#include "MessageReadCase.h"
#include "SampleEntityTexts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

// One id short of the two that the event needs, room and publisher.
const ArgList eventWithOneId = Items().int64(77);
// The count is expected as an int32, so 16 sent as an int64 is refused although the value would
// fit.
const ArgList pingTimesWithInt64Count = Items().int32(4).int64(16);
// Room 77 is an int32 here where the reader wants an int64; nothing widens it, so the request
// becomes null.
const ArgList startCallWithInt32Room = Items().int32(6).bytes(QByteArray("\x0a", 1)).int32(77).int64(42);
const ArgList startCallResponseWithoutError = Items().int32(6);
// An empty list lacks even the request id, the one item this reader requires.
const ArgList healthRequestWithoutId = Items();

// The health record travels as bytes in the second item, a serialized list within the list. The
// same bytes serve as the expected value when writing is tested.
const QByteArray healthBytes = ServerHealthSerializer::toByteArray(entity_samples::serverHealth());
// All eight items plus a ninth, which the reader ignores.
const ArgList healthOfEightItems = Items().int32(7).bytes(healthBytes).string("1.2.3").int16(3).int16(9).int64(123456)
    .int32(4).int32(2).string("extra");
// The uptime is present but the session count is not. The last three items count only together, so
// even the uptime 123456 is dropped and reads as 0.
const ArgList healthOfSevenItems =
    Items().int32(7).bytes(healthBytes).string("1.2.3").int16(3).int16(9).int64(123456).int32(4);
// The shortest list accepted here: request id, record, version and the two protocol versions. The
// uptime and both counts read as 0.
const ArgList healthOfFiveItems = Items().int32(7).bytes(healthBytes).string("1.2.3").int16(3).int16(9);
// This list is long enough for the last three items to be read, so the int64 connection count
// makes the whole response null instead of leaving zeros.
const ArgList healthWithInt64ConnectionCount = 
    Items().int32(7).bytes(healthBytes).string("1.2.3").int16(3).int16(9).int64(123456).int64(4).int32(2);
// The maximum protocol version is one of the five items that must be there, and it has to be an
// int16; sent as an int32 it makes the response null.
const ArgList healthWithInt32MaxVersion =
    Items().int32(7).bytes(healthBytes).string("1.2.3").int16(3).int32(9);
// Empty bytes parse as a list with no items, which the reader of the record then refuses. That is
// why the first expected log line shows ArgList[] and not the outer list.
const ArgList healthWithEmptyHealthBytes = Items().int32(7).bytes(QByteArray()).string("1.2.3").int16(3).int16(9)
    .int64(123456).int32(4).int32(2);
// These bytes cannot be parsed as a list at all, so the first log line is about creating the args,
// not about wrong ones.
const ArgList healthRecordThatIsNoList =
    Items().int32(7).bytes(QByteArray::fromHex("ff")).string("1.2.3").int16(3).int16(9);
// The health response has no error item in its list, yet its text prints error(), which then has
// this form.
const QString healthNoErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");
// Logged second for both kinds of bad record, after the line that gives the reason.
const QString cannotCreateHealth = QStringLiteral("Cannot create TorvexServerHealth from QByteArray");

// Expected text of a health response with request id 7 and the sample record. Only the three
// values that a short list leaves at zero are parameters.
QString healthResponseText(qint64 uptime, qint32 connections, qint32 sessions)
{
    // The first arg call fills %1 and %2 in one pass, and each later call takes the lowest marker
    // left: the uptime goes to %3, the connections to %4, the sessions to %5. The calls must
    // therefore stay in this order.
    return QStringLiteral("ServerHealthResponse[requestId()=7, error()=%1, m_torvexServerHealth=%2, "
                          "m_torvexServerVersion=1.2.3, m_torvexServerMinProtocolVersion=3, "
                          "m_torvexServerMaxProtocolVersion=9, m_torvexServerUptimeInMillis=%3, "
                          "m_numberOfTcpConnections=%4, m_numberOfUserSessions=%5]")
        .arg(healthNoErrorText, sample_entity_texts::serverHealth)
        .arg(uptime)
        .arg(connections)
        .arg(sessions);
}

// The crash request is not null in any of its rows: an empty list gives id 0 and type 0. When the
// id is an int64, the well-typed thread type 1 behind it is lost too, so both read as 0; with a
// good id 5 and a mistyped type, only the type falls to 0. Damaged error bytes leave the call
// response readable, without an error and with one log line. An empty call id is valid, and a
// filled one prints as hex.
const MessageReadCase diagnosticsReadCases[] = {
    {"ScreenSharingFinishedIsRead",
     readAs<ScreenSharingFinishedEvent>(),
     Items().int64(77).int64(42),
     false,
     QStringLiteral("ScreenSharingFinishedEvent[m_roomId=77, m_screenPublisherUserId=42]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ScreenSharingFinishedWithOneIdIsNull",
     readAs<ScreenSharingFinishedEvent>(),
     eventWithOneId,
     true,
     QStringLiteral("ScreenSharingFinishedEvent[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthRequestWithoutIdIsWrong",
     readAs<ServerHealthRequest>(),
     healthRequestWithoutId,
     true,
     QStringLiteral("ServerHealthRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthOfEightItemsIsReadInFull",
     readAs<ServerHealthResponse>(),
     healthOfEightItems,
     false,
     healthResponseText(123456, 4, 2),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthOfSevenItemsLeavesUptimeAndCountsZero",
     readAs<ServerHealthResponse>(),
     healthOfSevenItems,
     false,
     healthResponseText(0, 0, 0),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthOfFiveItemsLeavesUptimeAndCountsZero",
     readAs<ServerHealthResponse>(),
     healthOfFiveItems,
     false,
     healthResponseText(0, 0, 0),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthWithInt64ConnectionCountIsWrong",
     readAs<ServerHealthResponse>(),
     healthWithInt64ConnectionCount,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthWithInt32MaxVersionIsWrong",
     readAs<ServerHealthResponse>(),
     healthWithInt32MaxVersion,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthWithEmptyRecordBytesIsNull",
     readAs<ServerHealthResponse>(),
     healthWithEmptyHealthBytes,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {QStringLiteral("Wrong args: \"ArgList[]\""), cannotCreateHealth},
     LogCheck::CriticalLinesOfTheClassReader},
    {"HealthRecordThatIsNoListIsNull",
     readAs<ServerHealthResponse>(),
     healthRecordThatIsNoList,
     true,
     QStringLiteral("ServerHealthResponse[Null]"),
     {QStringLiteral("Cannot create args"), cannotCreateHealth},
     LogCheck::CriticalLinesOfTheClassReader},
    {"PingTimesKeepsANegativeCount",
     readAs<PingTimesRequest>(),
     Items().int32(4).int32(-1),
     false,
     QStringLiteral("PingTimesRequest[requestId()=4, m_maxPingTimesCount=-1]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"PingTimesWithInt64CountIsWrong",
     readAs<PingTimesRequest>(),
     pingTimesWithInt64Count,
     true,
     QStringLiteral("PingTimesRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CrashRequestIsRead",
     readAs<SimulateServerCrashRequest>(),
     Items().int32(5).int8(-2),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=5, m_crashThreadType=-2]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CrashRequestWithIdOnlyCrashesInTheHandlingThread",
     readAs<SimulateServerCrashRequest>(),
     Items().int32(5),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=5, m_crashThreadType=0]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CrashRequestFromAnEmptyListIsStillARequest",
     readAs<SimulateServerCrashRequest>(),
     Items(),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=0, m_crashThreadType=0]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CrashRequestWithMistypedItemsReadsZeros",
     readAs<SimulateServerCrashRequest>(),
     Items().int64(5).int8(1),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=0, m_crashThreadType=0]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CrashRequestWithMistypedThreadTypeReadsZero",
     readAs<SimulateServerCrashRequest>(),
     Items().int32(5).int32(1),
     false,
     QStringLiteral("SimulateServerCrashRequest[requestId()=5, m_crashThreadType=0]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StartCallShowsTheCallIdInHex",
     readAs<StartCallRequest>(),
     Items().int32(6).bytes(QByteArray("\x0a\xff", 2)).int64(77).int64(42).string("extra"),
     false,
     QStringLiteral("StartCallRequest[requestId()=6, m_callId=0aff, m_roomId=77, m_calleeUserId=42]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StartCallWithEmptyCallIdIsRead",
     readAs<StartCallRequest>(),
     Items().int32(6).bytes(QByteArray()).int64(77).int64(42),
     false,
     QStringLiteral("StartCallRequest[requestId()=6, m_callId=, m_roomId=77, m_calleeUserId=42]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StartCallWithInt32RoomIsWrong",
     readAs<StartCallRequest>(),
     startCallWithInt32Room,
     true,
     QStringLiteral("StartCallRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StartCallResponseWithoutErrorItemIsWrong",
     readAs<StartCallResponse>(),
     startCallResponseWithoutError,
     true,
     QStringLiteral("StartCallResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StartCallResponseWithDamagedErrorIsStillRead",
     readAs<StartCallResponse>(),
     Items().int32(6).bytes(QByteArray("\xff", 1)),
     false,
     QStringLiteral(
         "StartCallResponse[requestId()=6, error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]]"),
     {QStringLiteral("Invalid serializedResponseError")},
     LogCheck::CriticalLinesOfTheClassReader},
};

INSTANTIATE_TEST_SUITE_P(Diagnostics, MessageReadTest, testing::ValuesIn(diagnosticsReadCases),
                         rowName<MessageReadCase>);

// This response can be written but has no reader: the registry knows its class with a null read
// function, so parsing its bytes gives no message.
TEST(DiagnosticsMessagesTest, CrashResponseIsWrittenButNeverRead)
{
    const SimulateServerCrashResponse response(5, ResponseError::commonError(QStringLiteral("No crash")));
    EXPECT_EQ(response.toArgs(),
              Items().int32(5).bytes(ResponseError::commonError(QStringLiteral("No crash")).toByteArray()));
    const MessageClass *messageClass = MessageClassRegistry::protocol().find(response.type());
    ASSERT_NE(messageClass, nullptr);
    EXPECT_EQ(messageClass->read, nullptr);
    // Created before the parse so that the critical line logged there is caught.
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(response.toByteArray(false)), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList {R"(Unhandled case: "158")"});
}

// Response::create picks the response class that belongs to the request, copies the request id and
// puts the error in, so call request 31 yields a StartCallResponse with id 31.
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
    // A ping times request gets no error response; the result is a null pointer, so callers have
    // to check before using it.
    EXPECT_TRUE(Response::create(PingTimesRequest(33, 1), denied).isNull());
}

// The reader is content with five items, but the writer puts out all eight, even for a null
// response.
TEST(DiagnosticsMessagesTest, HealthResponseAlwaysWritesEightItemsWithoutAnErrorItem)
{
    EXPECT_EQ(ServerHealthResponse(7, entity_samples::serverHealth(), QStringLiteral("1.2.3"), 3, 9, 123456, 4, 2)
                  .toArgs(),
              Items().int32(7).bytes(healthBytes).string("1.2.3").int16(3).int16(9).int64(123456).int32(4).int32(2));
    // The null response's record has no null form on the wire: it travels as fifteen zeros.
    const ServerHealthResponse null;
    EXPECT_TRUE(null.torvexServerHealth().isNull());
    // The null response becomes a complete list of zeros with an empty version string; no item in
    // it marks the message as null.
    EXPECT_EQ(null.toArgs(), Items().int32(0).bytes(ServerHealthSerializer::toByteArray(TorvexServerHealth()))
        .string(QString()).int16(0).int16(0).int64(0).int32(0).int32(0));
}

// One empty record gives two log lines in a fixed order: the serializer reports the list it
// refused, then the response reader reports that it could not create the record. The second line
// must name the response's own source file.
TEST(DiagnosticsMessagesTest, HealthRecordLinesComeFromTheResponseReader)
{
    LogCapture log;
    EXPECT_TRUE(ServerHealthResponse::fromArgs(healthWithEmptyHealthBytes).isNull());
    const QList<CapturedLogEntry> entries = log.entries();
    // Both entries are indexed below, so a different count ends the test here.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].function.contains(QLatin1String("ServerHealthSerializer::fromByteArray")));
    EXPECT_TRUE(entries[1].function.contains(QLatin1String("ServerHealthResponse::fromArgs")));
    EXPECT_TRUE(entries[1].file.endsWith(QLatin1String("ServerHealthResponse.cpp")));
}

// Default-built messages print as Null, but a health request made with id 0 does not: null is a
// state of its own and cannot be told from the id.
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
