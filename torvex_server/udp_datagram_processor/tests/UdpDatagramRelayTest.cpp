/*
 * Drives the relay directly on the test's thread: datagrams are built in memory, handed to it with
 * a made-up sender and destination, and whatever it would send is collected in a list. Processing
 * is synchronous, so the list can be checked as soon as the call returns, without waits. Sessions
 * are set up by writing to the pool's connections, rooms by giving the dispatcher a new relation
 * set. Parameterised tables cover who receives a frame, which datagrams are dropped and which
 * message forms are accepted. Further tests cover replays and log throttling.
 */
#include "UdpTestSession.h"

#include "LogCapture.h"
#include "core/NetworkMessage.h"
#include "green_timer/GreenTimerContext.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramRelay.h"
#include "messages/relay/AudioFrameEvent.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "serialization/ArgList.h"
#include "sets/UserToRoomRelationSet.h"
#include "RowName.h"

#include <QNetworkDatagram>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

using namespace udp_datagram_processor_impl;

namespace {

const QHostAddress kServerAddress(QStringLiteral("127.0.0.2"));
constexpr quint16 kServerPort = 40000;

struct SessionRow
{
    qint64 userId;
    QList<qint64> listenRoomIds;
    QList<qint64> talkRoomIds;
    bool isVoiceEchoEnabled = false;
};

// The relay on the test's thread, with the pool and dispatcher it reads and a sink in place of the socket.
class UdpDatagramRelayTest : public testing::Test
{
protected:
    // The sink appends to written, which is declared after relay and so is constructed later. This
    // works as long as the relay does not write while it is being constructed.
    UdpDatagramRelayTest()
        : dispatcher(&pool)
        , relay(&pool, &dispatcher, [this](const QNetworkDatagram &datagram) { written.append(datagram); })
    {
    }

    // Creates the connection and fills its fields directly, so key, rooms and echo apply at once.
    // No address is set: until registerAddress or another accepted datagram arrives, the session
    // can send but is skipped as a receiver.
    UdpTestSession addSession(const SessionRow &row)
    {
        const UdpTestSession session = UdpTestSession::create(row.userId);
        pool.createUdpConnection(session.userId, session.userSessionId, session.userSessionIdHash);
        UdpConnection *const connection = connectionOf(session);
        connection->m_udpCryptKey = session.udpCryptKey;
        connection->m_userIntercomSummary = intercomSummary(row.userId, row.listenRoomIds, row.talkRoomIds);
        connection->m_isVoiceEchoEnabled = row.isVoiceEchoEnabled;
        return session;
    }

    // A datagram with the session id alone: it tells the server where the session is.
    void registerAddress(const UdpTestSession &session, const QString &address, quint16 port,
                         const QHostAddress &serverAddress = kServerAddress)
    {
        receive(session.datagram(std::nullopt), address, port, serverAddress);
    }

    // Plays the part of the socket. The destination is the server address the client sent to,
    // which the relay later uses as the source of frames to that client. When this returns, the
    // relay has finished with the datagram and written is up to date.
    void receive(const QByteArray &payload, const QString &address, quint16 port,
                 const QHostAddress &serverAddress = kServerAddress)
    {
        QNetworkDatagram datagram(payload);
        datagram.setSender(QHostAddress(address), port);
        datagram.setDestination(serverAddress, kServerPort);
        relay.processDatagram(datagram);
    }

    UdpConnection *connectionOf(const UdpTestSession &session) const
    {
        return pool.udpConnectionByUserSessionId(session.userSessionId);
    }

    // Replaces the whole relation set, so leaving a pair out removes that user from the room: {{1,
    // 10}} after {{1, 10}, {2, 10}} takes user 2 out.
    void setRelations(const QList<std::pair<qint64, qint64>> &userAndRoomIds)
    {
        UserToRoomRelationSet relations;
        for (const auto &[userId, roomId] : userAndRoomIds)
            relations.insert(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        dispatcher.setUserToRoomRelations(relations);
    }

    UdpConnectionPool pool;
    UdpDatagramDispatcher dispatcher;
    UdpDatagramRelay relay;
    QList<QNetworkDatagram> written;
};

// Indexes are positions in sessions, not user ids. The order of receiverIndexes counts, because
// the test compares the written datagrams position by position.
struct ReceiverCase
{
    const char *name;
    QList<SessionRow> sessions;
    QList<std::pair<qint64, qint64>> relations;
    int senderIndex;
    QList<int> receiverIndexes;
};

class UdpAudioFrameReceiversTest : public UdpDatagramRelayTest, public testing::WithParamInterface<ReceiverCase>
{
};

// Session number index is registered at port 50000 + index, so the destination port of a written
// datagram tells which session it was meant for. The number of datagrams is compared first, so a
// missing or extra one ends the test before positions are read.
TEST_P(UdpAudioFrameReceiversTest, RelaysTheFrameToTheListenersOfTheTalkedToRooms)
{
    const ReceiverCase &row = GetParam();
    setRelations(row.relations);
    QList<UdpTestSession> sessions;
    for (int index = 0; index < row.sessions.size(); ++index) {
        sessions.append(addSession(row.sessions.at(index)));
        registerAddress(sessions.last(), QStringLiteral("127.0.0.1"), quint16(50000 + index));
    }
    LogCapture log;

    const UdpTestSession &sender = sessions.at(row.senderIndex);
    receive(sender.audioFrameDatagram("frame"), QStringLiteral("127.0.0.1"), quint16(50000 + row.senderIndex));

    ASSERT_EQ(written.size(), row.receiverIndexes.size()) << row.name;
    for (int position = 0; position < written.size(); ++position) {
        const int receiverIndex = row.receiverIndexes.at(position);
        const QNetworkDatagram &datagram = written.at(position);
        EXPECT_EQ(datagram.destinationPort(), 50000 + receiverIndex) << row.name << " position " << position;
        EXPECT_EQ(datagram.destinationAddress(), QHostAddress(QStringLiteral("127.0.0.1"))) << row.name;
        EXPECT_EQ(datagram.senderAddress(), kServerAddress) << row.name;
        const std::optional<RelayedAudioFrame> frame =
            readRelayedAudioFrame(datagram.data(), sessions.at(receiverIndex).udpCryptKey);
        ASSERT_TRUE(frame) << row.name << " position " << position;
        const RelayedAudioFrame expected{sessions.at(receiverIndex).userSessionId, sender.userId,
                                         connectionOf(sender)->m_audioChannelId, "frame"};
        EXPECT_EQ(*frame, expected) << row.name << ": " << qPrintable(frame->toString());
    }
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

// Sessions read {user, listen rooms, talk rooms, echo} and relations {user, room}. Echo alone does
// not return a frame to its sender, who must also listen to the room. In the last row user 1 talks
// in rooms 10 and 11: room 10 gives user 3 at index 1, room 11 gives user 2 at index 2, skips user
// 3 as already served, and gives user 4 at index 3, hence {1, 2, 3}.
INSTANTIATE_TEST_SUITE_P(
    Rows, UdpAudioFrameReceiversTest,
    testing::Values(
        ReceiverCase{"listen-only sender", {{1, {10}, {}}, {2, {10}, {}}}, {{1, 10}, {2, 10}}, 0, {}},
        ReceiverCase{"one listener", {{1, {}, {10}}, {2, {10}, {}}}, {{1, 10}, {2, 10}}, 0, {1}},
        ReceiverCase{"echo off skips the sender", {{1, {10}, {10}}, {2, {10}, {}}}, {{1, 10}, {2, 10}}, 0, {1}},
        ReceiverCase{"echo on includes the sender",
                     {{1, {10}, {10}, true}, {2, {10}, {}}}, {{1, 10}, {2, 10}}, 0, {0, 1}},
        ReceiverCase{"echo on without listening", {{1, {}, {10}, true}, {2, {10}, {}}}, {{1, 10}, {2, 10}}, 0, {1}},
        // A user's connections come newest first, as the pool's multi-hash lists them.
        ReceiverCase{"two sessions of one user", {{1, {}, {10}}, {2, {10}, {}}, {2, {10}, {}}}, {{1, 10}, {2, 10}},
                     0, {2, 1}},
        ReceiverCase{"member not listening to that room", {{1, {}, {10}}, {2, {11}, {}}},
                     {{1, 10}, {2, 10}, {2, 11}}, 0, {}},
        ReceiverCase{"listener who is no member", {{1, {}, {10}}, {2, {10}, {}}}, {{1, 10}}, 0, {}},
        ReceiverCase{"unknown room", {{1, {}, {12}}, {2, {12}, {}}}, {{1, 10}, {2, 10}}, 0, {}},
        ReceiverCase{"rooms in talk order, members in relation order, each once",
                     {{1, {}, {10, 11}}, {3, {10, 11}, {}}, {2, {11}, {}}, {4, {11}, {}}},
                     {{1, 10}, {1, 11}, {2, 11}, {3, 10}, {3, 11}, {4, 11}}, 0, {1, 2, 3}}),
    rowName<ReceiverCase>);

// A relayed frame carries the channel id next to the user id, so the channel is what tells two
// sessions of one user apart. Connections created one after the other get consecutive ids.
TEST_F(UdpDatagramRelayTest, TwoSessionsOfOneUserHaveDistinctAudioChannels)
{
    const UdpTestSession first = addSession({7, {}, {}});
    const UdpTestSession second = addSession({7, {}, {}});
    EXPECT_GT(connectionOf(first)->m_audioChannelId, 0);
    EXPECT_EQ(connectionOf(second)->m_audioChannelId, connectionOf(first)->m_audioChannelId + 1);
}

TEST_F(UdpDatagramRelayTest, SkipsReceiversWithoutKeyOrAddressSilently)
{
    setRelations({{1, 10}, {2, 10}, {3, 10}, {4, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession withoutKey = addSession({2, {10}, {}});
    const UdpTestSession withoutAddress = addSession({3, {10}, {}});
    const UdpTestSession listener = addSession({4, {10}, {}});
    registerAddress(talker, QStringLiteral("127.0.0.1"), 50001);
    registerAddress(withoutKey, QStringLiteral("127.0.0.1"), 50002);
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50004);
    // The key goes only after the address is registered, as a datagram for a session without a key
    // would be dropped. That leaves the missing key as the sole reason for skipping user 2.
    connectionOf(withoutKey)->m_udpCryptKey.clear();
    LogCapture log;

    receive(talker.audioFrameDatagram("frame"), QStringLiteral("127.0.0.1"), 50001);

    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written.first().destinationPort(), 50004);
    EXPECT_TRUE(readRelayedAudioFrame(written.first().data(), listener.udpCryptKey));
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

TEST_F(UdpDatagramRelayTest, OtherMessageTypesRecordTheAddressButAreNotRelayed)
{
    setRelations({{1, 10}, {2, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession listener = addSession({2, {10}, {}});
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50002);

    const QByteArray otherMessage = client_server_protocol::AudioFrameEvent(1, 1, "frame").toByteArray(false);
    receive(talker.datagram(otherMessage), QStringLiteral("127.0.0.3"), 50001);

    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(connectionOf(talker)->m_senderAddress, QHostAddress(QStringLiteral("127.0.0.3")));
    EXPECT_EQ(connectionOf(talker)->m_senderPort, 50001);
}

TEST_F(UdpDatagramRelayTest, TheLatestValidDatagramFixesWhereFramesGo)
{
    setRelations({{1, 10}, {2, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession listener = addSession({2, {10}, {}});
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50002);
    // The same session registers again, over IPv6 and to another server address. Client address,
    // client port and server address must be replaced together, or a frame would go to ::1 with an
    // IPv4 source.
    registerAddress(listener, QStringLiteral("::1"), 50003, QHostAddress(QStringLiteral("::1")));

    receive(talker.audioFrameDatagram("frame"), QStringLiteral("127.0.0.1"), 50001);

    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written.first().destinationAddress(), QHostAddress(QStringLiteral("::1")));
    EXPECT_EQ(written.first().destinationPort(), 50003);
    EXPECT_EQ(written.first().senderAddress(), QHostAddress(QStringLiteral("::1")))
        << "frames leave from the address the listener sent to, not the one the talker sent to";
}

TEST_F(UdpDatagramRelayTest, ChangedSummariesAndRelationsTakeEffectOnTheNextFrame)
{
    setRelations({{1, 10}, {2, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession listener = addSession({2, {10}, {}});
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50002);
    // Returns how many datagrams one frame produces. Each call builds a new datagram, since the
    // same bytes sent twice would be dropped as a replay, and clears the list so that the counts
    // do not add up.
    const auto frameCount = [&] {
        written.clear();
        receive(talker.audioFrameDatagram("frame"), QStringLiteral("127.0.0.1"), 50001);
        return written.size();
    };
    ASSERT_EQ(frameCount(), 1);

    connectionOf(listener)->m_userIntercomSummary = intercomSummary(2, {11}, {});
    EXPECT_EQ(frameCount(), 0) << "listens elsewhere";
    connectionOf(listener)->m_userIntercomSummary = intercomSummary(2, {10, 11}, {});
    EXPECT_EQ(frameCount(), 1) << "listens again";
    setRelations({{1, 10}});
    EXPECT_EQ(frameCount(), 0) << "left the room";
    setRelations({{1, 10}, {2, 10}});
    EXPECT_EQ(frameCount(), 1) << "back in the room";
    // The listener still listens to rooms 10 and 11, but the relation set has no pair for room 11,
    // so nobody is reached there.
    connectionOf(talker)->m_userIntercomSummary = intercomSummary(1, {}, {11});
    EXPECT_EQ(frameCount(), 0) << "talks elsewhere";
}

// A row may change the key in the talker, which is the client's side, or in the connection, which
// is the server's side. Changing one without the other is how the key rows make the two disagree.
struct DropCase
{
    const char *name;
    // Builds what arrives, given the talker (whose datagram it claims to be) and another session.
    std::function<QByteArray(UdpTestSession &talker, const UdpTestSession &other, UdpConnection *talkerConnection)>
        datagram;
};

class UdpDatagramDropTest : public UdpDatagramRelayTest, public testing::WithParamInterface<DropCase>
{
};

// The plain content of a datagram: session id first, then the message. Rows use it to put a wrong
// id into a list that is otherwise well formed.
QByteArray innerList(const QByteArray &userSessionId, const QByteArray &message)
{
    ArgList inner;
    inner.addByteArray(userSessionId);
    inner.addByteArray(message);
    return inner.toByteArray();
}

// The layout as it arrives: hash of the session id, then the encrypted part. Building it by hand
// lets a row supply a second item that was not made by encryption.
QByteArray outerList(const QByteArray &first, const QByteArray &second)
{
    ArgList outer;
    outer.addByteArray(first);
    outer.addByteArray(second);
    return outer.toByteArray();
}

TEST_P(UdpDatagramDropTest, DropsWithoutRelayAddressChangeOrLogLine)
{
    setRelations({{1, 10}, {2, 10}});
    UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession listener = addSession({2, {10}, {}});
    registerAddress(talker, QStringLiteral("127.0.0.1"), 50001);
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50002);
    const QByteArray payload = GetParam().datagram(talker, listener, connectionOf(talker));
    LogCapture log;

    receive(payload, QStringLiteral("127.0.0.9"), 59999);

    EXPECT_TRUE(written.isEmpty()) << GetParam().name;
    EXPECT_EQ(connectionOf(talker)->m_senderAddress, QHostAddress(QStringLiteral("127.0.0.1"))) << GetParam().name;
    EXPECT_EQ(connectionOf(talker)->m_senderPort, 50001) << GetParam().name;
    EXPECT_EQ(log.count(), 0) << GetParam().name << ": " << qPrintable(log.texts().join('\n'));
}

const QByteArray kFrame = transmitAudioFrameCommandBytes("frame");

INSTANTIATE_TEST_SUITE_P(
    Rows, UdpDatagramDropTest,
    testing::Values(
        DropCase{"wrong key",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     talker.udpCryptKey = AesCrypt::generateKey();
                     return talker.audioFrameDatagram("frame");
                 }},
        DropCase{"stale key after a key change",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *connection) {
                     // Here the server's key moves on while the client keeps encrypting with the
                     // old one, the reverse of the first row.
                     connection->m_udpCryptKey = AesCrypt::generateKey();
                     return talker.audioFrameDatagram("frame");
                 }},
        DropCase{"sender without key",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *connection) {
                     connection->m_udpCryptKey.clear();
                     return talker.audioFrameDatagram("frame");
                 }},
        DropCase{"short datagram", [](UdpTestSession &, const UdpTestSession &, UdpConnection *) {
                     return QByteArray("\x18\x01", 2);
                 }},
        DropCase{"short encrypted part",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     return outerList(talker.userSessionIdHash, QByteArray(52, 'x'));
                 }},
        DropCase{"hash only",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     ArgList outer;
                     outer.addByteArray(talker.userSessionIdHash);
                     return outer.toByteArray();
                 }},
        DropCase{"length beyond the datagram",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     QByteArray datagram = talker.audioFrameDatagram("frame");
                     // A first item of one type byte, four length bytes and a 16-byte hash fills
                     // indexes 0 to 20. Index 21 is then the type of the second item and 22 the
                     // lowest byte of its length, so adding one claims a byte more than the
                     // datagram has.
                     datagram[22] = char(datagram[22] + 1);
                     return datagram;
                 }},
        DropCase{"hash item not a byte array",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     QByteArray datagram = talker.audioFrameDatagram("frame");
                     // Byte 0 is the type of the first item. Its length and content stay as they
                     // were, so only the type is wrong.
                     datagram[0] = char(ArgList::Type::String);
                     return datagram;
                 }},
        DropCase{"over 8192 bytes",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     // The frame alone takes 8192 bytes, so the hash, the id and the encryption
                     // push the datagram past the limit although it is otherwise valid.
                     return talker.audioFrameDatagram(QByteArray(8192, 'a'));
                 }},
        DropCase{"another session's id inside",
                 [](UdpTestSession &talker, const UdpTestSession &other, UdpConnection *) {
                     // Decrypts correctly under the talker's key, so it takes a comparison of the
                     // inner id with the session found by the hash to reject it.
                     return encryptedDatagram(talker.userSessionIdHash, talker.udpCryptKey,
                                              innerList(other.userSessionId, kFrame));
                 }},
        DropCase{"truncated session id inside",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     // The first 31 bytes of the id match as far as they go, so comparing only a
                     // common prefix would wrongly accept them.
                     return encryptedDatagram(talker.userSessionIdHash, talker.udpCryptKey,
                                              innerList(talker.userSessionId.left(31), kFrame));
                 }},
        DropCase{"decrypted bytes no list",
                 [](UdpTestSession &talker, const UdpTestSession &, UdpConnection *) {
                     // Encrypted correctly, so the failure comes only when the decrypted bytes are
                     // read as a list.
                     return encryptedDatagram(talker.userSessionIdHash, talker.udpCryptKey, QByteArray(60, '\xee'));
                 }},
        DropCase{"garbage", [](UdpTestSession &, const UdpTestSession &, UdpConnection *) {
                     return QByteArray(200, '\x7f');
                 }}),
    rowName<DropCase>);

TEST_F(UdpDatagramRelayTest, ReplayedDatagramRelaysNothingAndMovesNothing)
{
    setRelations({{1, 10}, {2, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession listener = addSession({2, {10}, {}});
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50002);
    const QByteArray captured = talker.audioFrameDatagram("frame");
    receive(captured, QStringLiteral("127.0.0.1"), 50001);
    ASSERT_EQ(written.size(), 1);
    LogCapture log;

    // One repeat comes from the talker's own address and one from elsewhere: the first must be
    // refused although its sender is right, and the second must not move the session.
    receive(captured, QStringLiteral("127.0.0.1"), 50001);
    receive(captured, QStringLiteral("127.0.0.9"), 59999);

    EXPECT_EQ(written.size(), 1);
    EXPECT_EQ(connectionOf(talker)->m_senderAddress, QHostAddress(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(connectionOf(talker)->m_senderPort, 50001);
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
    // The same frame content encrypted anew, which shows that the repeats were refused for being
    // the same datagram and not for what they carry.
    receive(talker.audioFrameDatagram("frame"), QStringLiteral("127.0.0.1"), 50001);
    EXPECT_EQ(written.size(), 2) << "a fresh datagram is relayed";
}

TEST_F(UdpDatagramRelayTest, RemembersTheVectorsOfTheLatestAcceptedDatagrams)
{
    setRelations({{1, 10}, {2, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession listener = addSession({2, {10}, {}});
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50002);
    QList<QByteArray> sent;
    // Sends datagrams number 0 to Capacity, one more than are remembered. The last one pushes out
    // the vector of number 0, so numbers 1 to Capacity stay known.
    for (int index = 0; index < RecentInitVectors::Capacity + 1; ++index) {
        sent.append(talker.audioFrameDatagram("frame"));
        receive(sent.last(), QStringLiteral("127.0.0.1"), 50001);
    }
    ASSERT_EQ(written.size(), RecentInitVectors::Capacity + 1);

    // Number 1 has to be tried before number 0: accepting number 0 records its vector again, which
    // would push out number 1, by then the oldest.
    receive(sent.at(1), QStringLiteral("127.0.0.1"), 50001);
    EXPECT_EQ(written.size(), RecentInitVectors::Capacity + 1) << "still remembered";
    receive(sent.at(0), QStringLiteral("127.0.0.1"), 50001);
    EXPECT_EQ(written.size(), RecentInitVectors::Capacity + 2) << "forgotten after Capacity newer ones";
}

// The clock is handed over as a plain function, which cannot reach the fixture, so the time it
// reports lives at namespace scope.
std::atomic<qint64> s_relayTestNow{0};

qint64 relayTestClock()
{
    return s_relayTestNow.load();
}

// Replaces the clock so that ten-second windows pass without waiting. Time stands still between
// ticks: datagrams sent after tickAt(5'000) arrive at Start + 5 seconds.
class UdpUnknownHashLogTest : public UdpDatagramRelayTest
{
protected:
    static constexpr qint64 Start = 1'800'000'000'000;

    void SetUp() override
    {
        s_relayTestNow = Start;
        GreenTimerContext::setClock(&relayTestClock);
    }
    // The clock is set through a static call and would outlast this fixture, so it is taken out
    // again for the tests that follow.
    void TearDown() override { GreenTimerContext::setClock(nullptr); }

    // Moves the clock first and then lets the timers run against it. The offset counts from Start,
    // not from the previous tick, so successive calls in a test need rising values.
    static void tickAt(qint64 offset)
    {
        s_relayTestNow = Start + offset;
        GreenTimerContext::instance()->onTick();
    }

    // The stranger is not added to the pool, so the lookup by hash fails for each of its datagrams
    // and leads to the same log line.
    void sendUnknown(int count)
    {
        const UdpTestSession stranger = UdpTestSession::create(99);
        for (int index = 0; index < count; ++index)
            receive(stranger.audioFrameDatagram("frame"), QStringLiteral("127.0.0.1"), 50009);
    }
};

TEST_F(UdpUnknownHashLogTest, AStormWritesOneLinePerTenSecondsWithTheCount)
{
    LogCapture log;
    const QString line = QStringLiteral("UdpConnection not found by userSessionIdHash");

    // Of these 50 the first is logged at once and 49 are only counted. Ten more follow at 5
    // seconds, so the summary after 10 seconds says 49 + 10 = 59.
    sendUnknown(50);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{line});

    tickAt(5'000);
    sendUnknown(10);
    tickAt(9'900);
    EXPECT_EQ(log.count(), 1);
    tickAt(10'050);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{line, QStringLiteral("%1 (59 more times in the last 10 s)").arg(line)}));

    // These fall into the window that began with the summary, so all three are counted and none is
    // written at once.
    sendUnknown(3);
    tickAt(20'100);
    EXPECT_EQ(log.texts(QtCriticalMsg).value(2), QStringLiteral("%1 (3 more times in the last 10 s)").arg(line));
    // Nothing was counted since the last summary, so this window closes without a line and the
    // next datagram is treated as a first one again.
    tickAt(30'200);
    EXPECT_EQ(log.count(), 3) << "a quiet window writes nothing";

    sendUnknown(1);
    EXPECT_EQ(log.count(), 4);
    EXPECT_EQ(log.texts(QtCriticalMsg).value(3), line) << "the first after a quiet window is written at once";
    EXPECT_EQ(log.count(QtWarningMsg) + log.count(QtDebugMsg) + log.count(QtInfoMsg), 0);
}

enum class MessageForm
{
    PlainCommand,
    CompressedCommand,
    CommandWithAnExtraItem,
    CommandWithAnInt32Item,
    CommandWithoutItems,
    CommandWithCutArgs,
    LoneTypeByte,
    EmptyMessage,
    OtherMessageType,
    UnknownType,
};

struct MessageFormCase
{
    const char *name;
    MessageForm form;
};

// Puts the two type bytes, low byte first, in front of the arguments: 0x7ff0 gives a message that
// starts with f0 7f.
QByteArray typedMessage(qint16 type, const QByteArray &args)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToLittleEndian(type, bytes.data());
    return bytes + args;
}

QByteArray messageOfForm(MessageForm form)
{
    const qint16 command = client_server_protocol::NetworkMessageType::TransmitAudioFrameCommand;
    ArgList args;
    switch (form) {
    case MessageForm::PlainCommand:
        return transmitAudioFrameCommandBytes("frame");
    case MessageForm::CompressedCommand: {
        args.addByteArray("frame");
        // The compressed form has two headers: the mark, then the real command type. Only the
        // arguments after them are compressed.
        const qint16 mark = client_server_protocol::NetworkMessageType::NetworkMessageWithCompressedArgsDataMark;
        return typedMessage(mark, typedMessage(command, qCompress(args.toByteArray())));
    }
    case MessageForm::CommandWithAnExtraItem:
        args.addByteArray("frame");
        args.addInt32(5);
        return typedMessage(command, args.toByteArray());
    case MessageForm::CommandWithAnInt32Item:
        args.addInt32(5);
        return typedMessage(command, args.toByteArray());
    case MessageForm::CommandWithoutItems:
        return typedMessage(command, QByteArray());
    case MessageForm::CommandWithCutArgs:
        // The item announces five bytes and only three follow. The literal is split because \x00
        // would otherwise take the f of "fra" as a further hex digit, and the size is given
        // because the data holds zero bytes.
        return typedMessage(command, QByteArray("\x18\x05\x00\x00\x00" "fra", 8));
    case MessageForm::LoneTypeByte:
        return QByteArray(1, char(command));
    case MessageForm::EmptyMessage:
        return QByteArray();
    case MessageForm::OtherMessageType:
        return client_server_protocol::AudioFrameEvent(1, 1, "frame").toByteArray(false);
    case MessageForm::UnknownType:
        return typedMessage(0x7ff0, QByteArray());
    }
    return QByteArray();
}

class UdpMessageFormTest : public UdpDatagramRelayTest, public testing::WithParamInterface<MessageFormCase>
{
};

// The relay reads the plain command form itself; every form must come out as the general message reader
// would have it: the same frame relayed or nothing, and the same log lines.
TEST_P(UdpMessageFormTest, RelaysExactlyWhatTheGeneralReaderAccepts)
{
    setRelations({{1, 10}, {2, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession listener = addSession({2, {10}, {}});
    registerAddress(listener, QStringLiteral("127.0.0.1"), 50002);
    const QByteArray serializedMessage = messageOfForm(GetParam().form);

    // The general reader's frame and log lines become the expectation, so no row states its own
    // outcome. A malformed message may log, as long as the relay logs the same.
    QStringList referenceLog;
    std::optional<QByteArray> referenceFrame;
    {
        // This capture ends with the block, before the relay's own capture starts, so the two sets
        // of lines stay apart.
        LogCapture log;
        const std::unique_ptr<client_server_protocol::NetworkMessage> message(
            client_server_protocol::NetworkMessage::createFromByteArray(serializedMessage));
        if (message && !message->isNull()
            && message->type() == client_server_protocol::NetworkMessageType::TransmitAudioFrameCommand)
            referenceFrame =
                static_cast<const client_server_protocol::TransmitAudioFrameCommand &>(*message).serializedAudioFrame();
        referenceLog = log.texts();
    }
    LogCapture log;

    receive(talker.datagram(serializedMessage), QStringLiteral("127.0.0.3"), 50001);

    EXPECT_EQ(log.texts(), referenceLog);
    // Checked for every form, readable or not: the datagram decrypted and named the right session,
    // and the address is recorded on that alone.
    EXPECT_EQ(connectionOf(talker)->m_senderAddress, QHostAddress(QStringLiteral("127.0.0.3")));
    ASSERT_EQ(written.size(), referenceFrame ? 1 : 0);
    if (referenceFrame) {
        const std::optional<RelayedAudioFrame> frame = readRelayedAudioFrame(written.first().data(), listener.udpCryptKey);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->serializedAudioFrame, *referenceFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UdpMessageFormTest,
    testing::Values(MessageFormCase{"plain command", MessageForm::PlainCommand},
                    MessageFormCase{"compressed command", MessageForm::CompressedCommand},
                    MessageFormCase{"command with an extra item", MessageForm::CommandWithAnExtraItem},
                    MessageFormCase{"command with an Int32 item", MessageForm::CommandWithAnInt32Item},
                    MessageFormCase{"command without items", MessageForm::CommandWithoutItems},
                    MessageFormCase{"command with cut args", MessageForm::CommandWithCutArgs},
                    MessageFormCase{"lone type byte", MessageForm::LoneTypeByte},
                    MessageFormCase{"empty message", MessageForm::EmptyMessage},
                    MessageFormCase{"other message type", MessageForm::OtherMessageType},
                    MessageFormCase{"unknown type", MessageForm::UnknownType}),
    rowName<MessageFormCase>);

// The event is written once per frame and each receiver's id put in front of it: frames of every size, and
// receivers whose ids differ in length, must each read their own id and the reference writer's bytes.
TEST_F(UdpDatagramRelayTest, EveryReceiverReadsItsOwnIdAndTheFrameAsTheReferenceWriterWritesIt)
{
    setRelations({{1, 10}, {2, 10}, {3, 10}, {4, 10}});
    const UdpTestSession talker = addSession({1, {}, {10}});
    const UdpTestSession first = addSession({2, {10}, {}});
    // Set up by hand because addSession keeps the id it creates. Only the id is cut to 20 bytes.
    // The hash stays that of the longer id, which still works because the pool is given both and
    // looks datagrams up by the hash.
    UdpTestSession shortId = UdpTestSession::create(3);
    shortId.userSessionId = shortId.userSessionId.left(20);
    pool.createUdpConnection(shortId.userId, shortId.userSessionId, shortId.userSessionIdHash);
    connectionOf(shortId)->m_udpCryptKey = shortId.udpCryptKey;
    connectionOf(shortId)->m_userIntercomSummary = intercomSummary(3, {10}, {});
    const UdpTestSession last = addSession({4, {10}, {}});
    const QList<const UdpTestSession *> listeners = {&first, &shortId, &last};
    // A 20-byte id makes the id-only datagram too short to be read, so every listener registers with a
    // message that is not relayed.
    const QByteArray notRelayed = client_server_protocol::AudioFrameEvent(9, 9, "x").toByteArray(false);
    for (int index = 0; index < listeners.size(); ++index)
        receive(listeners.at(index)->datagram(notRelayed), QStringLiteral("127.0.0.1"), quint16(50010 + index));
    ASSERT_TRUE(written.isEmpty());

    for (const int frameSize : {0, 1, 200, 1200, 4000}) {
        SCOPED_TRACE(testing::Message() << "frame of " << frameSize << " bytes");
        written.clear();
        QByteArray frameBytes(frameSize, Qt::Uninitialized);
        // Neighbouring bytes differ by 7, so a shifted, lost or repeated byte shows in the
        // comparison. A frame of 200 bytes starts 200, 207, 214.
        for (int index = 0; index < frameSize; ++index)
            frameBytes[index] = char(index * 7 + frameSize);
        receive(talker.audioFrameDatagram(frameBytes), QStringLiteral("127.0.0.1"), 50001);

        ASSERT_EQ(written.size(), listeners.size());
        for (const QNetworkDatagram &datagram : std::as_const(written)) {
            // The receiver is found by its port and not by its position, so this test does not
            // depend on the order of writing.
            const int index = datagram.destinationPort() - 50010;
            ASSERT_TRUE(index >= 0 && index < listeners.size());
            const std::optional<RelayedAudioFrame> frame =
                readRelayedAudioFrame(datagram.data(), listeners.at(index)->udpCryptKey);
            ASSERT_TRUE(frame) << "receiver " << index;
            const RelayedAudioFrame expected{listeners.at(index)->userSessionId, talker.userId,
                                             connectionOf(talker)->m_audioChannelId, frameBytes};
            EXPECT_EQ(*frame, expected) << qPrintable(frame->toString());
        }
    }
}

} // namespace
