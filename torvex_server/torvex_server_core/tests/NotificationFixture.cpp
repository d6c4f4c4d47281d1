/*
 * Turns the traffic of several test devices into short strings that a test can compare.
 * connectClient() pairs each TLS client with the server-side connection taken for it, and
 * receivedUntilMarker() sends a ping response through that connection, then reads the client's
 * stream up to it. receivedByAll() does this for the clients in turn. Reading consumes the stream,
 * so a message is reported once, by the first read after it.
 */
#include "NotificationFixture.h"

#include "TcpConnection.h"
#include "TransportTestMessages.h"
#include "messages/connection/PingResponse.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionUtil.h"

#include <optional>

using namespace client_server_protocol;

namespace {

// No component under test sends a ping response of its own.
constexpr qint32 MarkerRequestId = 424242;

bool isMarker(const NetworkMessage &message)
{
    // The type is compared first, because the cast is valid only for a PingResponse.
    return message.type() == NetworkMessageType(NetworkMessageType::PingResponse) &&
           static_cast<const PingResponse &>(message).requestId() == MarkerRequestId;
}

} // namespace

NotificationFixture::NotificationFixture()
    : m_pool(std::make_unique<UserSessionPool>(&m_server.pool(), &m_engine, UserSessionTimeouts(), nullptr))
{
}

NotificationFixture::~NotificationFixture()
{
    // Devices go before the pool, and both before the server and engine whose addresses the pool
    // was given.
    m_clients.clear();
    m_pool.reset();
}

UserSession *NotificationFixture::login(const QString &, qint64 userId, ClientType clientType)
{
    return m_pool->createUserSession(userId, newUserSessionId(), clientType, {}, {}, {}, true);
}

NotificationFixture::Client &NotificationFixture::connectClient(const QString &name, UserSession *session,
                                                                bool handshake)
{
    auto client = std::make_unique<Client>();
    client->name = name;
    client->tls = std::make_unique<TlsFrameClient>(m_server.port());
    EXPECT_TRUE(client->tls->waitForReady());
    client->connection = m_server.takeConnection();
    EXPECT_NE(client->connection, nullptr);
    if (handshake) {
        // The handshake reply is consumed here, or the first receivedUntilMarker() would report
        // it.
        client->tls->sendFrame(transport_test_messages::handshakeRequest(false));
        EXPECT_TRUE(client->tls->nextFrame().has_value());
    }
    // Binding comes last, so any message it causes stays in the stream for the next read.
    if (session && client->connection)
        client->connection->setUserSessionId(session->userSessionId());
    m_clients.push_back(std::move(client));
    // The reference stays valid when more clients are added, because the vector holds pointers and
    // the Client itself does not move.
    return *m_clients.back();
}

NotificationFixture::Client &NotificationFixture::client(const QString &name)
{
    for (const auto &client : m_clients) {
        if (client->name == name)
            return *client;
    }
    ADD_FAILURE() << "no client " << name.toStdString();
    return *m_clients.front();
}

QStringList NotificationFixture::receivedUntilMarker(Client &client)
{
    QStringList texts;
    // A device the test has switched off hears nothing.
    if (!client.tls)
        return texts;
    const bool isDropped = client.connection.isNull();
    if (isDropped && client.tls->isClosed())
        return texts;
    // A dropped connection cannot carry a marker, so the loop below then runs to the end of the
    // stream.
    if (!isDropped)
        client.connection->sendToClient(PingResponse(MarkerRequestId, 1, 2));
    for (;;) {
        const std::optional<QByteArray> bytes = client.tls->nextFrame();
        // For a dropped client the end of the stream is expected. For a live one it means the
        // marker never came, and the extra text makes the test's comparison fail.
        if (!bytes) {
            texts.append(isDropped ? QStringLiteral("closed") : QStringLiteral("no marker"));
            return texts;
        }
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(*bytes));
        if (!message) {
            // An unreadable body is noted but does not stop the search for the marker.
            texts.append(QStringLiteral("unreadable"));
            continue;
        }
        if (isMarker(*message))
            return texts;
        client.receivedBytes.append(*bytes);
        const QString detail = describe(*message);
        // Type 16 with the detail "1=3" becomes "16:1=3", and type 146 without detail becomes
        // "146".
        texts.append(detail.isEmpty() ? QString::number(message->type().value())
                                      : QStringLiteral("%1:%2").arg(message->type().value()).arg(detail));
    }
}

std::string NotificationFixture::receivedByAll()
{
    QStringList parts;
    for (const auto &client : m_clients) {
        const QStringList texts = receivedUntilMarker(*client);
        if (!texts.isEmpty())
            parts.append(client->name + QLatin1Char('=') + texts.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral("; ")).toStdString();
}

QString NotificationFixture::describe(const NetworkMessage &) const
{
    return {};
}
