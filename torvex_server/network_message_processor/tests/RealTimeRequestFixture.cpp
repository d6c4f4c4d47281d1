/*
 * Sets up several logged-in clients and collects, per client, the raw frames the server sends
 * them. A test sends a request with answerTo, which puts aside events that arrive before the
 * answer; received then returns these together with what came later. The helpers to and ofType
 * build and filter such Deliveries for comparison. SetUp must have connected the clients before
 * any of this.
 */
#include "RealTimeRequestFixture.h"

#include "RequestHandler.h"
#include "core/Response.h"
#include "impl/RequestHandlerFactories.h"
#include "messages/connection/PingRequest.h"
#include "misc/RandomValues.h"
#include "sessions/UserSessionPool.h"

#include <QtEndian>

#include <memory>

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::PingRequest;
using client_server_protocol::Response;

void RealTimeRequestFixture::SetUp()
{
    ASSERT_TRUE(m_fixture.isValid());
    m_aliceId = m_fixture.addUser(QStringLiteral("alice"));
    m_bobId = m_fixture.addUser(QStringLiteral("bob"));
    m_carolId = m_fixture.addUser(QStringLiteral("carol"));
    m_daveId = m_fixture.addUser(QStringLiteral("dave"));
    m_erinId = m_fixture.addUser(QStringLiteral("erin"));
    // Carol is left out and gets a room of her own, so a delivery to her from the shared room
    // would show.
    m_roomId = m_fixture.addRoom({m_aliceId, m_bobId, m_daveId, m_erinId});
    m_carolsRoomId = m_fixture.addRoom({m_carolId});
    // Indexed by client: Alice and Bob have two connections each, Carol has one.
    const qint64 userIds[ClientCount] = {m_aliceId, m_aliceId, m_bobId, m_bobId, m_carolId};
    for (int client = 0; client < ClientCount; ++client) {
        m_clients[client] = m_fixture.connectAs(userIds[client]);
        ASSERT_TRUE(m_clients[client].session);
    }
    // Dave has a session with a device token but no connection; Erin gets neither here.
    m_daveSession = m_fixture.userSessionPool().createUserSession(
        m_daveId, randomBytes(32), ClientType::Android, QStringLiteral("dave-device-token"), QString(), {}, true);
    // Drained only after all have connected, since a later login may send something to the earlier
    // clients.
    for (ProcessingClient &client : m_clients)
        m_fixture.drain(*client.peer);
}

void RealTimeRequestFixture::grantEverything()
{
    m_fixture.processor().setPermissionDecider(
        [](const NetworkMessage &, qint64) { return Permission(true, QString()); });
}

std::unique_ptr<NetworkMessage> RealTimeRequestFixture::answerTo(Client client, const NetworkMessage &request)
{
    TlsFrameClient &peer = *m_clients[client].peer;
    peer.sendFrame(request.toByteArray(false));
    while (std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(peer)) {
        // Ping responses are not taken for the answer, and a ServerErrorEvent is, since a request
        // may be refused that way.
        if ((message->isResponse() && message->type() != NetworkMessageType::PingResponse)
            || message->type() == NetworkMessageType::ServerErrorEvent) {
            return message;
        }
        // Kept for received, which would otherwise miss events sent ahead of the answer.
        m_early[client].append(message->toByteArray(false));
    }
    ADD_FAILURE() << "no answer";
    return nullptr;
}

RealTimeRequestFixture::Deliveries RealTimeRequestFixture::received()
{
    // Takes the frames put aside and leaves empty lists, so that the next call does not report
    // them again.
    Deliveries deliveries = std::exchange(m_early, nothing());
    // Two rounds of markers: the first shows that the server has processed what every client sent before (each
    // client's stream is ordered, the clients among each other are not), so whatever that made it send to other
    // clients precedes the markers of the second round.
    for (int round = 0; round < 2; ++round) {
        for (int client = 0; client < ClientCount; ++client) {
            TlsFrameClient &peer = *m_clients[client].peer;
            // A connection the server closed receives nothing more.
            if (peer.isClosed())
                continue;
            // Each marker has its own id, so an older ping response cannot end the wait; it is
            // collected like any other frame.
            const qint32 markerId = m_nextMarkerId++;
            peer.sendFrame(PingRequest(markerId, markerId, 0).toByteArray(false));
            while (true) {
                const std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(peer);
                if (!message) {
                    ADD_FAILURE() << "the marker was not answered";
                    break;
                }
                if (message->type() == NetworkMessageType::PingResponse
                    && static_cast<const Response &>(*message).requestId() == markerId) {
                    break;
                }
                deliveries[client].append(message->toByteArray(false));
            }
        }
    }
    return deliveries;
}

RealTimeRequestFixture::Deliveries RealTimeRequestFixture::ofType(Deliveries deliveries, NetworkMessageType type)
{
    for (QList<QByteArray> &frames : deliveries) {
        frames.removeIf([type](const QByteArray &frame) {
            // The type is in the first two bytes, so a frame can be sorted without parsing the
            // rest.
            return qFromLittleEndian<qint16>(frame.constData()) != type.value();
        });
    }
    return deliveries;
}

RealTimeRequestFixture::Deliveries RealTimeRequestFixture::to(std::initializer_list<Client> receivers,
                                                              const NetworkMessage &event)
{
    // Clients that are not named keep an empty list, so comparing the result also checks that they
    // received nothing.
    Deliveries deliveries = nothing();
    for (const Client receiver : receivers)
        deliveries[receiver].append(event.toByteArray(false));
    return deliveries;
}

ProcessingAnswer RealTimeRequestFixture::answerWithoutSession(const client_server_protocol::Request &request)
{
    // The pool finds no session by an id it never had, as by that of a session that has ended.
    RequestHandler *const handler = network_message_processor_impl::createPostLoginRequestHandler(
        request, m_aliceId, randomBytes(32), &m_fixture.server(), QByteArray());
    if (!handler) {
        ADD_FAILURE() << "no handler";
        return ProcessingAnswer();
    }
    std::unique_ptr<NetworkMessage> response;
    // The lambda takes ownership of the created response. The connection must exist before start,
    // because the answer is read as soon as start returns; a handler that has emitted nothing by
    // then gives type -1.
    QObject::connect(handler, &RequestHandler::responseCreated,
                     [&response](client_server_protocol::Response *created) { response.reset(created); });
    handler->start();
    return ProcessingAnswer::of(response);
}
