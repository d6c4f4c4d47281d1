#include "core/MessageClassRegistry.h"
#include "core/NetworkMessage.h"
#include "impl/NetworkMessageReader.h"
#include "messages/connection/LogoutRequest.h"
#include "messages/connection/LogoutResponse.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "RowName.h"
#include "TestBlobMessage.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

QByteArray int16Bytes(qint16 value)
{
    const qint16 littleEndian = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&littleEndian), sizeof littleEndian);
}

QByteArray plainMessage(qint16 type, const QByteArray &payload)
{
    return int16Bytes(type) + payload;
}

QByteArray compressedMessage(qint16 type, const QByteArray &payload)
{
    return int16Bytes(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) + int16Bytes(type)
        + qCompress(payload, -1);
}

// The items Int32 5: a request id, and the head of a response without an error item.
const QByteArray requestIdFive = QByteArray::fromHex("0605000000");

struct InputCase
{
    const char *name;
    QByteArray bytes;
    qint16 expectedType; // 0: no message
    QStringList expectedLogPrefixes;
};

class NetworkMessageInputTest : public testing::TestWithParam<InputCase>
{
};

TEST_P(NetworkMessageInputTest, ReadsAMessageOrRefusesWithItsLogLines)
{
    const InputCase &c = GetParam();
    LogCapture log;
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(c.bytes));
    if (c.expectedType == 0) {
        EXPECT_EQ(message, nullptr);
    } else {
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->type().value(), c.expectedType);
        EXPECT_FALSE(message->isNull());
    }
    const QStringList lines = log.texts();
    ASSERT_EQ(lines.size(), c.expectedLogPrefixes.size()) << lines.join('\n').toStdString();
    EXPECT_EQ(log.count(QtCriticalMsg), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(c.expectedLogPrefixes[i])) << lines[i].toStdString();
}

const QString cannotRead = QStringLiteral("Cannot read quint16 from serializedNetworkMessage");

INSTANTIATE_TEST_SUITE_P(Bytes, NetworkMessageInputTest,
    testing::Values(
        InputCase{"Empty", QByteArray(), 0, {cannotRead}},
        InputCase{"OneByte", QByteArray::fromHex("9f"), 0, {cannotRead}},
        InputCase{"CompressionMarkAlone", QByteArray::fromHex("007f"), 0, {cannotRead}},
        InputCase{"CompressionMarkAndOneByte", QByteArray::fromHex("007f9f"), 0, {cannotRead}},
        InputCase{"TypeZero", QByteArray::fromHex("0000"), 0, {"Unexpected typeValue= 0"}},
        InputCase{"TypeBetweenTableValues", QByteArray::fromHex("0500"), 0,
                  {"Unexpected value: 5", "Unexpected typeValue= 5"}},
        InputCase{"TypeWithAllBitsSet", QByteArray::fromHex("ffff0605000000"), 0,
                  {"Unexpected value: -1", "Unexpected typeValue= 65535"}},
        InputCase{"CompressedUnknownType", QByteArray::fromHex("007f0000"), 0, {"Unexpected typeValue= 0"}},
        InputCase{"MarkInPlaceOfTheType", QByteArray::fromHex("007f007f00000000"), 0, {"Unhandled case: \"32512\""}},
        InputCase{"TypeWithoutClass", plainMessage(204, requestIdFive), 0, {"Unhandled case: \"204\""}},
        InputCase{"BuiltButNeverReadUpdateAttachmentState", plainMessage(75, requestIdFive), 0,
                  {"Unhandled case: \"75\""}},
        InputCase{"BuiltButNeverReadSimulateServerCrash", plainMessage(158, requestIdFive), 0,
                  {"Unhandled case: \"158\""}},
        InputCase{"BuiltButNeverReadTextMessagesInRoom", plainMessage(377, requestIdFive), 0,
                  {"Unhandled case: \"377\""}},
        InputCase{"WebApiOnlyTextMessagesInRoomRequest", plainMessage(376, requestIdFive), 0,
                  {"Unhandled case: \"376\""}},
        InputCase{"EmptyPayloadRefusedByTheClass", QByteArray::fromHex("9f00"), 0,
                  {"Wrong args: \"ArgList[", "Cannot create LogoutRequest from QByteArray"}},
        InputCase{"PayloadWithAnItemOfAnotherType", plainMessage(159, QByteArray::fromHex("0201")), 0,
                  {"Wrong args: \"ArgList[", "Cannot create LogoutRequest from QByteArray"}},
        InputCase{"LastItemCutShort", plainMessage(159, QByteArray::fromHex("060500")), 0, {"Cannot create args"}},
        InputCase{"TagOutsideTheItemTypes", plainMessage(159, QByteArray::fromHex("ff")), 0, {"Cannot create args"}},
        InputCase{"CompressedItemCutShort", compressedMessage(159, QByteArray::fromHex("060500")), 0,
                  {"Cannot create args"}},
        InputCase{"CorruptCompressedPayloadReadsAsEmpty", QByteArray::fromHex("007fa00000000005deadbeef"), 0,
                  {"Cannot uncompress args: the data are corrupted", "Wrong args: \"ArgList[",
                   "Cannot create LogoutResponse from QByteArray"}},
        InputCase{"CompressedPayloadCutShort", compressedMessage(160, QByteArray(500, 'a')).chopped(6), 0,
                  {"Cannot uncompress args: the data are cut short", "Wrong args: \"ArgList[",
                   "Cannot create LogoutResponse from QByteArray"}},
        InputCase{"CompressedWithoutSizeHeader", QByteArray::fromHex("007fa000789c"), 0,
                  {"Cannot uncompress args: the size header is missing", "Wrong args: \"ArgList[",
                   "Cannot create LogoutResponse from QByteArray"}},
        InputCase{"PlainRequest", plainMessage(159, requestIdFive), 159, {}},
        InputCase{"ItemsBeyondTheClassesAreIgnored", plainMessage(159, requestIdFive + requestIdFive), 159, {}},
        InputCase{"ShortPayloadMayBeCompressed", compressedMessage(159, requestIdFive), 159, {}},
        InputCase{"ResponseWithEmptyErrorItem", plainMessage(160, requestIdFive + QByteArray::fromHex("1800000000")),
                  160, {}}),
    rowName<InputCase>);

TEST(NetworkMessageReaderTest, RequestReadFromBytesKeepsItsFields)
{
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(plainMessage(159, requestIdFive)));
    const auto *request = dynamic_cast<const LogoutRequest *>(message.get());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->requestId(), 5);
}

TEST(NetworkMessageReaderTest, TypeWithoutARegisteredClassIsUnhandled)
{
    const MessageClassRegistry empty;
    LogCapture log;
    EXPECT_EQ(client_server_protocol_impl::NetworkMessageReader::read(plainMessage(159, requestIdFive), empty), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Unhandled case: \"159\""});
}

TEST(NetworkMessageReaderTest, ClassThatAcceptsAnEmptyListYieldsAMessageFromACorruptCompressedPayload)
{
    MessageClassRegistry registry;
    registry.add<TestBlobMessage<NetworkMessageType::DataSyncRequiredEvent>>();
    LogCapture log;
    const std::unique_ptr<NetworkMessage> message(client_server_protocol_impl::NetworkMessageReader::read(
        QByteArray::fromHex("007f4500000000ffdeadbeef"), registry));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->type(), NetworkMessageType::DataSyncRequiredEvent);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Cannot uncompress args: the data are corrupted"});
}

LogoutResponse responseWithPayloadSize(qsizetype payloadSize)
{
    // Int32 id (5 bytes), then the error item: ByteArray header (5) + Int8 code (2) + String header (5) + text.
    constexpr qsizetype headSize = 17;
    return LogoutResponse(7, ResponseError::commonError(QString(payloadSize - headSize, QLatin1Char('e'))));
}

struct ThresholdCase
{
    const char *name;
    qsizetype payloadSize;
    bool allowCompression;
    bool expectCompressed;
};

class CompressionThresholdTest : public testing::TestWithParam<ThresholdCase>
{
};

TEST_P(CompressionThresholdTest, CompressesOnlyLongPayloadsWhenAllowed)
{
    const ThresholdCase &c = GetParam();
    const LogoutResponse response = responseWithPayloadSize(c.payloadSize);
    const QByteArray payload = response.toArgs().toByteArray();
    ASSERT_EQ(payload.size(), c.payloadSize);

    const QByteArray bytes = response.toByteArray(c.allowCompression);
    if (c.expectCompressed)
        EXPECT_EQ(bytes, compressedMessage(160, payload));
    else
        EXPECT_EQ(bytes, plainMessage(160, payload));

    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(bytes));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->toArgs().toByteArray(), payload);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CompressionThresholdTest,
    testing::Values(ThresholdCase{"Exactly256BytesStayPlain", 256, true, false},
                    ThresholdCase{"From257BytesCompressed", 257, true, true},
                    ThresholdCase{"NotAllowedStaysPlain", 257, false, false},
                    ThresholdCase{"LargeNotAllowedStaysPlain", 100000, false, false},
                    ThresholdCase{"LargeCompressed", 100000, true, true}),
    rowName<ThresholdCase>);

using TestAudioFrameEvent = TestBlobMessage<NetworkMessageType::AudioFrameEvent>;

TEST(CompressionTest, IncompressibleTypeIsNeverCompressedButIsReadCompressed)
{
    const TestAudioFrameEvent frame(QByteArray(100000, 'a'));
    const QByteArray payload = frame.toArgs().toByteArray();
    EXPECT_EQ(frame.toByteArray(true), plainMessage(162, payload));

    MessageClassRegistry registry;
    registry.add<TestAudioFrameEvent>();
    const std::unique_ptr<NetworkMessage> read(
        client_server_protocol_impl::NetworkMessageReader::read(compressedMessage(162, payload), registry));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<const TestAudioFrameEvent &>(*read).blob(), frame.blob());
}

} // namespace
