#pragma once

#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// Alice and Bob share a room, each with two connected sessions; Carol has a room of her own. Dave, of the
// shared room, has only a mobile session with a push token and no connection; Erin, of it too, has no session.
// The real checker decides unless a test grants everything.
class RealTimeRequestFixture : public testing::Test
{
protected:
    enum Client { Alice1, Alice2, Bob1, Bob2, Carol, ClientCount };
    // Per client, the bytes of each message it received, in order.
    using Deliveries = QList<QList<QByteArray>>;

    void SetUp() override;

    // Lets every message past the checker, so that only the handlers and the server's services decide.
    void grantEverything();

    // Sends the request from the client and gives its answer; events that reached the sender before the answer
    // are left for received().
    ProcessingAnswer ask(Client client, const client_server_protocol::NetworkMessage &request)
    {
        return ProcessingAnswer::of(answerTo(client, request));
    }
    // The same with the whole answer; null when none came.
    std::unique_ptr<client_server_protocol::NetworkMessage> answerTo(
        Client client, const client_server_protocol::NetworkMessage &request);
    // What each client received since the last call, proved complete by a marker request answered after it.
    Deliveries received();

    static Deliveries nothing() { return Deliveries(ClientCount); }
    // Only the messages of the type, for what other components send in reaction.
    static Deliveries ofType(Deliveries deliveries, client_server_protocol::NetworkMessageType type);
    static Deliveries to(std::initializer_list<Client> receivers, const client_server_protocol::NetworkMessage &event);
    static QByteArray bytesOf(const client_server_protocol::NetworkMessage &message)
    {
        return message.toByteArray(false);
    }

    UserSession *session(Client client) const { return m_clients[client].session; }
    // The handler of the request on the real server, for Alice without a session; its answer.
    ProcessingAnswer answerWithoutSession(const client_server_protocol::Request &request);

    RequestProcessingFixture m_fixture;
    qint64 m_aliceId = 0;
    qint64 m_bobId = 0;
    qint64 m_carolId = 0;
    qint64 m_daveId = 0;
    qint64 m_erinId = 0;
    qint64 m_roomId = 0;
    qint64 m_carolsRoomId = 0;
    UserSession *m_daveSession = nullptr;
    ProcessingClient m_clients[ClientCount];

private:
    // Messages that came to a client ahead of its answer, to be reported by received().
    Deliveries m_early = nothing();
    qint32 m_nextMarkerId = 50000;
};
