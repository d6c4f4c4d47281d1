/*
 * Runs a real message processor on a test server and gives tests the client's side of the
 * conversation. A client comes from connect, initConnection binds it to a session, and connectAs
 * does both after creating the session. The reading helpers are all built on nextMessage, which
 * takes one frame. Pings serve as markers: the stream keeps its order, so whatever a client reads
 * before a ping's answer was sent before that answer.
 */
#include "RequestProcessingFixture.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "SqliteCli.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "messages/connection/HandshakeRequest.h"
#include "messages/connection/InitConnectionRequest.h"
#include "messages/connection/InitConnectionResponse.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/PingResponse.h"
#include "misc/RandomValues.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sets/UserToRoomRelationSet.h"
#include "users/User.h"

#include <algorithm>
#include <optional>

using client_server_protocol::HandshakeRequest;
using client_server_protocol::InitConnectionRequest;
using client_server_protocol::InitConnectionResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;

namespace {

TorvexServerFixture::Options withoutEcho(TorvexServerFixture::Options options)
{
    // Overrides the caller's choice: with the echo on, the processor's answers would not be the
    // only ones a client reads.
    options.echoNetworkMessages = false;
    // No test reaches a push service: the pushes are recorded.
    options.recordPushNotifications = true;
    return options;
}

} // namespace

RequestProcessingFixture::RequestProcessingFixture()
    : RequestProcessingFixture(TorvexServerFixture::Options())
{
}

RequestProcessingFixture::RequestProcessingFixture(const TorvexServerFixture::Options &options)
    : m_serverFixture(withoutEcho(options))
{
    // Leaves m_processor null, which isValid reports. A test must check isValid before it uses
    // processor(), which dereferences the pointer.
    if (!m_serverFixture.isValid())
        return;
    m_processor = std::make_unique<NetworkMessageProcessor>(&server(), nullptr);
    QObject::connect(&server(), &TorvexServer::networkMessage, m_processor.get(),
                     &NetworkMessageProcessor::onNetworkMessage);
}

RequestProcessingFixture::~RequestProcessingFixture()
{
    // The processor holds a pointer to the server and is connected to its signal, so it goes
    // before the server stops.
    m_processor.reset();
    m_serverFixture.stop();
}

bool RequestProcessingFixture::isValid() const
{
    return m_serverFixture.isValid() && m_processor;
}

UserSessionPool &RequestProcessingFixture::userSessionPool()
{
    return *server().userSessionPool();
}

QStringList RequestProcessingFixture::recordedPushNotifications() const
{
    return m_serverFixture.recordedPushNotifications()->records();
}

void RequestProcessingFixture::setIntercomPermissionsFunction(
    const UserSessionPool::IntercomPermissionsFunction &function)
{
    userSessionPool().setIntercomPermissionsFunction(function);
}

qint64 RequestProcessingFixture::addUser(const QString &userName, bool isAdmin)
{
    UserEngine *const userEngine = engine().userEngine();
    const qint64 userId = userEngine->nextUserId();
    // No password can match a hash that is no verifier.
    userEngine->createUser(User(userId, userName, QStringLiteral("-"), UserStatus::Active, isAdmin, UserProperties(),
                                0, 0));
    return userId;
}

qint64 RequestProcessingFixture::addRoom(const QList<qint64> &memberUserIds)
{
    RoomEngine *const roomEngine = engine().roomEngine();
    const qint64 roomId = roomEngine->nextRoomId();
    QList<UserToRoomRelation> relations;
    for (const qint64 userId : memberUserIds)
        relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    // The room and its memberships are handed over in one call. The name is derived from the id,
    // so room 10 becomes "room10" and names differ between rooms.
    roomEngine->createRoom(Room(roomId, RoomType::Public, QStringLiteral("room%1").arg(roomId), RoomProperties(), 0, 0),
                           UserToRoomRelationSet(relations));
    return roomId;
}

ProcessingClient RequestProcessingFixture::connect()
{
    ProcessingClient client;
    // The peer knows only its own end of the socket; the pool's signal supplies the server's end.
    // The watch stays on until the handshake has been answered.
    const QMetaObject::Connection watch =
        QObject::connect(server().tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                         [&client](TcpConnection *created) { client.connection = created; });
    client.peer = m_serverFixture.connectClient();
    if (client.peer)
        request(*client.peer, HandshakeRequest(m_nextRequestId++, ProtocolVersion, HostPort(), QList<qint16>()));
    // The lambda refers to the local client, so it must be disconnected before the return;
    // otherwise the next connection would write through a dangling reference.
    QObject::disconnect(watch);
    return client;
}

ProcessingClient RequestProcessingFixture::connectAs(qint64 userId, ClientType clientType)
{
    // The session is put into the pool first, because InitConnection only names a session id that
    // the server has to find there.
    UserSession *const session =
        userSessionPool().createUserSession(userId, randomBytes(32), clientType, QString(), QString(), {}, true);
    ProcessingClient client = connect();
    // On failure the client is returned without a session, and perhaps without a peer, so callers
    // should check before using it.
    if (client.peer && initConnection(client, session->userSessionId()) == InitConnectionResponse::Success) {
        receivesNothingElse(*client.peer);
        client.session = session;
    }
    return client;
}

int RequestProcessingFixture::initConnection(ProcessingClient &client, const QByteArray &userSessionId)
{
    // The peer must not be null here. Messages that arrive ahead of the answer are dropped by
    // skipUntil.
    client.peer->sendFrame(InitConnectionRequest(m_nextRequestId++, userSessionId).toByteArray(false));
    const std::unique_ptr<NetworkMessage> answer =
        skipUntil(*client.peer, NetworkMessageType::InitConnectionResponse);
    if (!answer)
        return -1;
    const auto status = static_cast<const InitConnectionResponse &>(*answer).status();
    if (status == InitConnectionResponse::Success)
        client.session = userSessionPool().userSessionById(userSessionId);
    return status;
}

std::unique_ptr<NetworkMessage> RequestProcessingFixture::request(TlsFrameClient &peer, const NetworkMessage &message)
{
    peer.sendFrame(message.toByteArray(false));
    return nextMessage(peer);
}

std::unique_ptr<NetworkMessage> RequestProcessingFixture::answerTo(
    TlsFrameClient &peer, const NetworkMessage &message,
    const std::function<void(const NetworkMessage &)> &eventReceiver)
{
    peer.sendFrame(message.toByteArray(false));
    return nextResponse(peer, eventReceiver);
}

std::unique_ptr<NetworkMessage> RequestProcessingFixture::nextResponse(
    TlsFrameClient &peer, const std::function<void(const NetworkMessage &)> &eventReceiver)
{
    while (std::unique_ptr<NetworkMessage> received = nextMessage(peer)) {
        // A server error ends the wait as a response does, since a refused request may be answered
        // by that event alone. Without this the loop would read on until no message came.
        if (received->isResponse() || received->type() == NetworkMessageType::ServerErrorEvent)
            return received;
        if (eventReceiver)
            eventReceiver(*received);
    }
    return nullptr;
}

bool RequestProcessingFixture::answersPingFirst(TlsFrameClient &peer)
{
    // The same number serves as request id and first ping value. Comparing the id tells this
    // ping's answer from that of an earlier ping.
    const qint32 requestId = m_nextRequestId++;
    const std::unique_ptr<NetworkMessage> answer = answerTo(peer, PingRequest(requestId, requestId, 0));
    return answer && answer->type() == NetworkMessageType::PingResponse
           && static_cast<const PingResponse &>(*answer).requestId() == requestId;
}

bool RequestProcessingFixture::tickQuietly(TlsFrameClient &peer, qint64 millis)
{
    // Well below the connection's 31.5 s ping time-out.
    constexpr qint64 StepMillis = 20000;
    bool isQuiet = true;
    // For 50000 ms the steps are 20000, 20000 and 10000: left runs 50000, 30000, 10000 and then
    // -10000, which ends the loop. Zero or a negative time does nothing and returns true.
    for (qint64 left = millis; left > 0; left -= StepMillis) {
        m_clock.tickAt(m_clock.offset() + std::min(left, StepMillis));
        // The ping stands before isQuiet so that it is sent after every step, even once a step has
        // failed; swapped, the short circuit would skip it and let the connection fall silent.
        isQuiet = answersPingFirst(peer) && isQuiet;
    }
    return isQuiet;
}

std::unique_ptr<NetworkMessage> RequestProcessingFixture::nextMessage(TlsFrameClient &peer)
{
    const std::optional<QByteArray> bytes = peer.nextFrame();
    if (!bytes)
        return nullptr;
    return std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(*bytes));
}

bool RequestProcessingFixture::receivesNothingElse(TlsFrameClient &peer)
{
    const qint32 requestId = m_nextRequestId++;
    peer.sendFrame(PingRequest(requestId, requestId, 0).toByteArray(false));
    // Unlike answersPingFirst, this counts events too. It reads on to the ping's answer even after
    // finding something else, which is what lets drain use it to empty the stream.
    bool isFirst = true;
    while (const std::unique_ptr<NetworkMessage> message = nextMessage(peer)) {
        if (message->type() == NetworkMessageType::PingResponse
            && static_cast<const PingResponse &>(*message).requestId() == requestId) {
            return isFirst;
        }
        isFirst = false;
    }
    // Reached when the messages stop before the ping's answer has come, so a silent connection
    // does not pass for a quiet one.
    return false;
}

QString RequestProcessingFixture::snapshot() const
{
    // Finishing the turn commits pending writes; SqliteCli reads the database file and would
    // otherwise miss them.
    TemporaryEngine::finishTurn();
    return SqliteCli(m_serverFixture.databaseFilePath()).allRowsButIdCounter();
}

std::unique_ptr<NetworkMessage> RequestProcessingFixture::skipUntil(TlsFrameClient &peer, NetworkMessageType type)
{
    while (std::unique_ptr<NetworkMessage> message = nextMessage(peer)) {
        if (message->type() == type)
            return message;
    }
    return nullptr;
}
