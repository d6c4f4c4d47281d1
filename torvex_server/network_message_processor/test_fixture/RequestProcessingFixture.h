#pragma once

#include "NetworkMessageProcessor.h"
#include "ServerTestClock.h"
#include "TorvexServerFixture.h"
#include "core/NetworkMessage.h"
#include "enums/ClientType.h"
#include "sessions/UserSessionPool.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TcpConnection;
class UserSession;

// One client of the fixture: the python3 TLS peer and, on the server's side, its connection and the session it
// is bound to (null for a client that has not logged in).
struct ProcessingClient
{
    std::unique_ptr<TlsFrameClient> peer;
    TcpConnection *connection = nullptr;
    UserSession *session = nullptr;
};

// Request processing on the server object as the application wires it: the real processor on the server's
// messages (no echo), over the real engine in a temporary storage directory, with clients on loopback that
// log in the way the protocol lets them. The server's clocks and timers are the test clock's: nothing that
// waits for time happens unless the test moves the clock.
class RequestProcessingFixture
{
public:
    static constexpr qint32 ProtocolVersion = 21;

    RequestProcessingFixture();
    // The server made with these options; its messages always go to the processor, never to the echo.
    explicit RequestProcessingFixture(const TorvexServerFixture::Options &options);
    ~RequestProcessingFixture();
    RequestProcessingFixture(const RequestProcessingFixture &) = delete;
    RequestProcessingFixture &operator=(const RequestProcessingFixture &) = delete;

    bool isValid() const;
    ServerTestClock &clock() { return m_clock; }
    TorvexServerFixture &serverFixture() { return m_serverFixture; }
    TorvexServer &server() { return m_serverFixture.server(); }
    Engine &engine() { return m_serverFixture.engine(); }
    NetworkMessageProcessor &processor() { return *m_processor; }
    UserSessionPool &userSessionPool();
    // Every push the server handed over, in order.
    QStringList recordedPushNotifications() const;

    // What the application installs once request processing decides the intercom rooms.
    void setIntercomPermissionsFunction(const UserSessionPool::IntercomPermissionsFunction &function);

    // An active user stored through the engine; its id.
    qint64 addUser(const QString &userName, bool isAdmin = false);
    // A public room of these members stored through the engine; its id.
    qint64 addRoom(const QList<qint64> &memberUserIds);

    // A client whose version-21 handshake has been answered, as every client that receives events needs; its
    // connection is bound to no session.
    ProcessingClient connect();
    // A new session of the user in the pool, and a client bound to it by InitConnection. The events its binding
    // causes have been received and dropped.
    ProcessingClient connectAs(qint64 userId, ClientType clientType = ClientType::Windows);
    // Binds the client's connection to the session by InitConnection; the status of the answer, or -1.
    int initConnection(ProcessingClient &client, const QByteArray &userSessionId);

    // Sends the message and waits for the next message the client receives; null when none comes.
    std::unique_ptr<client_server_protocol::NetworkMessage> request(
        TlsFrameClient &peer, const client_server_protocol::NetworkMessage &message);
    static std::unique_ptr<client_server_protocol::NetworkMessage> nextMessage(TlsFrameClient &peer);
    // The next response or server error the client receives, skipping events; null when none comes.
    static std::unique_ptr<client_server_protocol::NetworkMessage> nextResponse(
        TlsFrameClient &peer,
        const std::function<void(const client_server_protocol::NetworkMessage &)> &eventReceiver = {});
    // Whether the next response the client receives is the answer of a ping: no other response was on its way.
    bool answersPingFirst(TlsFrameClient &peer);
    // Moves the clock by millis and fires the timers due, in steps short enough that the client's connection never
    // falls silent for its ping time-out, with a ping after each; false when another response came between them.
    bool tickQuietly(TlsFrameClient &peer, qint64 millis);
    // Sends the message and waits for the next response or server error, handing every event before it to the
    // receiver (when given); null when none comes.
    std::unique_ptr<client_server_protocol::NetworkMessage> answerTo(
        TlsFrameClient &peer, const client_server_protocol::NetworkMessage &message,
        const std::function<void(const client_server_protocol::NetworkMessage &)> &eventReceiver = {});
    // Whether nothing but the answer of a ping reaches the client now: what the server sent it before has arrived.
    bool receivesNothingElse(TlsFrameClient &peer);
    // Drops whatever the server has sent the client so far.
    void drain(TlsFrameClient &peer) { receivesNothingElse(peer); }

    // Every row of the database but the id counter, after the turn's writes are committed.
    QString snapshot() const;

private:
    // The messages the client receives until one of the type comes; null when none comes.
    static std::unique_ptr<client_server_protocol::NetworkMessage> skipUntil(
        TlsFrameClient &peer, client_server_protocol::NetworkMessageType type);

    ServerTestClock m_clock;
    TorvexServerFixture m_serverFixture;
    std::unique_ptr<NetworkMessageProcessor> m_processor;
    qint32 m_nextRequestId = 1000;
};
