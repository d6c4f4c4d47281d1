#pragma once

#include "PermissionFixtureBuilder.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "core/Request.h"
#include "core/Response.h"
#include "text_messages/TextMessage.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The users, rooms and messages of the text message tests on the real server, with Alice's client logged in.
// The server's clock stands before the real one, which the engine still reads for a few stamps of its own.
class TextMessageWorld
{
public:
    static constexpr qint64 kNow = 1'700'000'000'000;
    static constexpr qint64 kAlice = 11;
    static constexpr qint64 kBob = 12;
    // Member of no room of the others.
    static constexpr qint64 kCarol = 13;
    static constexpr qint64 kRoom = 21;
    static constexpr qint64 kCarolsRoom = 22;
    static constexpr qint64 kEmptyRoom = 23;
    // Alice's, in kRoom, read by Bob, with Bob's reaction and Bob as assignee.
    static constexpr qint64 kMessage = 500;
    static constexpr qint64 kSecondMessage = 501;
    static constexpr qint64 kCarolsMessage = 600;
    static constexpr qint64 kMissingMessage = 4242;
    static constexpr qint64 kBobsReadTime = 1'690'000'000'000;

    TextMessageWorld();
    ~TextMessageWorld();
    TextMessageWorld(const TextMessageWorld &) = delete;
    TextMessageWorld &operator=(const TextMessageWorld &) = delete;

    bool isValid() const { return m_alice.peer != nullptr; }
    RequestProcessingFixture &fixture() { return m_fixture; }
    PermissionFixtureBuilder &data() { return m_data; }
    ProcessingClient &alice() { return m_alice; }

    // Decides every request as granted, so that the handlers see what the checker would refuse.
    void grantEverything();

    // Alice's request and the next response or error she receives; the events before it are skipped.
    std::unique_ptr<client_server_protocol::NetworkMessage> request(
        const client_server_protocol::NetworkMessage &message);
    // The same for another client.
    std::unique_ptr<client_server_protocol::NetworkMessage> answerTo(
        TlsFrameClient &peer, const client_server_protocol::NetworkMessage &message);
    // The same, as a response of the class, or null (with a failure) for anything else.
    template<class ResponseClass>
    std::unique_ptr<ResponseClass> response(const client_server_protocol::NetworkMessage &message)
    {
        std::unique_ptr<client_server_protocol::NetworkMessage> answer = request(message);
        if (!answer || answer->type() != ResponseClass().type()) {
            ADD_FAILURE() << "instead of the response: " << ProcessingAnswer::of(answer);
            return nullptr;
        }
        return std::unique_ptr<ResponseClass>(static_cast<ResponseClass *>(answer.release()));
    }
    // The user's request as the Web API runs it, with no connection: the handler from the factory, started.
    std::unique_ptr<client_server_protocol::Response> runAsWebApi(const client_server_protocol::Request &request,
                                                                  qint64 userId = kAlice);

    TextMessage textMessage(qint64 textMessageId);
    // The names of the engine's events since the world was built or last asked.
    QStringList takeEngineEvents();

private:
    RequestProcessingFixture m_fixture;
    PermissionFixtureBuilder m_data;
    ProcessingClient m_alice;
    QStringList m_engineEvents;
    QMetaObject::Connection m_engineEventsConnection;
};
