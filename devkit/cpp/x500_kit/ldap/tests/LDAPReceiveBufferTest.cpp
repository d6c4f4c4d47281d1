/*
 * Checks that the receive buffer cuts a stream of octets into the same LDAP messages however the
 * stream is split, and that it tells a header still arriving from one that cannot be accepted. The
 * tests append octets and then call take(), mostly until it no longer returns Message. A fixed
 * stream of three messages, each with its length written in a different form, serves the tests of
 * splitting.
 */
#include "LogCapture.h"
#include "impl/LDAPReceiveBuffer.h"
#include "RowName.h"

#include <gtest/gtest.h>

using namespace ldap_impl;
using Status = LDAPReceiveBuffer::Status;

namespace {

// Every content cut from the buffer until it has no whole message left.
QList<QByteArray> takeAll(LDAPReceiveBuffer *buffer)
{
    QList<QByteArray> contents;
    LDAPMessageEnvelope envelope;
    // Incomplete and Malformed both end the loop, so a test that needs to know which of them it
    // was calls take() itself.
    while (buffer->take(&envelope) == Status::Message)
        contents.append(envelope.content());
    return contents;
}

const QList<QByteArray> kThreeContents = {
    QByteArray::fromHex("020101 6107 0a0100 0400 0400"),
    QByteArray::fromHex("020102 6481c8 0404636e3d78 3081bf") + QByteArray(191, 'e'),
    QByteArray::fromHex("020103 6507 0a0120 0400 0400"),
};

// The three headers give the length as 0c, 81 ce and 82 00 0c, that is 12, 206 and 12 octets. The
// last form is longer than it needs to be, which BER allows. The 206 are 3 for the message ID, 3
// for the header 64 81 c8 and 200 for its content.
QByteArray threeMessages()
{
    return QByteArray::fromHex("300c") + kThreeContents.at(0) + QByteArray::fromHex("3081ce") + kThreeContents.at(1)
        + QByteArray::fromHex("3082000c") + kThreeContents.at(2);
}

TEST(LDAPReceiveBufferTest, CutsTheSameMessagesAtEverySplit)
{
    const QByteArray stream = threeMessages();
    for (qsizetype split = 0; split <= stream.size(); ++split) {
        LDAPReceiveBuffer buffer;
        buffer.append(stream.first(split));
        QList<QByteArray> contents = takeAll(&buffer);
        buffer.append(stream.sliced(split));
        contents += takeAll(&buffer);
        EXPECT_EQ(contents, kThreeContents) << "split at " << split;
        EXPECT_EQ(buffer.unreadSize(), 0);
    }
}

TEST(LDAPReceiveBufferTest, CutsMessagesArrivingOctetByOctet)
{
    const QByteArray stream = threeMessages();
    LDAPReceiveBuffer buffer;
    QList<QByteArray> contents;
    for (const char octet : stream) {
        buffer.append(QByteArray(1, octet));
        contents += takeAll(&buffer);
    }
    EXPECT_EQ(contents, kThreeContents);
}

TEST(LDAPReceiveBufferTest, ManySmallMessagesInOneSegmentKeepTheRest)
{
    QByteArray stream;
    for (int i = 0; i < 1000; ++i)
        stream += QByteArray::fromHex("300c") + kThreeContents.at(0);
    LDAPReceiveBuffer buffer;
    // The three extra octets are a header announcing 12 octets and the first of them; the 11
    // appended below complete the message.
    buffer.append(stream + QByteArray::fromHex("300c02"));
    EXPECT_EQ(takeAll(&buffer).size(), 1000);
    EXPECT_EQ(buffer.unreadSize(), 3);
    buffer.append(kThreeContents.at(0).sliced(1));
    EXPECT_EQ(takeAll(&buffer), QList<QByteArray>{kThreeContents.at(0)});
}

struct HeaderCase
{
    const char *name;
    const char *hexOctets;
    Status status;
    const char *criticalLine;
};

class LDAPReceiveBufferHeaderTest : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(LDAPReceiveBufferHeaderTest, TellsIncompleteFromMalformed)
{
    const HeaderCase &row = GetParam();
    LogCapture log;
    LDAPReceiveBuffer buffer;
    buffer.append(QByteArray::fromHex(row.hexOctets));
    LDAPMessageEnvelope envelope;
    EXPECT_EQ(buffer.take(&envelope), row.status);
    EXPECT_TRUE(envelope.isNull());
    // Neither an incomplete nor a malformed header is consumed.
    EXPECT_EQ(buffer.unreadSize(), QByteArray::fromHex(row.hexOctets).size());
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticalLine ? QStringList{row.criticalLine} : QStringList());
}

// 308401000001 announces 0x01000001 = 16777217 octets, one more than 16 MiB. 308401 promises four
// length octets and brings one, so more input could still complete it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LDAPReceiveBufferHeaderTest,
    testing::Values(HeaderCase{"Empty", "", Status::Incomplete, nullptr},
                    HeaderCase{"IdentifierOnly", "30", Status::Incomplete, nullptr},
                    HeaderCase{"LengthOctetsMissing", "308401", Status::Incomplete, nullptr},
                    HeaderCase{"ContentMissing", "3005020101", Status::Incomplete, nullptr},
                    HeaderCase{"NotASequence", "050030030201 01", Status::Malformed, nullptr},
                    HeaderCase{"Indefinite", "3080020101 0000", Status::Malformed,
                               "Unsupported Length octets number: 0"},
                    HeaderCase{"FiveLengthOctets", "30850000000003", Status::Malformed,
                               "Unsupported Length octets number: 5"},
                    HeaderCase{"OverSixteenMebibytes", "308401000001", Status::Malformed, nullptr}),
    rowName<HeaderCase>);

TEST(LDAPReceiveBufferTest, AMalformedHeaderAfterAMessageStopsThere)
{
    LDAPReceiveBuffer buffer;
    buffer.append(QByteArray::fromHex("3003020101 3100"));
    LDAPMessageEnvelope envelope;
    EXPECT_EQ(buffer.take(&envelope), Status::Message);
    EXPECT_EQ(envelope.content(), QByteArray::fromHex("020101"));
    // 0x31 is the identifier of a SET, not of a SEQUENCE; the good message before it has already
    // been handed out.
    EXPECT_EQ(buffer.take(&envelope), Status::Malformed);
    buffer.clear();
    EXPECT_EQ(buffer.unreadSize(), 0);
    EXPECT_EQ(buffer.take(&envelope), Status::Incomplete);
}

} // namespace
