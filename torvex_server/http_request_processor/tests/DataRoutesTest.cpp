/*
 * Tests the data routes of the Web API against a running server: posting and paging messages,
 * rooms, users, status and health, and what a caller is told when a write is delayed or lost.
 * DataRoutesTest sets up two users, a room they share and a session; CommitHoldRoutesTest adds a
 * paused COMMIT, so that a test can look between a write and its storing; FailedStoreRoutesTest
 * then makes the write or its COMMIT fail. Requests go through curl unless a test has to watch the
 * connection itself.
 */
#include "Engine.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "WaitUntil.h"
#include "WebApiFixture.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sessions/UserSession.h"
#include "sets/UserToRoomRelationSet.h"
#include "users/User.h"

#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "TcpSendHold.h"
#include "TemporaryEngine.h"
#include "WebSocketTestClient.h"
#include "websockets/WebSocketConnection.h"
#include "websockets/WebSocketServer.h"
#include "server/TorvexServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSslSocket>
#include <QSqlQuery>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

using http_request_processor_impl::WebSocketConnection;

namespace {

// An answer without "messages", such as an error, gives an empty list, so callers that expect no
// texts need another check to tell the two apart. A message without "text" still counts, as an
// empty string.
QStringList textsOf(const QJsonObject &answer)
{
    QStringList texts;
    for (const QJsonValue &message : answer.value(QStringLiteral("messages")).toArray())
        texts.append(message.toObject().value(QStringLiteral("text")).toString());
    return texts;
}

// Alice and Bob share a public room; the callers authenticate by the cookie of a session or as its bearer.
class DataRoutesTest : public testing::Test
{
protected:
    // An ASSERT here could not stop the test body from running. With an invalid fixture the ids
    // stay -1 and the session is missing, which is why the tests assert isValid() before anything
    // else.
    DataRoutesTest()
    {
        if (!m_fixture.isValid())
            return;
        m_alice = m_fixture.addUser(QStringLiteral("alice"));
        m_bob = m_fixture.addUser(QStringLiteral("bob"));
        m_room = addRoom(QStringLiteral("shared"), {m_alice, m_bob});
        m_aliceSessionHex = QString::fromLatin1(m_fixture.createSession(m_alice)->userSessionId().toHex());
    }

    // The room id is taken first because each relation has to carry it; the room and its relations
    // are then created in one call.
    qint64 addRoom(const QString &name, const QList<qint64> &userIds)
    {
        RoomEngine *const rooms = m_fixture.engine().roomEngine();
        const qint64 roomId = rooms->nextRoomId();
        QList<UserToRoomRelation> relations;
        for (const qint64 userId : userIds)
            relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        rooms->createRoom(Room(roomId, RoomType::Public, name, RoomProperties(), 0, 0),
                          UserToRoomRelationSet(relations));
        return roomId;
    }

    // Goes straight to the engine and not through the Web API, with Bob as the author, so that
    // what Alice reads is not her own. The returned id serves as a cursor or as the parent of a
    // reply.
    qint64 post(qint64 roomId, const QString &text, qint64 parentId = 0)
    {
        return m_fixture.engine().textMessageEngine()->createNewTextMessage(
            m_bob, roomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain, text,
            TextMessageProperties());
    }

    // The arguments are handed on to curl; without them the request is a plain read.
    CurlReply asAlice(const QString &path, const QStringList &arguments = {})
    {
        return m_fixture.curlWithAuthorization(path, QStringLiteral("Bearer ") + m_aliceSessionHex, arguments);
    }

    QString messagesPath(qint64 roomId) const { return QStringLiteral("/api/v1/rooms/%1/messages").arg(roomId); }

    WebApiFixture m_fixture;
    qint64 m_alice = -1;
    qint64 m_bob = -1;
    qint64 m_room = -1;
    QString m_aliceSessionHex;
};

// The parameter picks the credentials: true sends the session as a cookie, false as a bearer.
class PostTextMessageTest : public DataRoutesTest, public testing::WithParamInterface<bool>
{
};

TEST_P(PostTextMessageTest, StoresThePlainTextOfTheCallerAndAnswersOnlyTheStatus)
{
    ASSERT_TRUE(m_fixture.isValid());
    const bool byCookie = GetParam();
    const QStringList body{QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("--data-binary"),
                           QStringLiteral("{\"content\": \"Hi\"}")};
    // Capturing begins before the request, so that whatever the server logs while storing the
    // message is seen.
    LogCapture log;
    const CurlReply reply = byCookie
        ? m_fixture.curl(messagesPath(m_room),
                         QStringList{QStringLiteral("-H"), QStringLiteral("Cookie: TorvexUserSessionId=") + m_aliceSessionHex}
                             + body)
        : asAlice(messagesPath(m_room), body);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json(), (QJsonObject{{QStringLiteral("httpStatusCode"), 200}}));
    // The message's properties are the defaults, not a record of missing values.
    EXPECT_FALSE(log.containsSubstring(QtCriticalMsg, "Unexpected value")) << log.texts(QtCriticalMsg).join('\n').toStdString();

    // The answer to the POST carries only its status, so what was stored is read back through the
    // messages route.
    const QJsonArray messages = asAlice(messagesPath(m_room)).json().value(QStringLiteral("messages")).toArray();
    // An ASSERT, because first() below needs a message to be there.
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject message = messages.first().toObject();
    EXPECT_EQ(message.value(QStringLiteral("text")).toString(), QStringLiteral("Hi"));
    // Cookie and bearer name the same session, so the author must be Alice either way.
    EXPECT_EQ(message.value(QStringLiteral("userId")).toInteger(), m_alice);
    EXPECT_EQ(message.value(QStringLiteral("markupType")).toString(), QStringLiteral("TextPlain"));
    EXPECT_EQ(message.value(QStringLiteral("messageType")).toString(), QStringLiteral("Regular"));
}

INSTANTIATE_TEST_SUITE_P(Callers, PostTextMessageTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Cookie" : "Bearer"; });

// JSON without a usable "content" is accepted and stored as an empty text, while a body that is
// not JSON and a room id that does not fit are answered with 400.
TEST_F(DataRoutesTest, PostTakesAnyJsonButRefusesOtherBodiesAndHugeRoomIds)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto postBody = [&](const QString &path, const QString &body) {
        return asAlice(path, {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("--data-binary"), body});
    };
    EXPECT_EQ(postBody(messagesPath(m_room), QStringLiteral("{}")).status, 200);
    EXPECT_EQ(postBody(messagesPath(m_room), QStringLiteral("{\"content\": 5}")).status, 200);
    // Both posts above left a message: one had no "content", the other had a number where a string
    // is read.
    EXPECT_EQ(textsOf(asAlice(messagesPath(m_room)).json()), (QStringList{QString(), QString()}));

    // The room id 99999999999999999999 is above 9223372036854775807, the largest qint64, so it
    // cannot be parsed. The last request shows that reading refuses it just as posting does.
    for (const CurlReply &reply :
         {postBody(messagesPath(m_room), QStringLiteral("Hi")),
          postBody(QStringLiteral("/api/v1/rooms/99999999999999999999/messages"), QStringLiteral("{}")),
          asAlice(QStringLiteral("/api/v1/rooms/99999999999999999999/messages"))}) {
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.json(), (QJsonObject{{QStringLiteral("httpStatusCode"), 400}}));
    }
}

struct PagingCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must differ from row to row.
    const char *name;
    // {N}: the id of message N.
    const char *query;
    // The expected texts in the order of the answer, joined by commas; an empty string stands for
    // no messages.
    const char *texts;
};

class PagingTest : public DataRoutesTest, public testing::WithParamInterface<PagingCase>
{
};

TEST_P(PagingTest, PagesByCursorLimitDirectionAndParent)
{
    ASSERT_TRUE(m_fixture.isValid());
    // The 0 in front is a filler, so that ids.at(3) is the id of message 3.
    QList<qint64> ids{0};
    for (int number = 1; number <= 7; ++number)
        ids.append(post(m_room, QString::number(number)));
    // Two replies to message 1. They are the newest messages of the room, yet the cases without
    // "parent" must not show them: NoQuery ends with 7.
    post(m_room, QStringLiteral("r1"), ids.at(1));
    post(m_room, QStringLiteral("r2"), ids.at(1));
    // The ids are known only once the messages exist, so a row writes "cursor={3}" and the loop
    // puts in the real id.
    QString query = QString::fromLatin1(GetParam().query);
    for (int number = 1; number <= 7; ++number)
        query.replace(QStringLiteral("{%1}").arg(number), QString::number(ids.at(number)));

    const CurlReply reply = asAlice(messagesPath(m_room) + (query.isEmpty() ? QString() : u'?' + query));
    ASSERT_EQ(reply.status, 200);
    const QJsonObject answer = reply.json();
    EXPECT_EQ(answer.value(QStringLiteral("roomId")).toInteger(), m_room);
    const QString expected = QString::fromLatin1(GetParam().texts);
    // Splitting an empty string would give one empty piece, which is not the empty list that an
    // answer without messages gives.
    EXPECT_EQ(textsOf(answer), expected.isEmpty() ? QStringList() : expected.split(u','));
    for (const QJsonValue &message : answer.value(QStringLiteral("messages")).toArray())
        EXPECT_EQ(message.toObject().value(QStringLiteral("attachments")).toArray(), QJsonArray());
}

// A page ascends whichever way it is read: back with limit 2 gives 6,7 and not 7,6. The cursor's
// own message is left out, so {3} gives 4,5 forward and 1,2 back. A cursor of "x" or -1 counts as
// none and a negative limit does not bound the page, but a limit of "x" or of 5000000000, which is
// more than 32 bits hold, gives no messages at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, PagingTest,
    testing::Values(PagingCase{"NoQuery", "", "1,2,3,4,5,6,7"},
                    PagingCase{"BackTwo", "direction=back&limit=2", "6,7"},
                    PagingCase{"BackwardTwo", "direction=backward&limit=2", "6,7"},
                    PagingCase{"CapitalBackwardPagesForward", "direction=Backward&limit=2", "1,2"},
                    PagingCase{"ForwardFromCursor", "cursor={3}&limit=2", "4,5"},
                    PagingCase{"BackFromCursor", "direction=back&cursor={3}", "1,2"},
                    PagingCase{"LimitBeyond32Bits", "limit=5000000000", ""},
                    PagingCase{"LimitNotANumber", "limit=x", ""},
                    PagingCase{"CursorNotANumber", "cursor=x", "1,2,3,4,5,6,7"},
                    PagingCase{"CursorMinusOne", "cursor=-1", "1,2,3,4,5,6,7"},
                    PagingCase{"NegativeLimit", "limit=-3", "1,2,3,4,5,6,7"},
                    PagingCase{"Discussion", "parent={1}", "r1,r2"}),
    [](const testing::TestParamInfo<PagingCase> &info) { return std::string(info.param.name); });

TEST_F(DataRoutesTest, HealthAnswersTheFourteenFiguresWithIntegersButTheCpuShares)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QString path = QStringLiteral("/api/v1/server-health");
    // The same caller asks twice: here she is refused, and after the update below she is answered.
    const CurlReply refused = asAlice(path);
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.json().value(QStringLiteral("errorText")).toString(),
              QStringLiteral("Cannot create RequestHandler for ServerHealthRequest"));
    UserEngine *const users = m_fixture.engine().userEngine();
    const User alice = users->findUserByUserId(m_alice);
    // Only the flag given as true is set anew; the other fields are carried over from the user
    // just read. The session stays the same, so the change has to take effect without a new login.
    users->updateUser(User(m_alice, alice.userName(), alice.passwordHash(), alice.status(), true, alice.properties(),
                           alice.createdUtcMillis(), alice.lastModifiedUtcMillis()));

    const CurlReply reply = asAlice(path);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    // python3's json tells integers from fractions as they are written.
    QProcess python;
    // The script prints two lines: the sorted names and types of the fields other than the CPU
    // shares, then whether the shares are numbers. The shares are checked apart because one may be
    // written as a whole number or as a fraction, so its type is not fixed.
    python.start(QStringLiteral(TORVEX_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys\n"
                                 "d = json.load(sys.stdin)\n"
                                 "cpu = {'totalCpuUsage', 'cpuUsageByCurrentProcess', 'cpuUsageByMainThread'}\n"
                                 "print(' '.join(sorted(k + ':' + type(v).__name__ for k, v in d.items() if k not in cpu)))\n"
                                 "print(all(isinstance(d[k], (int, float)) for k in cpu))\n")});
    python.write(reply.body);
    python.closeWriteChannel();
    // The spy is in place before the event loop turns again, so the end of a quick process is not
    // missed.
    QSignalSpy finished(&python, &QProcess::finished);
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(python.readAllStandardOutput(),
              "diskSpaceUsedByAttachments:int diskSpaceUsedByDatabase:int freeRam:int httpStatusCode:int "
              "maxProtocolVersion:int minProtocolVersion:int ramUsedByCurrentProcess:int serverVersion:str "
              "timestamp:int totalDiskSpace:int totalRam:int uptime:int\nTrue\n");
    // Twelve fields in the line above and three CPU shares make 15; without httpStatusCode they
    // are the fourteen figures.
    EXPECT_EQ(reply.json().size(), 15);
}

TEST_F(DataRoutesTest, RoomsAndUsersOfACallerWithoutRoomsAreEmpty)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 carol = m_fixture.addUser(QStringLiteral("carol"));
    const QString bearer =
        QStringLiteral("Bearer ") + QString::fromLatin1(m_fixture.createSession(carol)->userSessionId().toHex());
    const CurlReply rooms = m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/rooms"), bearer);
    EXPECT_EQ(rooms.status, 200);
    EXPECT_EQ(rooms.json().value(QStringLiteral("rooms")).toArray(), QJsonArray());
    const QJsonArray users =
        m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/users"), bearer).json().value(QStringLiteral("users")).toArray();
    // Whether Carol herself is listed is left open: an empty list passes too, but anybody else in
    // it fails.
    for (const QJsonValue &user : users)
        EXPECT_EQ(user.toObject().value(QStringLiteral("userId")).toInteger(), carol);
}

TEST_F(DataRoutesTest, RoomsAscendWithTheNamesTheCallerSeesAndLeaveDeletedOnesOut)
{
    ASSERT_TRUE(m_fixture.isValid());
    RoomEngine *const rooms = m_fixture.engine().roomEngine();
    // Alice's rooms are made in the order shared, gone, later and the private one with Bob; with
    // "gone" deleted, three are left.
    const qint64 gone = addRoom(QStringLiteral("gone"), {m_alice});
    const qint64 later = addRoom(QStringLiteral("later"), {m_alice});
    rooms->createPrivateRoom(m_alice, m_bob);
    rooms->deleteRoom(gone);

    const QJsonArray answer = asAlice(QStringLiteral("/api/v1/rooms")).json().value(QStringLiteral("rooms")).toArray();
    QList<qint64> ids;
    QStringList names;
    for (const QJsonValue &room : answer) {
        ids.append(room.toObject().value(QStringLiteral("roomId")).toInteger());
        names.append(room.toObject().value(QStringLiteral("displayName")).toString());
    }
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.mid(0, 2), (QList<qint64>{m_room, later}));
    // The id of the private room was not kept, so it is only checked to come after "later".
    EXPECT_GT(ids.at(2), later);
    // A private room shows each side the other's name: "bob" to Alice here, "alice" to Bob below.
    EXPECT_EQ(names, (QStringList{QStringLiteral("shared"), QStringLiteral("later"), QStringLiteral("bob")}));

    const QString bobBearer =
        QStringLiteral("Bearer ") + QString::fromLatin1(m_fixture.createSession(m_bob)->userSessionId().toHex());
    const QJsonArray bobs =
        m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/rooms"), bobBearer).json().value(QStringLiteral("rooms")).toArray();
    // Bob has only the shared room and the private one; "gone" and "later" were Alice's alone.
    ASSERT_EQ(bobs.size(), 2);
    EXPECT_EQ(bobs.at(1).toObject().value(QStringLiteral("displayName")).toString(), QStringLiteral("alice"));
}

TEST_F(DataRoutesTest, UsersAscendWithoutSecrets)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QJsonArray users = asAlice(QStringLiteral("/api/v1/users")).json().value(QStringLiteral("users")).toArray();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0).toObject().value(QStringLiteral("userId")).toInteger(), m_alice);
    EXPECT_EQ(users.at(1).toObject().value(QStringLiteral("userName")).toString(), QStringLiteral("bob"));
    // The whole list of keys is compared, in the sorted order that keys() gives, so a field added
    // to the answer, such as a password hash, fails here.
    EXPECT_EQ(users.at(1).toObject().keys(),
              (QStringList{QStringLiteral("createdUtc"), QStringLiteral("displayName"), QStringLiteral("isAdmin"),
                           QStringLiteral("lastModifiedUtc"), QStringLiteral("status"), QStringLiteral("userId"),
                           QStringLiteral("userName")}));
}

TEST_F(DataRoutesTest, StatusShowsTheSessionIdOnlyToItsBearer)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QString path = QStringLiteral("/api/v1/status");
    // A field that is absent reads as "missing", so that it cannot pass for the empty id that some
    // callers are meant to get. The check inside is an EXPECT, since an ASSERT cannot stand in a
    // lambda that returns a value.
    const auto sessionIdOf = [](const CurlReply &reply) {
        EXPECT_EQ(reply.status, 200);
        return reply.json().value(QStringLiteral("userSessionId")).toString(QStringLiteral("missing"));
    };
    EXPECT_EQ(asAlice(path).json().value(QStringLiteral("userId")).toInteger(), m_alice);
    EXPECT_EQ(sessionIdOf(asAlice(path)), m_aliceSessionHex);
    // The cookie, the access token and the password below all lead to Alice as well, but none of
    // them is a session id sent as a bearer, so the id comes back empty.
    EXPECT_EQ(sessionIdOf(m_fixture.curl(path, {QStringLiteral("-H"),
                                                QStringLiteral("Cookie: TorvexUserSessionId=") + m_aliceSessionHex})),
              QString());
    EXPECT_EQ(sessionIdOf(m_fixture.curlWithAuthorization(
                  path, QStringLiteral("Bearer ") + QString::fromLatin1(m_fixture.issueToken(m_alice).toHex()))),
              QString());
    EXPECT_EQ(sessionIdOf(m_fixture.curlWithAuthorization(
                  path, QStringLiteral("Basic ")
                            + QString::fromLatin1((QStringLiteral("alice:") + WebApiFixture::password()).toUtf8().toBase64()))),
              QString());
}

} // namespace

namespace {

// The COMMIT is paused, so that a test can look at what waits for it.
class CommitHoldRoutesTest : public DataRoutesTest
{
protected:
    CommitHoldRoutesTest()
    {
        if (!m_fixture.isValid())
            return;
        // The table exists for its foreign key: a row that names no existing user breaks it, which
        // FailedStoreRoutesTest uses to make a COMMIT fail.
        EXPECT_TRUE(storageQuery().exec(
            QStringLiteral("CREATE TABLE FK_PROBE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID))")));
        // The turn of the set-up is ended before the pause, so that its own writes are not held
        // back together with those of the test.
        TemporaryEngine::finishTurn();
        m_fixture.serverFixture().setCommitPaused(true);
    }

    // The fixture belongs to the base class and is destroyed after this body, so the COMMIT is
    // released while the server still exists. A test may already have released it.
    ~CommitHoldRoutesTest() override
    {
        if (m_fixture.isValid())
            m_fixture.serverFixture().setCommitPaused(false);
    }

    // The storage's own connection, as another part of the process would use it.
    QSqlQuery storageQuery()
    {
        // The false keeps Qt from opening the connection here; the query relies on the storage
        // having it open.
        return QSqlQuery(QSqlDatabase::database(m_fixture.serverFixture().databaseFilePath(), false));
    }

    // The text is put in without escaping, so it must not contain quotes or backslashes.
    QString postBody(const QString &text) const { return QStringLiteral("{\"content\": \"%1\"}").arg(text); }

    // Returns without waiting for the answer: with the COMMIT paused none would come, and the test
    // has to go on to release it. WebApiFixture::finishCurl collects the reply later.
    std::unique_ptr<QProcess> startPost(const QString &text)
    {
        return m_fixture.startCurl(messagesPath(m_room),
                                   {QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + m_aliceSessionHex,
                                    QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("--data-binary"),
                                    postBody(text)});
    }

    // Once a request has written, a few turns go by.
    bool waitForTheWrite()
    {
        // An open transaction shows that the request has written and that its COMMIT has not been
        // made yet.
        if (!waitUntil([&] { return m_fixture.engine().isTransactionOpen(); }, 60000))
            return false;
        // The turns give an answer sent too early the time to leave and to be read; without them,
        // finding nothing received would prove little.
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
        return true;
    }

    // Counted by a separate sqlite3 process, which sees only committed rows. The storage's own
    // connection would also count those of its open transaction.
    qint64 committedMessages()
    {
        return SqliteCli(m_fixture.serverFixture().databaseFilePath()).count(QStringLiteral("TEXT_MESSAGE"));
    }
};

TEST_F(CommitHoldRoutesTest, AnAnswerThatTellsOfAWriteLeavesOnlyOnceTheWriteIsCommitted)
{
    ASSERT_TRUE(m_fixture.isValid());
    // On the test's thread: once the event loop has turned, it has read whatever the server sent.
    QSslSocket client;
    // The test is about when bytes arrive, so the server's certificate is not checked.
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    QByteArray received;
    const QByteArray body = postBody(QStringLiteral("Hi")).toUtf8();
    // The request is written only once the TLS handshake is done. Its Content-Length is the size
    // of the UTF-8 bytes, not the number of characters.
    QObject::connect(&client, &QSslSocket::encrypted, [&] {
        client.write("POST " + messagesPath(m_room).toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "Authorization: Bearer " + m_aliceSessionHex.toLatin1() + "\r\nContent-Type: application/json\r\n"
                     "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    });
    QObject::connect(&client, &QIODevice::readyRead, [&] { received += client.readAll(); });
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_fixture.port());
    // Waiting turns the event loop, which serves the client's socket as well as the server.
    ASSERT_TRUE(waitForTheWrite());
    // The write is made and its COMMIT paused: the server holds its sends, the client has no byte,
    // not even of the head, and another process sees no row.
    EXPECT_TRUE(m_fixture.server().sendHold()->isHolding());
    EXPECT_EQ(received, QByteArray());
    EXPECT_EQ(committedMessages(), 0);

    m_fixture.serverFixture().setCommitPaused(false);
    // The awaited word stands in the body, so the status line checked next has arrived by then.
    ASSERT_TRUE(waitUntil([&] { return received.contains("httpStatusCode"); }, 60000));
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK\r\n")) << received.toStdString();
    EXPECT_EQ(committedMessages(), 1);
    client.abort();
}

TEST_F(CommitHoldRoutesTest, ARequestThatWritesNothingIsAnsweredInItsOwnTurn)
{
    ASSERT_TRUE(m_fixture.isValid());
    // The paused COMMIT would keep an answer that waited for it.
    const CurlReply reply = asAlice(messagesPath(m_room));
    EXPECT_EQ(reply.status, 200);
    // Reading opened no transaction, so there was nothing for the answer to wait for.
    EXPECT_FALSE(m_fixture.engine().isTransactionOpen());
}

// Another process on the database file, holding a lock until it ends.
class SqliteLockHolder
{
public:
    // The shell works through its input in order, so "held" is printed only after the statements
    // have been run. The output is gathered over several reads, as the word may arrive in parts.
    SqliteLockHolder(const QString &databaseFilePath, const QByteArray &statements)
    {
        m_cli.start(QStringLiteral("sqlite3"), {databaseFilePath});
        m_cli.write(statements + "\n.print held\n");
        QByteArray output;
        m_isHolding = waitUntil([&] {
            output += m_cli.readAllStandardOutput();
            return output.contains("held");
        }, 60000);
    }
    // The COMMIT ends the transaction and its lock. Waiting for the process means that the lock is
    // gone when the destructor returns; a shell that has not ended after a minute is killed.
    ~SqliteLockHolder()
    {
        m_cli.write("COMMIT;\n.quit\n");
        m_cli.closeWriteChannel();
        if (!m_cli.waitForFinished(60000))
            m_cli.kill();
    }

    bool isHolding() const { return m_isHolding; }

private:
    QProcess m_cli;
    bool m_isHolding = false;
};

// Where the store fails: DeferredForeignKey breaks a constraint that is checked at the COMMIT,
// SharedLockOverTheCommit has another process reading while the COMMIT runs, and
// WriteLockBeforeTheRequest has another process hold the write lock before the request can write.
enum class StoreFailure { DeferredForeignKey, SharedLockOverTheCommit, WriteLockBeforeTheRequest };

struct StoreFailureRow
{
    const char *name;
    StoreFailure failure;
};

class FailedStoreRoutesTest : public CommitHoldRoutesTest, public testing::WithParamInterface<StoreFailureRow>
{
protected:
    // The event streams end before the server goes, and what went is deleted before the program's end.
    ~FailedStoreRoutesTest() override
    {
        if (m_fixture.isValid()) {
            // A copy, because an aborted connection leaves the server's own set while the loop
            // runs.
            const QSet<WebSocketConnection *> open = m_fixture.webApi().webSocketServer()->connections();
            for (WebSocketConnection *const connection : open)
                connection->socket()->abort();
        }
        // Connections are deleted by deleteLater, which needs an event loop; none is sure to turn
        // again, so the pending deletions are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// However the change is lost, the outcome is the same: status 500 with the error text, a critical
// log entry, no row, no message to read and no event on the stream.
TEST_P(FailedStoreRoutesTest, APostWhoseChangeIsLostIsAnswered500AndNoEventTellsOfIt)
{
    ASSERT_TRUE(m_fixture.isValid());
    const StoreFailure failure = GetParam().failure;
    // The stream is open before the post, so an event about the lost message would reach it.
    const auto events = std::make_unique<WebSocketTestClient>(
            m_fixture.port(),
            WebSocketTestClient::Headers{{QStringLiteral("Cookie"), QStringLiteral("TorvexUserSessionId=") + m_aliceSessionHex}});
    ASSERT_TRUE(events->waitForOpen());
    const QString database = m_fixture.serverFixture().databaseFilePath();
    std::unique_ptr<SqliteLockHolder> lock;
    // Here the write itself has to fail, so the lock is taken before the post and the COMMIT is
    // not paused. In the other two cases the write goes through first and the obstacle is put
    // before the COMMIT.
    if (failure == StoreFailure::WriteLockBeforeTheRequest) {
        m_fixture.serverFixture().setCommitPaused(false);
        lock = std::make_unique<SqliteLockHolder>(database, "BEGIN IMMEDIATE;");
        ASSERT_TRUE(lock->isHolding());
    }
    LogCapture log;

    const std::unique_ptr<QProcess> curl = startPost(QStringLiteral("undone"));
    if (failure != StoreFailure::WriteLockBeforeTheRequest) {
        ASSERT_TRUE(waitForTheWrite());
        if (failure == StoreFailure::SharedLockOverTheCommit) {
            // The SELECT is what takes the shared lock: in SQLite a plain BEGIN locks nothing
            // until the first read.
            lock = std::make_unique<SqliteLockHolder>(database, "BEGIN; SELECT count(*) FROM USER;");
            ASSERT_TRUE(lock->isHolding());
        } else {
            QSqlQuery probe = storageQuery();
            ASSERT_TRUE(probe.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON")));
            ASSERT_TRUE(probe.exec(QStringLiteral("INSERT INTO FK_PROBE VALUES (99)")));
        }
        // Released only now that the obstacle is in place; earlier, the COMMIT could have
        // succeeded.
        m_fixture.serverFixture().setCommitPaused(false);
    }
    const CurlReply reply = WebApiFixture::finishCurl(*curl);
    // The lock is kept until the answer is in, so that it lasts through the failure, and is
    // dropped before the next post, which has to be stored.
    lock.reset();

    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.json().value(QStringLiteral("errorText")).toString(), QStringLiteral("The change could not be stored."));
    EXPECT_GE(log.count(QtCriticalMsg), 1);
    EXPECT_EQ(committedMessages(), 0);
    // The row count looks at the file, this at what the server answers: the message must be gone
    // from both.
    EXPECT_TRUE(textsOf(asAlice(messagesPath(m_room)).json()).isEmpty());
    // The stream carries the next stored message first: nothing told of the lost one.
    EXPECT_EQ(asAlice(messagesPath(m_room), {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("--data-binary"),
                                             postBody(QStringLiteral("stored"))})
                      .status,
              200);
    // One message is enough: events keep their order, so one about the lost post would have come
    // before this.
    ASSERT_TRUE(events->waitForMessages(1));
    EXPECT_TRUE(events->texts().first().contains(QStringLiteral("\"stored\""))) << events->texts().first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, FailedStoreRoutesTest,
                         testing::Values(StoreFailureRow{"deferred_foreign_key", StoreFailure::DeferredForeignKey},
                                         StoreFailureRow{"shared_lock_over_the_commit", StoreFailure::SharedLockOverTheCommit},
                                         StoreFailureRow{"write_lock_before_the_request",
                                                         StoreFailure::WriteLockBeforeTheRequest}),
                         rowName<StoreFailureRow>);

} // namespace
