#pragma once

#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "core/Request.h"

#include <QSignalSpy>
#include <QString>

#include <memory>

// One logged-in client of the real processor over the real engine, and what a request of it does: the client's
// answer to the request (whatever events come before it), the rows stored and the engine events emitted.
class RequestScenario
{
public:
    RequestScenario();

    RequestProcessingFixture &fixture() { return m_fixture; }
    Engine &engine() { return m_fixture.engine(); }
    qint64 sender() const { return m_sender; }
    ProcessingClient &client() { return m_client; }

    // Logs the sender in (an administrator when asked) once the test has added what it needs.
    void logIn(qint64 userId);
    // Every later request is granted, so that the handlers' own refusals are reached.
    void grantEverything();

    // The answer to the request, the events sent before it dropped; null when none comes.
    std::unique_ptr<client_server_protocol::NetworkMessage> ask(const client_server_protocol::Request &request);
    // The same for a request sent as the frame.
    std::unique_ptr<client_server_protocol::NetworkMessage> askByFrame(const QByteArray &frame, qint32 requestId);
    template<class Response> std::unique_ptr<Response> askFor(const client_server_protocol::Request &request)
    {
        std::unique_ptr<client_server_protocol::NetworkMessage> answer = ask(request);
        if (!dynamic_cast<Response *>(answer.get()))
            return nullptr;
        return std::unique_ptr<Response>(static_cast<Response *>(answer.release()));
    }
    // The answer's error text, empty for NoError; "<no answer>" when none comes.
    QString errorOf(const client_server_protocol::Request &request);

    // Remembers the stored rows and starts counting engine events.
    void remember();
    bool nothingChanged();
    qsizetype engineEventCount() const { return m_events ? m_events->count() : 0; }

private:
    RequestProcessingFixture m_fixture;
    ProcessingClient m_client;
    qint64 m_sender = 0;
    QString m_snapshot;
    std::unique_ptr<QSignalSpy> m_events;
};
