/*
 * Tests the list operations on connections: filtering by version, sending, and removal by session.
 * Most tests share a fixture with four loopback connections, written as the letters a to d, so
 * that lists and results can be stated as short strings. Sends are judged by what arrives at the
 * client sockets, with a marker message to show where the stream ends. The compression test uses a
 * real TLS server and two clients instead, since there the handshake decides the form.
 */
#include "TcpConnectionList.h"
#include "WaitUntil.h"

#include "LogCapture.h"
#include "LoopbackSockets.h"
#include "RowName.h"
#include "TcpConnection.h"
#include "TcpSendHold.h"
#include "TlsFrameClient.h"
#include "TransportTestMessages.h"
#include "TransportTestServer.h"
#include "core/NetworkMessage.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "serialization/DataFrame.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace msg = transport_test_messages;
using client_server_protocol::NetworkMessage;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace {

// Also the number of digits in each expected count string and the size of the result of
// receivedMessages, so another connection means changing the rows too.
constexpr int kConnectionCount = 4;
// The protocol versions of the fixture's connections a, b, c and d.
constexpr qint32 kVersions[kConnectionCount] = {-1, 0, 5, 32767};

// Four connections over loopback; what reaches each client is read off the wire.
class ConnectionListFixture : public testing::Test
{
protected:
    // Connection i gets the accepted side of pair i, so one index finds the connection, its client
    // socket and its letter. Indices 0 and 2, a and c, get the session "even"; b and d get "odd".
    void SetUp() override
    {
        for (int i = 0; i < kConnectionCount; ++i) {
            auto connection = std::make_unique<TcpConnection>(m_sockets.acceptOne(), nullptr);
            connection->setClientProtocolVersion(kVersions[i]);
            connection->setUserSessionId(i % 2 == 0 ? "even" : "odd");
            m_connections.push_back(std::move(connection));
        }
    }

    // 'c' - 'a' is 2, the third connection. A letter outside the fixture makes at() throw.
    TcpConnection *connection(char name) const { return m_connections.at(size_t(name - 'a')).get(); }

    // "a".."d" name the fixture's connections, "0" a null entry.
    TcpConnectionList listOf(const char *names) const
    {
        TcpConnectionList list;
        for (const char *name = names; *name; ++name)
            list.append(*name == '0' ? nullptr : connection(*name));
        return list;
    }

    // The reverse of listOf: a list made from "b0c" reads "b0c" again. A pointer that is not one
    // of the fixture's connections also shows as '0', so it cannot pass for a letter.
    QByteArray namesOf(const TcpConnectionList &list) const
    {
        QByteArray names;
        for (TcpConnection *const connection : list) {
            char name = '0';
            for (size_t i = 0; i < m_connections.size(); ++i) {
                if (m_connections[i].get() == connection)
                    name = char('a' + i);
            }
            names.append(name);
        }
        return names;
    }

    // The messages each client a..d received so far: a marker goes to every connection, and the streams are
    // ordered, so a client that has its marker has everything sent to it before.
    std::vector<QList<QByteArray>> receivedMessages()
    {
        const UdpCryptKeyChangedEvent marker(QByteArray("marker"));
        const QByteArray markerBytes = marker.toByteArray(false);
        // Every connection gets the marker, including a, whose version is -1. A client that was
        // sent nothing therefore still has something to wait for, and its empty result is proven
        // rather than assumed after a pause.
        for (const auto &connection : m_connections)
            connection->sendToClient(marker);
        std::vector<QList<QByteArray>> received(kConnectionCount);
        for (int i = 0; i < kConnectionCount; ++i) {
            QTcpSocket *const client = m_sockets.client(i);
            QList<QByteArray> &messages = received[size_t(i)];
            // Lives across the polls below, since a read may end in the middle of a frame whose
            // rest comes with a later one.
            QByteArray buffer;
            const bool marked = waitUntil(
                [&] {
                    buffer += client->readAll();
                    // Each pass takes one complete frame off the front of the buffer; a null frame
                    // means that no complete one is left.
                    for (DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::MaxDataLength); !frame.isNull();
                         frame = DataFrame::readFrom(&buffer, DataFrame::MaxDataLength))
                        messages.append(frame.data());
                    // The marker is recognized by its bytes, so a test must not send an event with
                    // the payload "marker" itself.
                    return !messages.isEmpty() && messages.constLast() == markerBytes;
                },
                30000);
            EXPECT_TRUE(marked) << "client " << char('a' + i);
            // Without the marker the last entry would be a real message, or the list would be
            // empty and have nothing to remove.
            if (marked)
                messages.removeLast();
        }
        return received;
    }

    // How many messages each client a..d received; each one must be the given message.
    QByteArray receivedCounts(const NetworkMessage &sent)
    {
        const QByteArray sentBytes = sent.toByteArray(false);
        QByteArray counts;
        const std::vector<QList<QByteArray>> received = receivedMessages();
        for (size_t i = 0; i < received.size(); ++i) {
            for (const QByteArray &message : received[i])
                EXPECT_EQ(message, sentBytes) << "client " << char('a' + i);
            // One digit per client, so this works for at most 9 messages each. "0310" means none
            // for a, three for b, one for c and none for d.
            counts.append(char('0' + received[i].size()));
        }
        return counts;
    }

    LoopbackSockets m_sockets;
    // Declared after the sockets, so the connections are destroyed before the client ends they
    // talk to.
    std::vector<std::unique_ptr<TcpConnection>> m_connections;
};

struct RangeCase
{
    const char *name;
    const char *list;
    // Both bounds are inclusive: 5 to 5 keeps c, whose version is 5.
    qint16 minimum;
    qint16 maximum;
    const char *expected;
    int nullLines;
    // One line for each repeat of an entry that was kept. "cbcbc" keeps the first c and b and logs
    // the other three; "aab" logs nothing, because a is outside the range and was not taken in the
    // first place.
    int duplicateLines;
};

// a has -1, b 0, c 5, d 32767.
const RangeCase kRangeCases[] = {
    {"WholeRangeLeavesOutTheHandshakeless", "abcd", 0, 32767, "bcd", 0, 0},
    {"EqualBoundsKeepExactlyThatVersion", "abcd", 5, 5, "c", 0, 0},
    {"NegativeBoundsAreSigned", "abcd", -1, -1, "a", 0, 0},
    {"NullEntriesAreLoggedAndSkipped", "0b0c", 0, 32767, "bc", 2, 0},
    {"DuplicatesAreLoggedOnceTakenAndSkipped", "cbcbc", 0, 32767, "cb", 0, 3},
    {"DuplicatesOfLeftOutEntriesAreNotLogged", "aab", 0, 32767, "b", 0, 0},
    {"FirstAppearanceGivesTheOrder", "dcb", 0, 32767, "dcb", 0, 0},
    {"ReversedBoundsKeepNothing", "abcd", 6, 4, "", 0, 0},
    {"EmptyList", "", 0, 32767, "", 0, 0},
};

// The parameter comes through WithParamInterface, so the same fixture can also serve the TEST_F
// cases, which have none.
class ConnectionListRangeTest : public ConnectionListFixture, public testing::WithParamInterface<RangeCase>
{
};

} // namespace

TEST_P(ConnectionListRangeTest, FiltersByVersionInOrderOfFirstAppearance)
{
    const RangeCase &row = GetParam();
    LogCapture log;

    // Called with the capture already in place, so the lines it logs are counted.
    const TcpConnectionList result = listOf(row.list).allByClientProtocolVersionRange(row.minimum, row.maximum);

    EXPECT_EQ(namesOf(result), QByteArray(row.expected));
    const QStringList critical = log.texts(QtCriticalMsg);
    EXPECT_EQ(critical.count(QStringLiteral("The nullptr encountered while a Connection* expected.")), row.nullLines);
    EXPECT_EQ(critical.count(QStringLiteral("Duplicate connection encountered. Ignored.")), row.duplicateLines);
    // With the two texts counted above, an equal total shows that no other critical line was
    // logged.
    EXPECT_EQ(critical.size(), row.nullLines + row.duplicateLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionListRangeTest, testing::ValuesIn(kRangeCases),
                         rowName<RangeCase>);

namespace {

struct SendCase
{
    const char *name;
    const char *list;
    const char *expectedSentCounts; // per connection a..d
    // Null entries and duplicates together. "b0bc" has one of each, which makes 2.
    int criticalLines;
};

// Rows for sendToClients, which leaves out a for its version of -1 and sends one copy however
// often a connection is listed.
const SendCase kSendCases[] = {
    {"OneCopyToEachHandshakenConnection", "abcd", "0111", 0},
    {"DuplicateAndNullGetOneCopyAndTwoLines", "b0bc", "0110", 2},
    {"NoHandshakeNoMessage", "aaa", "0000", 0},
};

class ConnectionListSendTest : public ConnectionListFixture, public testing::WithParamInterface<SendCase>
{
};

// Rows for sendToEach, which goes by entries and not by connections: "b0bcb" gives b three copies
// and c one, a null adds no line, and the version does not matter.
const SendCase kSendToEachCases[] = {
    {"EveryEntryHandshakeOrNot", "abcd", "1111", 0},
    {"DuplicatesGetACopyEachAndNullsAreSkippedQuietly", "b0bcb", "0310", 0},
    {"RepeatedHandshakelessEntry", "aaa", "3000", 0},
    {"EmptyList", "", "0000", 0},
};

// A class of its own, because rows instantiated for a suite run through every TEST_P of that
// suite, and these expect other results than the rows above.
class ConnectionListSendToEachTest : public ConnectionListFixture, public testing::WithParamInterface<SendCase>
{
};

} // namespace

TEST_P(ConnectionListSendTest, SendsOneCopyPerConnectionWithAVersion)
{
    const SendCase &row = GetParam();
    const UdpCryptKeyChangedEvent event(QByteArray("key"));
    LogCapture log;

    listOf(row.list).sendToClients(event);

    // Checked before receivedCounts sends its markers, so the count covers the list send alone.
    EXPECT_EQ(log.count(QtCriticalMsg), row.criticalLines);
    EXPECT_EQ(receivedCounts(event), QByteArray(row.expectedSentCounts));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionListSendTest, testing::ValuesIn(kSendCases),
                         rowName<SendCase>);

TEST_P(ConnectionListSendToEachTest, SendsACopyPerEntry)
{
    const SendCase &row = GetParam();
    const UdpCryptKeyChangedEvent event(QByteArray("key"));
    LogCapture log;

    listOf(row.list).sendToEach(event);

    EXPECT_EQ(log.count(QtCriticalMsg), row.criticalLines);
    EXPECT_EQ(receivedCounts(event), QByteArray(row.expectedSentCounts));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionListSendToEachTest, testing::ValuesIn(kSendToEachCases),
                         [](const testing::TestParamInfo<SendCase> &info) { return std::string(info.param.name); });

// Mixes single sends with both kinds of list send. Going through the calls, b is addressed by all
// four and must see 1, 2, 3, 4; c misses the third and sees 1, 2, 4; d is only in the lists and
// sees 2, 4. The payloads differ so that a swap would show.
TEST_F(ConnectionListFixture, ListSendsKeepTheOrderOfSingleSendsPerConnection)
{
    const UdpCryptKeyChangedEvent first(QByteArray("1")), second(QByteArray("2")), third(QByteArray("3")),
        fourth(QByteArray("4"));

    connection('b')->sendToClient(first);
    connection('c')->sendToClient(first);
    listOf("bcd").sendToClients(second);
    connection('b')->sendToClient(third);
    listOf("dcb").sendToEach(fourth);

    const std::vector<QList<QByteArray>> received = receivedMessages();
    const QList<QByteArray> expectedB{first.toByteArray(false), second.toByteArray(false), third.toByteArray(false),
                                      fourth.toByteArray(false)};
    const QList<QByteArray> expectedC{first.toByteArray(false), second.toByteArray(false), fourth.toByteArray(false)};
    const QList<QByteArray> expectedD{second.toByteArray(false), fourth.toByteArray(false)};
    // No call above names a, so only its marker may arrive.
    EXPECT_TRUE(received[0].isEmpty());
    EXPECT_EQ(received[1], expectedB);
    EXPECT_EQ(received[2], expectedC);
    EXPECT_EQ(received[3], expectedD);
}

TEST_F(ConnectionListFixture, AHoldKeepsEverySendUntilReleasedThenInOrder)
{
    // Stands for the state of the turn. The hold asks for it through the lambda, which refers to
    // this variable, so it is declared first and outlives the hold.
    bool isTurnWriting = true;
    TcpSendHold hold([&isTurnWriting] { return isTurnWriting; }, nullptr);
    for (const auto &held : m_connections)
        held->setSendHold(&hold);
    // Counts the single sends of b that are really handed over. It must stay at 0 while the hold
    // keeps them and reach 2 after the release, although b receives three messages, since the one
    // sent through the list is not counted here.
    QSignalSpy handedOverB(connection('b'), &TcpConnection::sendToClientWithDeletionRequested);
    const UdpCryptKeyChangedEvent first(QByteArray("1")), second(QByteArray("2")), third(QByteArray("3"));

    connection('b')->sendToClient(first);
    listOf("bcd").sendToClients(second);
    // The turn has committed, but what waits still goes first.
    isTurnWriting = false;
    // Sent with the condition already false. Going out directly, it would overtake messages 1 and
    // 2, which are still waiting.
    connection('b')->sendToClient(third);
    // A connection that goes while its frames wait takes them along; the others still get theirs.
    auto leaving = std::make_unique<TcpConnection>(m_sockets.acceptOne(), nullptr);
    leaving->setSendHold(&hold);
    leaving->sendToClient(first);
    // One call for a connection that is about to go and one that stays: the copy for c must
    // survive the deletion below.
    TcpConnection::sendToEach({leaving.get(), connection('c')}, third);
    leaving.reset();
    EXPECT_EQ(handedOverB.count(), 0);
    // Still holding although the condition is false, because there are frames left to hand over.
    EXPECT_TRUE(hold.isHolding());

    // Hands over what waits, in the order of the calls. The deleted connection had entries here
    // too, and they must not be used any more.
    hold.release();
    EXPECT_FALSE(hold.isHolding());
    EXPECT_EQ(handedOverB.count(), 2);
    const std::vector<QList<QByteArray>> received = receivedMessages();
    EXPECT_TRUE(received[0].isEmpty());
    EXPECT_EQ(received[1], (QList<QByteArray>{first.toByteArray(false), second.toByteArray(false),
                                              third.toByteArray(false)}));
    // Message 2 came from the list and 3 from the call shared with the deleted connection.
    EXPECT_EQ(received[2], (QList<QByteArray>{second.toByteArray(false), third.toByteArray(false)}));
    EXPECT_EQ(received[3], QList<QByteArray>{second.toByteArray(false)});
}

// Framed once for all, yet each client gets the form its own last handshake asked for.
TEST(ConnectionListCompressionTest, EachClientGetsTheFormOfItsHandshake)
{
    TransportTestServer server;
    ASSERT_TRUE(server.isListening());
    TlsFrameClient compressing(server.port());
    ASSERT_TRUE(compressing.waitForReady());
    // Taken before the second client connects, so each pointer is sure to belong to its client.
    TcpConnection *const compressingConnection = server.takeConnection();
    TlsFrameClient plain(server.port());
    ASSERT_TRUE(plain.waitForReady());
    TcpConnection *const plainConnection = server.takeConnection();
    ASSERT_TRUE(compressingConnection && plainConnection);
    for (auto [client, listsMark] : {std::pair{&compressing, true}, std::pair{&plain, false}}) {
        const QByteArray handshake = msg::handshakeRequest(listsMark);
        client->sendFrame(handshake);
        // The worker has read the handshake once its echo is back.
        ASSERT_EQ(client->nextFrame(), std::optional<QByteArray>(handshake));
    }
    // Large enough to shrink when compressed; a short payload would stay plain and the two clients
    // could not be told apart.
    const QByteArray large = msg::compressibleEvent(4096);
    const std::unique_ptr<NetworkMessage> event(NetworkMessage::createFromByteArray(large));
    ASSERT_TRUE(event);

    // One call serves both connections, so the difference seen below comes from the connections
    // and not from separate sends.
    TcpConnectionList{compressingConnection, plainConnection}.sendToClients(*event);

    const std::optional<QByteArray> compressed = compressing.nextFrame();
    ASSERT_TRUE(compressed.has_value());
    EXPECT_LT(compressed->size(), large.size());
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(*compressed));
    ASSERT_TRUE(read);
    // The smaller form must still carry the same message.
    EXPECT_EQ(read->toByteArray(false), large);
    EXPECT_EQ(plain.nextFrame(), std::optional<QByteArray>(large));
}

namespace {

// A row for removal by session: the letters of the list before, the id to remove, and the letters
// that must remain in their old order.
struct RemoveCase
{
    const char *name;
    const char *list;
    const char *sessionId;
    const char *expected;
    // Null entries are removed whatever the id is, with one line each: "a0b0" without "odd" leaves
    // "a" and logs 2.
    int nullLines;
};

// a and c are bound to "even", b and d to "odd".
const RemoveCase kRemoveCases[] = {
    {"RemovesEveryConnectionOfTheSession", "abcdc", "even", "bd", 0},
    {"RemovesNullEntriesWithALine", "a0b0", "odd", "a", 2},
    {"UnknownSessionKeepsTheOrder", "dcba", "none", "dcba", 0},
    {"IdIsComparedWhole", "abcd", "eve", "abcd", 0},
};

class ConnectionListRemoveTest : public ConnectionListFixture, public testing::WithParamInterface<RemoveCase>
{
};

} // namespace

// The list is changed in place, so the result is read from the same object. The id must match as a
// whole: "eve" removes nothing, although a and c have "even".
TEST_P(ConnectionListRemoveTest, RemovesTheSessionAndNullEntriesInPlace)
{
    const RemoveCase &row = GetParam();
    TcpConnectionList list = listOf(row.list);
    LogCapture log;

    list.removeAllByUserSessionId(row.sessionId);

    EXPECT_EQ(namesOf(list), QByteArray(row.expected));
    EXPECT_EQ(log.count(QtCriticalMsg), row.nullLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionListRemoveTest, testing::ValuesIn(kRemoveCases),
                         rowName<RemoveCase>);
