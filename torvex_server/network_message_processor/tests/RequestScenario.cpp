/*
 * Drives one client through the processor and records what its requests change. Call logIn before
 * ask, which otherwise returns null, and remember before nothingChanged, which compares the stored
 * rows with the snapshot and wants no engine event since.
 */
#include "RequestScenario.h"

#include "Engine.h"
#include "core/Response.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Request;
using client_server_protocol::Response;

RequestScenario::RequestScenario() = default;

void RequestScenario::logIn(qint64 userId)
{
    m_sender = userId;
    m_client = m_fixture.connectAs(userId);
    // Past the deferred announcements of the log-in, so that only what the requests cause is left to come.
    ServerTestClock &clock = m_fixture.clock();
    // Counted from the present offset, since a test may have moved the clock before logging in.
    clock.tickAt(clock.offset() + 1000);
    if (m_client.peer)
        m_fixture.drain(*m_client.peer);
}

void RequestScenario::grantEverything()
{
    m_fixture.processor().setPermissionDecider(
        [](const NetworkMessage &, qint64) { return Permission(true, QString()); });
}

std::unique_ptr<NetworkMessage> RequestScenario::ask(const Request &request)
{
    return askByFrame(request.toByteArray(false), request.requestId());
}

std::unique_ptr<NetworkMessage> RequestScenario::askByFrame(const QByteArray &frame, qint32 requestId)
{
    if (!m_client.peer)
        return nullptr;
    m_client.peer->sendFrame(frame);
    // Also drops responses to other requests; the loop ends without an answer when nextMessage
    // gives null.
    while (std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(*m_client.peer)) {
        if (message->isResponse() && static_cast<const Response &>(*message).requestId() == requestId)
            return message;
    }
    return nullptr;
}

QString RequestScenario::errorOf(const Request &request)
{
    const std::unique_ptr<NetworkMessage> answer = ask(request);
    return answer ? ProcessingAnswer::of(answer).text : QStringLiteral("<no answer>");
}

void RequestScenario::remember()
{
    m_snapshot = m_fixture.snapshot();
    // A new spy replaces the old one, so calling remember again restarts the count at 0.
    m_events = std::make_unique<QSignalSpy>(&m_fixture.engine(), &Engine::engineEvent);
}

bool RequestScenario::nothingChanged()
{
    return m_fixture.snapshot() == m_snapshot && engineEventCount() == 0;
}
