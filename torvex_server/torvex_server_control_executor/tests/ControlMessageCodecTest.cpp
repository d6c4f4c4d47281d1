/*
 * Checks the byte form of the control messages in both directions: a two-byte little-endian type
 * followed by a list of tagged items. Valid messages are written, read back and compared by
 * fields, bytes and text, and must log nothing. Malformed input must give a null pointer and an
 * exact sequence of critical lines. Further tests pin the type numbers, the tolerance for extra
 * items and the hiding of the password hash, and one compares the bytes with those packed by
 * Python.
 */
#include "protocol/CreateOrUpdateAdminAccountCommand.h"
#include "protocol/PingRequest.h"
#include "protocol/PingResponse.h"
#include "protocol/ServerErrorEvent.h"
#include "protocol/ServerInitialInfoRequest.h"
#include "protocol/ServerInitialInfoResponse.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace torvex_server_control_protocol;
using Type = NetworkMessage::NetworkMessageType;

namespace {

// Writes the type low byte first, so 99 becomes 63 00 and -1 becomes ff ff. Tests use it to pair a
// type with items that do not belong to it.
QByteArray header(qint16 type)
{
    return QByteArray(1, static_cast<char>(type & 0xff)) + QByteArray(1, static_cast<char>((type >> 8) & 0xff));
}

std::unique_ptr<NetworkMessage> roundTrip(const NetworkMessage &message)
{
    return NetworkMessage::createFromByteArray(message.toByteArray());
}

// The row holds a function and not a message, because a unique_ptr cannot be copied along with the
// row; the message is made inside the test.
struct RoundTripRow
{
    const char *name;
    std::function<std::unique_ptr<NetworkMessage>()> make;
    const char *text;
};

class ControlMessageRoundTripTest : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(ControlMessageRoundTripTest, ReadsBackItsOwnClassAndFields)
{
    LogCapture log;
    const std::unique_ptr<NetworkMessage> written = GetParam().make();
    const std::unique_ptr<NetworkMessage> read = roundTrip(*written);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->type(), written->type());
    EXPECT_FALSE(read->isNull());
    EXPECT_EQ(read->toArgs(), written->toArgs());
    EXPECT_EQ(read->toByteArray(), written->toByteArray());
    // The expected text is spelled out in the row, so it also catches a mistake that writing and
    // reading share and that the comparisons above would miss.
    EXPECT_EQ(read->toString(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(log.count(), 0) << log.texts().join(QLatin1Char('\n')).toStdString();
}

// The values sit at the edges: text outside ASCII, a negative timestamp, the smallest 32-bit id
// and the highest port. That id is written as -2147483647 - 1 because 2147483648 does not fit an
// int. PingRequest's third value, 4242, is missing from its text, and the password hash appears
// there as three stars.
INSTANTIATE_TEST_SUITE_P(
    Types, ControlMessageRoundTripTest,
    testing::Values(
        RoundTripRow{"ServerErrorEvent", [] { return std::make_unique<ServerErrorEvent>(QStringLiteral("Quota é")); },
                     "ServerErrorEvent[m_explanation=Quota é]"},
        RoundTripRow{"PingRequest", [] { return std::make_unique<PingRequest>(3, -5, 4242); },
                     "PingRequest[m_requestId=3, m_clientTimestampUtcMillis=-5]"},
        RoundTripRow{"PingResponse", [] { return std::make_unique<PingResponse>(-2147483647 - 1, 1700000000123); },
                     "PingResponse[m_requestId=-2147483648, m_clientTimestampUtcMillis=1700000000123]"},
        RoundTripRow{"ServerInitialInfoRequest", [] { return std::make_unique<ServerInitialInfoRequest>(7); },
                     "ServerInitialInfoRequest[m_requestId=7]"},
        RoundTripRow{"ServerInitialInfoResponse",
                     [] {
                         return std::make_unique<ServerInitialInfoResponse>(7, 99, QStringLiteral("/srv/t"),
                                                                            QStringLiteral("::1"), 65535);
                     },
                     "ServerInitialInfoResponse[isNull()=false, requestId()=7, m_processId=99, "
                     "m_workingDirectory=/srv/t, m_host=::1, m_port=65535]"},
        RoundTripRow{"CreateOrUpdateAdminAccountCommand",
                     [] {
                         return std::make_unique<CreateOrUpdateAdminAccountCommand>(
                             QStringLiteral("boss"), QStringLiteral("0123456789abcdef0123456789abcdef01234567"), 12);
                     },
                     "CreateOrUpdateAdminAccountCommand[isNull()=false, m_userName=boss, m_passwordHash=***, "
                     "m_lastModifiedUtcMillis=12]"}),
    rowName<RoundTripRow>);

TEST(ControlMessageCodecTest, PingRequestKeepsItsProcessIdButDoesNotPrintIt)
{
    const std::unique_ptr<NetworkMessage> read = roundTrip(PingRequest(1, 2, 31337));
    ASSERT_NE(read, nullptr);
    // The text leaves the process id out, so the round-trip rows cannot prove by their text that
    // it survives; it is read from the message here.
    EXPECT_EQ(static_cast<PingRequest &>(*read).processId(), 31337);
    EXPECT_FALSE(read->toString().contains(QStringLiteral("31337")));
}

TEST(ControlMessageCodecTest, InitialInfoResponseStartsWithItsTypeLittleEndian)
{
    const QByteArray bytes = ServerInitialInfoResponse(1, 2, QStringLiteral("d"), QStringLiteral("h"), 3).toByteArray();
    // The type number 13 is 0d in hex, and the low byte comes first.
    EXPECT_EQ(bytes.left(2), QByteArray::fromHex("0d00"));
    EXPECT_EQ(NetworkMessage::typeFromByteArray(bytes), Type::ServerInitialInfoResponse);
}

TEST(ControlMessageCodecTest, NullMessagesPrintTheirNullForm)
{
    EXPECT_EQ(PingRequest().toString(), QStringLiteral("PingRequest[Null]"));
    EXPECT_EQ(PingResponse().toString(), QStringLiteral("PingResponse[Null]"));
    EXPECT_EQ(ServerErrorEvent().toString(), QStringLiteral("ServerErrorEvent[Null]"));
    EXPECT_EQ(ServerInitialInfoRequest().toString(), QStringLiteral("ServerInitialInfoRequest[Null]"));
    // These two types are checked through isNull() and not by their text. Reading the id of a null
    // response is allowed and gives 0.
    EXPECT_TRUE(ServerInitialInfoResponse().isNull());
    EXPECT_EQ(ServerInitialInfoResponse().requestId(), 0);
    EXPECT_TRUE(CreateOrUpdateAdminAccountCommand().isNull());
}

TEST(ControlMessageCodecTest, ExtraTrailingItemsAreIgnored)
{
    // Starts from valid items and appends two the reader does not know, as a newer peer might.
    // Type 12 is ServerInitialInfoRequest, which must take its own item, ignore the rest and log
    // nothing.
    ArgList args = ServerInitialInfoRequest(5).toArgs();
    args.addString(QStringLiteral("later field"));
    args.addInt64(1);
    LogCapture log;
    const std::unique_ptr<NetworkMessage> read =
        NetworkMessage::createFromByteArray(header(12) + args.toByteArray());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<ServerInitialInfoRequest &>(*read).requestId(), 5);
    EXPECT_EQ(log.count(), 0);
}

// criticalLines holds the full lines in the order they are logged; a missing, additional or
// swapped line fails the row.
struct MalformedRow
{
    const char *name;
    QByteArray bytes;
    QStringList criticalLines;
};

class ControlMessageMalformedTest : public testing::TestWithParam<MalformedRow>
{
};

TEST_P(ControlMessageMalformedTest, GivesNullAfterEachLineInOrder)
{
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(GetParam().bytes), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalLines);
    // Both counts agree only if nothing was logged at another level.
    EXPECT_EQ(log.count(), log.count(QtCriticalMsg));
}

// Has the right number of items in the right order, but the time is tagged as a 32-bit integer,
// which the command does not accept. The value 12 would fit, so it is the tag alone that makes it
// fail.
ArgList commandWithInt32Time()
{
    ArgList args;
    args.addString(QStringLiteral("boss"));
    args.addString(QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
    args.addInt32(12);
    return args;
}

// Input shorter than two bytes logs its length and is then treated as type 0, which gives the
// second line. Types 99 and -1 are reported by value and also end as type 0, while a real type 0
// logs only the last line. MissingItem puts the two items of a PingResponse under type 10, so
// PingRequest lacks its third. In the WrongTag line the short name is printed, but the
// 40-character hash only as its length.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlMessageMalformedTest,
    testing::Values(
        MalformedRow{"Empty", QByteArray(),
                     {QStringLiteral("serializedNetworkMessage.length() too small: 0. Must be at least 2."),
                      QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
        MalformedRow{"OneByte", QByteArray(1, '\x0a'),
                     {QStringLiteral("serializedNetworkMessage.length() too small: 1. Must be at least 2."),
                      QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
        MalformedRow{"TypeZero", header(0) + PingRequest(1, 2, 3).toArgs().toByteArray(),
                     {QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
        MalformedRow{"TypeOutsideTable", header(99),
                     {QStringLiteral("Unexpected value: 99"),
                      QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
        MalformedRow{"NegativeType", header(-1),
                     {QStringLiteral("Unexpected value: -1"),
                      QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
        MalformedRow{"NotAnArgList", header(10) + QByteArray::fromHex("ff0102"), {QStringLiteral("Cannot create args")}},
        MalformedRow{"WrongTag", header(14) + commandWithInt32Time().toByteArray(),
                     {QStringLiteral("Wrong args: \"ArgList[String[boss], String[40], Int32:12]\""),
                      QStringLiteral("Cannot create CreateOrUpdateAdminAccountCommand from QByteArray")}},
        MalformedRow{"MissingItem", header(10) + PingResponse(1, 2).toArgs().toByteArray(),
                     {QStringLiteral("Wrong args: \"ArgList[Int32:1, Int64:2]\""),
                      QStringLiteral("Cannot create PingRequest from QByteArray")}}),
    rowName<MalformedRow>);

TEST(ControlMessageCodecTest, WrongArgsOfTheCommandNeverShowTheHash)
{
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(header(14) + commandWithInt32Time().toByteArray()), nullptr);
    // The rejected items are written to the log, so the hash could escape there. Looking for its
    // first 16 characters also catches a shortened print.
    EXPECT_FALSE(log.texts().join(QLatin1Char('\n')).contains(QStringLiteral("0123456789abcdef")));
}

TEST(ControlMessageCodecTest, TypeNameOfAValueOutsideTheTableIsItsNumber)
{
    LogCapture log;
    // The cast makes an enum value without a name; the caller still gets usable text, and the log
    // gets one critical line.
    EXPECT_EQ(NetworkMessage::typeName(static_cast<Type>(42)), QStringLiteral("42"));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected m_value: 42")});
}

// What a control server written apart from this code would send: the header and items packed by python3's struct.
TEST(ControlMessageCodecTest, BytesPackedByPythonStructReadEqual)
{
    // In the struct formats the sign < means little-endian without padding. Each item is a tag
    // byte and its value, and a string has its length in UTF-8 bytes in between. The port 4433 is
    // thus packed as 05 51 11.
    const char *script = R"(
import struct, sys
def string(text):
    data = text.encode('utf-8')
    return struct.pack('<Bi', 26, len(data)) + data
body = struct.pack('<h', 13) + struct.pack('<Bi', 6, 7) + struct.pack('<Bq', 8, 1234567890123)
body += string('/srv/x') + string('127.0.0.1') + struct.pack('<BH', 5, 4433)
sys.stdout.buffer.write(body)
)";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    // Also false when python3 cannot be started, so a machine without it fails here and not at the
    // comparison.
    ASSERT_TRUE(python.waitForFinished(30000));
    const QByteArray packed = python.readAllStandardOutput();
    const ServerInitialInfoResponse expected(7, 1234567890123, QStringLiteral("/srv/x"), QStringLiteral("127.0.0.1"),
                                             4433);
    // Equal bytes prove the writing side; reading the packed bytes below proves the other one.
    EXPECT_EQ(packed, expected.toByteArray());
    const std::unique_ptr<NetworkMessage> read = NetworkMessage::createFromByteArray(packed);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->toString(), expected.toString());
}

} // namespace
