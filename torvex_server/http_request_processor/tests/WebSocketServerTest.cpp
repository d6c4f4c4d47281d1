/*
 * Checks the stream of events that the Web API sends over a WebSocket at /api/v1/events: who is
 * admitted, which messages reach a connection and in what form, and what ends it. Tests cause
 * events through the engine and watch both the client's side and the server's set of connections.
 * To show that something was not sent, they send a later message or a ping and check that nothing
 * came ahead of it, which relies on the stream keeping its order. Three parameterised suites use
 * the same users and rooms for admission, faulty frames and faulty handshakes.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "SqliteCli.h"
#include "TemporaryEngine.h"
#include "TextMessageEngine.h"
#include "TlsRecordClient.h"
#include "WaitUntil.h"
#include "WebApiFixture.h"
#include "WebSocketTestClient.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sets/UserToRoomRelationSet.h"
#include "websockets/JsonEvent.h"
#include "websockets/WebSocketConnection.h"
#include "websockets/WebSocketServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

using http_request_processor_impl::JsonEventType;
using http_request_processor_impl::WebSocketConnection;
using http_request_processor_impl::WebSocketServer;

namespace {

// Alice and Bob share one room; Bob has one of his own.
class EventStreamTest : public testing::Test
{
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a server that failed to start
    // leaves the ids at -1. The tests of this fixture therefore begin by asserting isValid.
    EventStreamTest()
    {
        if (!m_fixture.isValid())
            return;
        m_alice = m_fixture.addUser(QStringLiteral("alice"));
        m_bob = m_fixture.addUser(QStringLiteral("bob"));
        m_sharedRoom = addRoom({m_alice, m_bob});
        m_bobsRoom = addRoom({m_bob});
    }

    // Streams still open end before the server goes, and what went is deleted before the program's end.
    ~EventStreamTest() override
    {
        if (m_fixture.isValid()) {
            // A copy: each connection leaves the set as it ends.
            const QSet<WebSocketConnection *> open = webSocketServer().connections();
            // Uses abort, which drops the connection without a closing handshake, so the teardown
            // does not wait for a client to answer.
            for (WebSocketConnection *const connection : open)
                connection->socket()->abort();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The id is drawn first because the relations need it before the room exists; room and members
    // are then created in one call, so there is no moment at which the room lacks its members.
    qint64 addRoom(const QList<qint64> &userIds)
    {
        RoomEngine *const rooms = m_fixture.engine().roomEngine();
        const qint64 roomId = rooms->nextRoomId();
        QList<UserToRoomRelation> relations;
        for (const qint64 userId : userIds)
            relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        rooms->createRoom(Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 0, 0),
                          UserToRoomRelationSet(relations));
        return roomId;
    }

    // Returns the new message's id at once, while the event to the streams waits for the commit.
    // Callers therefore wait on the client and do not look at it directly.
    qint64 post(qint64 userId, qint64 roomId, const QString &text)
    {
        return m_fixture.engine().textMessageEngine()->createNewTextMessage(
            userId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text, TextMessageProperties());
    }

    // Gives the value without the header name, so it serves both as a header of the test client
    // and inside a handshake written by hand.
    static QString cookieOf(const UserSession *session)
    {
        return QStringLiteral("TorvexUserSessionId=") + QString::fromLatin1(session->userSessionId().toHex());
    }

    std::unique_ptr<WebSocketTestClient> connectClient(const WebSocketTestClient::Headers &headers)
    {
        return std::make_unique<WebSocketTestClient>(m_fixture.port(), headers);
    }

    // A client of a new session of Alice, admitted.
    std::unique_ptr<WebSocketTestClient> connectAlice()
    {
        auto client = connectClient({{QStringLiteral("Cookie"), cookieOf(m_fixture.createSession(m_alice))}});
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a
        // function with a result does not allow.
        EXPECT_TRUE(client->waitForOpen());
        return client;
    }

    WebSocketServer &webSocketServer() { return *m_fixture.webApi().webSocketServer(); }

    // Follows data, messages and text; a level that is missing yields an empty list, so an event
    // of another shape fails the comparison and does not crash.
    static QStringList textsOf(const QJsonObject &event)
    {
        QStringList texts;
        for (const QJsonValue &message : event.value(QStringLiteral("data")).toObject().value(QStringLiteral("messages")).toArray())
            texts.append(message.toObject().value(QStringLiteral("text")).toString());
        return texts;
    }

    WebApiFixture m_fixture;
    qint64 m_alice = -1;
    qint64 m_bob = -1;
    qint64 m_sharedRoom = -1;
    qint64 m_bobsRoom = -1;
};

// Checks the raw text as well as the parsed object, because the indentation is lost once the text
// is parsed.
TEST_F(EventStreamTest, SendsANewMessageOfTheUsersRoomAsOneIndentedEvent)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto client = connectAlice();
    const qint64 messageId = post(m_bob, m_sharedRoom, QStringLiteral("Hi"));
    ASSERT_TRUE(client->waitForMessages(1));
    EXPECT_TRUE(client->texts().first().contains(QStringLiteral("\n    \"type\": \"TextMessagesCreated\"")));
    const QJsonObject event = client->messages().first();
    // QJsonObject returns its keys sorted, so "data" comes before "type" whatever their order in
    // the text. Comparing the full list also catches an added key.
    EXPECT_EQ(event.keys(), (QStringList{QStringLiteral("data"), QStringLiteral("type")}));
    const QJsonObject data = event.value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.keys(), QStringList{QStringLiteral("messages")});
    const QJsonArray messages = data.value(QStringLiteral("messages")).toArray();
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject message = messages.first().toObject();
    EXPECT_EQ(message.value(QStringLiteral("messageId")).toInteger(), messageId);
    EXPECT_EQ(message.value(QStringLiteral("userId")).toInteger(), m_bob);
    EXPECT_EQ(message.value(QStringLiteral("text")).toString(), QStringLiteral("Hi"));
    EXPECT_EQ(message.value(QStringLiteral("attachments")).toArray(), QJsonArray());
}

// Commits are paused, two messages are posted, and a ping and a look into the database show that
// neither has been sent or stored. When commits resume, the two events must arrive in the order of
// the posts.
TEST_F(EventStreamTest, NewMessagesWaitForTheirCommitAndThenGoInOrder)
{
    ASSERT_TRUE(m_fixture.isValid());
    // On the test's thread: once the event loop has turned, it has read whatever the server sent.
    QWebSocket client;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The client accepts the server's certificate without checking it, since the test concerns the
    // stream and not the certificate.
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    client.setSslConfiguration(ssl);
    QStringList texts;
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&texts](const QString &text) { texts.append(text); });
    QNetworkRequest request(QUrl(QStringLiteral("wss://127.0.0.1:%1/api/v1/events").arg(m_fixture.port())));
    request.setRawHeader("Cookie", cookieOf(m_fixture.createSession(m_alice)).toLatin1());
    client.open(request);
    // Waits for the server's side to count the connection, because a message posted before the
    // admission would not be sent to this client at all.
    ASSERT_TRUE(waitUntil([&] { return webSocketServer().connections().size() == 1; }, 60000));
    TemporaryEngine::finishTurn();

    m_fixture.serverFixture().setCommitPaused(true);
    post(m_bob, m_sharedRoom, QStringLiteral("one"));
    // Ends the current turn of the event loop, so the two messages are posted in separate turns.
    // The test expects an event for each of them and not a joint one.
    TemporaryEngine::finishTurn();
    post(m_bob, m_sharedRoom, QStringLiteral("two"));
    // The answer to a ping comes the way the events go: an event sent before it would have come first.
    QSignalSpy pong(&client, &QWebSocket::pong);
    client.ping();
    ASSERT_TRUE(pong.wait(60000));
    EXPECT_TRUE(texts.isEmpty());
    // Reads the database file from outside the engine, so it sees committed rows only; a count of
    // 0 shows that the pause really held the commit back.
    EXPECT_EQ(SqliteCli(m_fixture.serverFixture().databaseFilePath()).count(QStringLiteral("TEXT_MESSAGE")), 0);

    m_fixture.serverFixture().setCommitPaused(false);
    ASSERT_TRUE(waitUntil([&] { return texts.size() == 2; }, 60000));
    EXPECT_EQ(textsOf(QJsonDocument::fromJson(texts.at(0).toUtf8()).object()), QStringList{QStringLiteral("one")});
    EXPECT_EQ(textsOf(QJsonDocument::fromJson(texts.at(1).toUtf8()).object()), QStringList{QStringLiteral("two")});
    client.abort();
}

struct AdmissionCase
{
    const char *name;
    // Placeholders: {live} and {ended}, hexadecimal session ids; {token}, a Web API access token; {port}.
    const char *cookie;
    // An empty string means that the header is not sent, which holds for the cookie and the origin
    // too.
    const char *authorization;
    const char *origin;
    // The user is suspended after the sessions were created, so the row tests the user's status
    // and not a missing session.
    bool suspended;
    bool admitted;
};

class EventStreamAdmissionTest : public EventStreamTest, public testing::WithParamInterface<AdmissionCase>
{
};

// Makes one live and one ended session, fills the row's headers and connects. An admitted client
// has to receive a message as well, since an open socket alone does not show that events reach it.
TEST_P(EventStreamAdmissionTest, AdmitsOnlyTheCookieOfALiveSessionOfAnActiveUserFromThisServer)
{
    ASSERT_TRUE(m_fixture.isValid());
    const AdmissionCase &row = GetParam();
    UserSession *const live = m_fixture.createSession(m_alice);
    UserSession *const ended = m_fixture.createSession(m_alice);
    // The text is taken before the session is deleted, because the pointer is of no use
    // afterwards.
    const QString endedHex = QString::fromLatin1(ended->userSessionId().toHex());
    delete ended;
    // Each call issues a new token for Alice, even for a pattern without {token}, and a new token
    // retires the one before. A row can therefore use {token} only in the last field it fills:
    // cookie, authorization, origin in that order.
    const auto fill = [&](const char *pattern) {
        return QString::fromLatin1(pattern)
            .replace(QStringLiteral("{live}"), QString::fromLatin1(live->userSessionId().toHex()))
            .replace(QStringLiteral("{ended}"), endedHex)
            .replace(QStringLiteral("{token}"), QString::fromLatin1(m_fixture.issueToken(m_alice).toHex()))
            .replace(QStringLiteral("{port}"), QString::number(m_fixture.port()));
    };
    WebSocketTestClient::Headers headers;
    if (*row.cookie)
        headers.append({QStringLiteral("Cookie"), fill(row.cookie)});
    if (*row.authorization)
        headers.append({QStringLiteral("Authorization"), fill(row.authorization)});
    if (*row.origin)
        headers.append({QStringLiteral("Origin"), fill(row.origin)});
    if (row.suspended)
        m_fixture.setUserStatus(m_alice, UserStatus::Suspended);

    const auto client = connectClient(headers);
    // Refused clients get this far too: the server completes the handshake and then closes with a
    // code and a reason, which a browser's script can read, unlike the answer to a failed
    // handshake.
    ASSERT_TRUE(client->waitForOpen());
    if (row.admitted) {
        EXPECT_EQ(webSocketServer().connections().size(), 1);
        post(m_bob, m_sharedRoom, QStringLiteral("Hi"));
        EXPECT_TRUE(client->waitForMessages(1));
        return;
    }
    ASSERT_TRUE(client->waitForClosed());
    // 1008 is the WebSocket code for a violated policy. The reason is the same for all refused
    // rows, so it does not tell which condition failed.
    EXPECT_EQ(client->closeCode(), 1008);
    EXPECT_EQ(client->closeReason(), QStringLiteral("Authentication failed"));
    EXPECT_TRUE(webSocketServer().connections().isEmpty());
}

// Some rows mark a boundary together. In EndedThenLive an ended id is passed over and the next
// cookie is tried, while in FirstNotHexadecimal a malformed one ends the search. The cookie's name
// depends on case, but the scheme of the origin does not. An origin has to match in scheme, host
// and port, so http, wss, another host or port 1 are refused, whereas a request without any origin
// is admitted.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventStreamAdmissionTest,
    testing::Values(
        AdmissionCase{"LiveSession", "TorvexUserSessionId={live}", "", "", false, true},
        AdmissionCase{"AmongOtherCookies", "a=b; TorvexUserSessionId={live}; c=d", "", "", false, true},
        AdmissionCase{"EndedThenLive", "TorvexUserSessionId={ended}; TorvexUserSessionId={live}", "", "", false,
                      true},
        AdmissionCase{"PageOfThisServer", "TorvexUserSessionId={live}", "", "https://127.0.0.1:{port}", false, true},
        AdmissionCase{"NoCookie", "", "", "", false, false},
        AdmissionCase{"OtherCookieName", "torvexUserSessionId={live}", "", "", false, false},
        AdmissionCase{"EndedSession", "TorvexUserSessionId={ended}", "", "", false, false},
        AdmissionCase{"AccessToken", "", "Bearer {token}", "", false, false},
        AdmissionCase{"SessionAsBearer", "", "Bearer {live}", "", false, false},
        AdmissionCase{"FirstNotHexadecimal", "TorvexUserSessionId=zz; TorvexUserSessionId={live}", "", "", false,
                      false},
        AdmissionCase{"SuspendedUser", "TorvexUserSessionId={live}", "", "", true, false},
        AdmissionCase{"ForeignOrigin", "TorvexUserSessionId={live}", "", "https://evil.example:{port}", false, false},
        AdmissionCase{"OtherPort", "TorvexUserSessionId={live}", "", "https://127.0.0.1:1", false, false},
        AdmissionCase{"PlainPageOfThisHostAndPort", "TorvexUserSessionId={live}", "", "http://127.0.0.1:{port}", false,
                      false},
        AdmissionCase{"SocketSchemeOrigin", "TorvexUserSessionId={live}", "", "wss://127.0.0.1:{port}", false, false},
        AdmissionCase{"SchemeInCapitals", "TorvexUserSessionId={live}", "", "HTTPS://127.0.0.1:{port}", false, true},
        AdmissionCase{"NullOrigin", "TorvexUserSessionId={live}", "", "null", false, false}),
    [](const testing::TestParamInfo<AdmissionCase> &info) { return std::string(info.param.name); });

// "secretzz" has eight characters and is not hexadecimal. The log must give the length, which
// helps to find a cut-off cookie, without repeating the value.
TEST_F(EventStreamTest, ANotHexadecimalCookieIsLoggedByItsLengthOnly)
{
    ASSERT_TRUE(m_fixture.isValid());
    LogCapture log;
    const auto client = connectClient({{QStringLiteral("Cookie"), QStringLiteral("TorvexUserSessionId=secretzz")}});
    ASSERT_TRUE(client->waitForOpen());
    ASSERT_TRUE(client->waitForClosed());
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Cannot parse userSessionIdHex: 8 characters")));
    EXPECT_FALSE(log.texts().join(u'\n').contains(QStringLiteral("secretzz")));
}

TEST_F(EventStreamTest, EveryConnectionOfTheUserReceivesOnlyItsRoomsMessages)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto first = connectAlice();
    const auto second = connectAlice();
    // Posted ahead of the message for Alice, so if it were sent to her by mistake it would be the
    // first one she receives.
    post(m_bob, m_bobsRoom, QStringLiteral("not for Alice"));
    post(m_bob, m_sharedRoom, QStringLiteral("for Alice"));
    for (auto *client : {first.get(), second.get()}) {
        ASSERT_TRUE(client->waitForMessages(1));
        EXPECT_EQ(textsOf(client->messages().first()), QStringList{QStringLiteral("for Alice")});
    }
}

TEST_F(EventStreamTest, ABatchIsOneEventOfTheUsersMessagesInAscendingOrder)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto client = connectAlice();
    const auto message = [&](qint64 id, qint64 roomId, const char *text) {
        return TextMessage(id, m_bob, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                           QString::fromLatin1(text), TextMessageProperties(), 0, 0);
    };
    // Emits the event directly, because this lets the test choose ids and their order. From 903,
    // 901 and 902 Alice must get "a" (901) and then "c" (903); 902 is in Bob's own room and drops
    // out.
    emit m_fixture.engine().engineEvent(TextMessagesCreatedEngineEvent(
        TextMessageSet(QList<TextMessage>{message(903, m_sharedRoom, "c"), message(901, m_sharedRoom, "a"),
                                          message(902, m_bobsRoom, "b")}),
        false));
    // Marks the end of the batch: if the batch had been split into two events, the second event
    // would be "c" and not "after".
    post(m_bob, m_sharedRoom, QStringLiteral("after"));
    ASSERT_TRUE(client->waitForMessages(2));
    EXPECT_EQ(textsOf(client->messages().at(0)), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(textsOf(client->messages().at(1)), QStringList{QStringLiteral("after")});
}

// An edit, a deletion and an update of a user come between two new messages. The second event the
// client gets must be the second message, so the changes in between sent nothing.
TEST_F(EventStreamTest, OtherEngineEventsSendNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto client = connectAlice();
    const qint64 messageId = post(m_bob, m_sharedRoom, QStringLiteral("first"));
    ASSERT_TRUE(client->waitForMessages(1));
    TextMessageEngine *const textMessages = m_fixture.engine().textMessageEngine();
    TextMessage edited = textMessages->findTextMessageByTextMessageId(messageId);
    edited.setText(QStringLiteral("edited"));
    textMessages->updateTextMessage(edited);
    textMessages->deleteTextMessage(messageId);
    // Bob is active already, so this causes an update of the user without a reason to close a
    // stream.
    m_fixture.setUserStatus(m_bob, UserStatus::Active);
    post(m_bob, m_sharedRoom, QStringLiteral("second"));
    ASSERT_TRUE(client->waitForMessages(2));
    EXPECT_EQ(textsOf(client->messages().at(1)), QStringList{QStringLiteral("second")});
}

TEST_F(EventStreamTest, TheEndOfTheSessionClosesItsStream)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray sessionId = m_fixture.createSession(m_alice)->userSessionId();
    const auto client = connectClient({{QStringLiteral("Cookie"), QStringLiteral("TorvexUserSessionId=")
                                                                      + QString::fromLatin1(sessionId.toHex())}});
    // Another session of the same user. It has to stay connected, because a stream depends on its
    // own session and not on the user's other ones.
    const auto other = connectAlice();
    ASSERT_TRUE(client->waitForOpen());
    // As logout and expiry end it.
    m_fixture.server().userSessionPool()->userSessionById(sessionId)->deleteLater();
    ASSERT_TRUE(client->waitForClosed());
    // Retries, since the client may see the close before the server has taken the connection out
    // of its set.
    QTRY_COMPARE(webSocketServer().connections().size(), 1);
    post(m_bob, m_sharedRoom, QStringLiteral("Hi"));
    EXPECT_TRUE(other->waitForMessages(1));
}

// Takes the whole way over HTTP: a login gives the session, the stream opens with its cookie, and
// a logout request with the same cookie ends both.
TEST_F(EventStreamTest, LogoutThroughTheWebApiClosesTheSessionsStream)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray sessionId = m_fixture.login(QStringLiteral("alice"), WebApiFixture::password());
    ASSERT_FALSE(sessionId.isEmpty());
    const QString cookie = QStringLiteral("TorvexUserSessionId=") + QString::fromLatin1(sessionId.toHex());
    const auto client = connectClient({{QStringLiteral("Cookie"), cookie}});
    ASSERT_TRUE(client->waitForOpen());
    const CurlReply reply =
        m_fixture.curl(QStringLiteral("/api/v1/logout"), {QStringLiteral("-X"), QStringLiteral("POST"),
                                                          QStringLiteral("-H"), QStringLiteral("Cookie: ") + cookie});
    EXPECT_EQ(reply.status, 200);
    ASSERT_TRUE(client->waitForClosed());
    QTRY_VERIFY(webSocketServer().connections().isEmpty());
}

// Suspension works by user where a logout works by session: Alice's stream closes with the policy
// code although her session was never logged out, and Bob's goes on receiving.
TEST_F(EventStreamTest, SuspendingTheUserClosesOnlyTheUsersStreams)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto alice = connectAlice();
    const auto bob = connectClient({{QStringLiteral("Cookie"), cookieOf(m_fixture.createSession(m_bob))}});
    ASSERT_TRUE(bob->waitForOpen());
    m_fixture.setUserStatus(m_alice, UserStatus::Suspended);
    ASSERT_TRUE(alice->waitForClosed());
    EXPECT_EQ(alice->closeCode(), 1008);
    QTRY_COMPARE(webSocketServer().connections().size(), 1);
    post(m_bob, m_sharedRoom, QStringLiteral("Hi"));
    EXPECT_TRUE(bob->waitForMessages(1));
}

TEST_F(EventStreamTest, AClosedClientLeavesTheSetAndIsDeleted)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto client = connectAlice();
    ASSERT_EQ(webSocketServer().connections().size(), 1);
    WebSocketConnection *const connection = *webSocketServer().connections().begin();
    // Both spies are attached while the objects exist; after the close the pointers may dangle and
    // must not be used again.
    QSignalSpy connectionGone(connection, &QObject::destroyed);
    QSignalSpy socketGone(connection->socket(), &QObject::destroyed);
    client->close();
    ASSERT_TRUE(connectionGone.wait(60000));
    // By the time the connection is gone its socket must be gone too, otherwise sockets would pile
    // up with the clients that leave.
    EXPECT_EQ(socketGone.size(), 1);
    EXPECT_TRUE(webSocketServer().connections().isEmpty());
    EXPECT_TRUE(client->waitForClosed());
}

TEST(JsonEventTypeTest, NamesItsValueAndLogsAnUnknownOne)
{
    EXPECT_EQ(JsonEventType(JsonEventType::TextMessagesCreated).name(), QStringLiteral("TextMessagesCreated"));
    LogCapture log;
    // A value outside the enumeration is named by its number, so the caller still gets a usable
    // text, and the critical line makes the unexpected value visible.
    EXPECT_EQ(JsonEventType(qint32(7)).name(), QStringLiteral("7"));
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Unexpected JsonEventType value: 7")));
}

// A handshake as a browser sends it, with Alice's cookie.
QByteArray handshakeHead(const QString &cookie, const QByteArray &extraLines)
{
    // The caller's lines must each end with a line break of their own, because the one added here
    // closes the head. No Origin is sent, which the server admits.
    return "GET /api/v1/events HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Cookie: " + cookie.toLatin1() + "\r\n" + extraLines + "\r\n";
}

// What a valid handshake needs beyond the lines of handshakeHead. The faulty handshakes leave out
// the key or change the version.
const QByteArray kKeyAndVersion = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";

// A client's frame: masked unless told otherwise.
QByteArray frame(quint8 opcode, const QByteArray &payload, bool masked = true)
{
    QByteArray bytes;
    // 0x80 marks the frame as the last of its message, so a text frame (0x1) starts with 0x81.
    bytes.append(char(0x80 | opcode));
    const char maskBit = masked ? char(0x80) : char(0);
    // Lengths up to 125 fit into the second byte beside the mask bit. Above that the byte holds
    // 126 and two bytes follow, high byte first: 5000 is 0x1388 and is sent as 0x13, 0x88. This
    // form ends at 65535 bytes, so longer payloads cannot be built here.
    if (payload.size() < 126) {
        bytes.append(char(maskBit | char(payload.size())));
    } else {
        bytes.append(char(maskBit | 126));
        bytes.append(char(payload.size() >> 8));
        bytes.append(char(payload.size() & 0xff));
    }
    if (!masked)
        return bytes + payload;
    const QByteArray mask = "\x01\x02\x03\x04";
    bytes += mask;
    // Each payload byte is combined with one of the four mask bytes in turn. The text "x" (0x78)
    // becomes 0x79, and the whole frame is 81 81 01 02 03 04 79.
    for (qsizetype index = 0; index < payload.size(); ++index)
        bytes.append(char(payload.at(index) ^ mask.at(index % 4)));
    return bytes;
}

struct BadFramesCase
{
    const char *name;
    // Raw bytes, and not text, since the rows need frames that a proper WebSocket client would not
    // produce.
    QByteArray frames;
    // 0: the frames are taken and ignored like any message of a client.
    int closeCode;
};

class EventStreamBadFramesTest : public EventStreamTest, public testing::WithParamInterface<BadFramesCase>
{
};

// A bystander with another session of the same user is connected all the time and must still
// receive a message afterwards. For rows with a close code the server's count falls back to 1; for
// the others both stay, and the peer gets the message too.
TEST_P(EventStreamBadFramesTest, TouchOnlyThatConnection)
{
    ASSERT_TRUE(m_fixture.isValid());
    const BadFramesCase &row = GetParam();
    const auto bystander = connectAlice();
    WebSocketTestClient peer(m_fixture.port(),
                             {{QStringLiteral("Cookie"), cookieOf(m_fixture.createSession(m_alice))}}, {row.frames});
    ASSERT_TRUE(peer.waitForOpen());
    if (row.closeCode) {
        ASSERT_TRUE(peer.waitForClosed());
        EXPECT_EQ(peer.closeCode(), row.closeCode);
        QTRY_COMPARE(webSocketServer().connections().size(), 1);
    }
    if (!row.closeCode) {
        QTRY_COMPARE(webSocketServer().connections().size(), 2);
    }
    post(m_bob, m_sharedRoom, QStringLiteral("still here"));
    EXPECT_TRUE(bystander->waitForMessages(1));
    if (!row.closeCode) {
        EXPECT_TRUE(peer.waitForMessages(1));
    }
}

// The limit holds for a single frame and for a message in pieces: 5000 bytes at once and two
// pieces of 3000, together 6000, both end with 1009, too big. Replacing the first byte 0x81 by
// 0x01 clears the mark of a last frame, and opcode 0x0 then continues the message. Opcode 0x3 is
// reserved and ends with 1002, a protocol error.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventStreamBadFramesTest,
    testing::Values(BadFramesCase{"FrameAboveTheLimit", frame(0x1, QByteArray(5000, 'a')), 1009},
                    BadFramesCase{"MessageAboveTheLimitInPieces",
                                  QByteArray(frame(0x1, QByteArray(3000, 'a'))).replace(0, 1, "\x01")
                                      + frame(0x0, QByteArray(3000, 'a')),
                                  1009},
                    BadFramesCase{"UnknownOpcode", frame(0x3, "x"), 1002},
                    // The WebSocket library takes an unmasked frame of a client as it takes a masked one.
                    BadFramesCase{"Unmasked", frame(0x1, "x", false), 0},
                    BadFramesCase{"Binary", frame(0x2, "x"), 0}),
    [](const testing::TestParamInfo<BadFramesCase> &info) { return std::string(info.param.name); });

struct BadHeadCase
{
    const char *name;
    // Whole header lines, each with its line break, as handshakeHead requires.
    QByteArray lines;
};

class EventStreamBadHeadTest : public EventStreamTest, public testing::WithParamInterface<BadHeadCase>
{
};

// Writes the head by hand over TLS, because a WebSocket client would supply a correct one. The
// cookie is valid, so the refusal must come from the handshake lines. Status 101 is the one that
// would switch to the WebSocket protocol.
TEST_P(EventStreamBadHeadTest, IsRefusedWithoutUpgradeAndClosed)
{
    ASSERT_TRUE(m_fixture.isValid());
    TlsRecordClient peer(m_fixture.port(), TlsRecordClient::Transport::Tls);
    peer.start({handshakeHead(cookieOf(m_fixture.createSession(m_alice)), GetParam().lines)});
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_FALSE(peer.received().startsWith("HTTP/1.1 101")) << peer.received().toStdString();
    EXPECT_TRUE(webSocketServer().connections().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventStreamBadHeadTest,
    testing::Values(BadHeadCase{"NoKey", "Sec-WebSocket-Version: 13\r\n"},
                    BadHeadCase{"Version8", "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 8\r\n"}),
    [](const testing::TestParamInfo<BadHeadCase> &info) { return std::string(info.param.name); });

// A client that does not read makes the server's unsent data grow. The server has to drop such a
// connection at the cap and not keep the data in memory without end.
TEST_F(EventStreamTest, AClientThatStopsReadingIsClosedAtTheSendCap)
{
    ASSERT_TRUE(m_fixture.isValid());
    // A low cap keeps the test short: one message of 100000 characters is already larger than
    // 65536 bytes.
    webSocketServer().setSendCap(65536);
    TlsRecordClient peer(m_fixture.port(), TlsRecordClient::Transport::Tls);
    peer.start({handshakeHead(cookieOf(m_fixture.createSession(m_alice)), kKeyAndVersion)},
               TlsRecordClient::Options{.reads = false});
    QTRY_COMPARE(webSocketServer().connections().size(), 1);
    const TextMessage big(1, m_bob, m_sharedRoom, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                          QString(100000, u'x'), TextMessageProperties(), 0, 0);
    // The first messages can disappear into the network buffers of the system, so several rounds
    // may be needed. The bound of 1000 rounds, about 100 MB of text, makes the test fail and not
    // hang if the connection is never closed.
    for (int round = 0; round < 1000 && !webSocketServer().connections().isEmpty(); ++round) {
        emit m_fixture.engine().engineEvent(TextMessagesCreatedEngineEvent(TextMessageSet(big), true));
        // Gives the server a chance to write and to remove the connection; without it the loop's
        // condition could not change through queued work.
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(webSocketServer().connections().isEmpty());
    peer.stop();
}

} // namespace
