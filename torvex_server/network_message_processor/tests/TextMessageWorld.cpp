/*
 * Sets up a running test server holding three users, three rooms and three messages, logs Alice in
 * and gives tests ways to talk to it. A request takes one of two paths: over a client's
 * connection, where events are skipped until a response or error comes, or straight through a
 * handler from the factory, with no connection. Beside both, the names of the engine's events
 * gather in one list that tests take and empty.
 */
#include "TextMessageWorld.h"

#include "Engine.h"
#include "RequestHandler.h"
#include "TextMessageEngine.h"
#include "events/EngineEvent.h"

#include <gtest/gtest.h>

#include <utility>

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;

TextMessageWorld::TextMessageWorld()
    : m_data(m_fixture.engine())
{
    // Without a valid server nothing is stored and Alice gets no connection, which isValid()
    // reports through her missing peer.
    if (!m_fixture.isValid())
        return;
    m_fixture.clock().stepUtc(kNow - ServerTestClock::UtcStart);
    m_data.user(kAlice)
        .user(kBob)
        .user(kCarol)
        .basicGlobalPermissions(GlobalPermissions::allGranted())
        .basicPublicRoomPermissions(RoomPermissions::allGranted())
        .publicRoom(kRoom, {kAlice, kBob})
        .publicRoom(kCarolsRoom, {kCarol})
        .publicRoom(kEmptyRoom, {kAlice});
    // The messages date from one minute before kNow, with Bob as assignee.
    PermissionFixtureBuilder::TextMessageOptions options;
    options.createdUtcMillis = kNow - 60000;
    options.issueAssignees = {kBob};
    m_data.textMessage(kMessage, kAlice, kRoom, options).textMessage(kSecondMessage, kBob, kRoom, options);
    m_data.textMessage(kCarolsMessage, kCarol, kCarolsRoom, options);
    TextMessageEngine *const textMessages = m_fixture.engine().textMessageEngine();
    // Read time and reaction go through the stored message's properties: they are changed in a
    // local, set on the message and written back with updateTextMessage.
    TextMessage message = textMessages->findTextMessageByTextMessageId(kMessage);
    TextMessageProperties properties = message.properties();
    properties.m_textMessageReadTimestamps.insert(kBob, kBobsReadTime);
    properties.m_userReactions.setUserReaction(kBob, QStringLiteral("👍"), kBobsReadTime);
    message.setProperties(properties);
    textMessages->updateTextMessage(message);
    m_engineEventsConnection = QObject::connect(&m_fixture.engine(), &Engine::engineEvent,
                     [this](const EngineEvent &event) { m_engineEvents.append(event.type().name()); });
    m_alice = m_fixture.connectAs(kAlice);
    // Names recorded while Alice logged in are dropped, so a test's first takeEngineEvents()
    // starts from an empty list.
    m_engineEvents.clear();
}

TextMessageWorld::~TextMessageWorld()
{
    // The list of names is destroyed before the fixture with its engine, so an event raised during
    // teardown must no longer reach the lambda.
    QObject::disconnect(m_engineEventsConnection);
}

void TextMessageWorld::grantEverything()
{
    m_fixture.processor().setPermissionDecider([](const NetworkMessage &, qint64) { return Permission::granted(); });
}

std::unique_ptr<NetworkMessage> TextMessageWorld::request(const NetworkMessage &message)
{
    return answerTo(*m_alice.peer, message);
}

std::unique_ptr<NetworkMessage> TextMessageWorld::answerTo(TlsFrameClient &peer, const NetworkMessage &message)
{
    std::unique_ptr<NetworkMessage> answer = m_fixture.request(peer, message);
    // A ServerErrorEvent is not a response but still ends the wait, since a refusal may come in
    // that form. Null means that no further message came.
    while (answer && !answer->isResponse() && answer->type() != NetworkMessageType::ServerErrorEvent)
        answer = RequestProcessingFixture::nextMessage(peer);
    return answer;
}

std::unique_ptr<Response> TextMessageWorld::runAsWebApi(const Request &request, qint64 userId)
{
    RequestHandler *const handler = m_fixture.processor().createRequestHandler(request, userId, QByteArray());
    if (!handler) {
        ADD_FAILURE() << "no handler for " << request.toString().toStdString();
        return nullptr;
    }
    // The slot writes into this local, so what is returned is the response created before start()
    // comes back.
    std::unique_ptr<Response> response;
    QObject::connect(handler, &RequestHandler::responseCreated,
                     [&response](Response *created) { response.reset(created); });
    handler->start();
    return response;
}

TextMessage TextMessageWorld::textMessage(qint64 textMessageId)
{
    return m_fixture.engine().textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
}

QStringList TextMessageWorld::takeEngineEvents()
{
    return std::exchange(m_engineEvents, {});
}
