#pragma once

#include "HttpHeaders.h"
#include "HttpRequestData.h"
#include "HttpRequestMethod.h"
#include "HttpServerTimeouts.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class GreenTimer;
class HttpRequest;
#include <QIODevice>

namespace http_server_core_impl {

class HttpContentAbstractReader;

// Turns the bytes of one connection into requests, one after another: request line, headers, body, each under
// its limits. Reads whatever the socket holds in a loop, so it needs no further readyRead for bytes a step left
// in place. Requests waiting back to back are announced one per turn of the event loop.
class HttpRequestStreamReader : public QObject
{
    Q_OBJECT

public:
    // The largest body a request may carry, asked once its headers are read.
    using BodyLimit = std::function<qint64(HttpRequestMethod, const QString &path, const HttpHeaders &)>;
    // Whether an admitted body waits unread until its request asks for it, asked after the limit.
    using BodyHold = std::function<bool(HttpRequestMethod, const QString &path, const HttpHeaders &)>;

    HttpRequestStreamReader(QIODevice *socket, BodyLimit bodyLimit, const HttpServerTimeouts &timeouts,
                            QObject *parent);
    ~HttpRequestStreamReader() override;

    void setBodyHold(BodyHold bodyHold) { m_bodyHold = std::move(bodyHold); }
    // While paused nothing is taken from the socket, so that the peer is pushed back.
    void setPaused(bool paused);
    // No byte of a next request has been taken.
    bool isBetweenRequests() const;

signals:
    // The receiver owns the request, which has no parent.
    void httpRequestReady(HttpRequest *request);
    // The stream cannot be read further; what waited has been discarded.
    void error();
    // The peer was too slow; what waited has been discarded and a line logged.
    void timedOut();
    // A request whose body is admitted waits for a "100 Continue" before sending it.
    void continueExpected();
    // The body of a request that waits for a "100 Continue" is refused: the peer waits for a final answer before
    // it sends any; what waited has been discarded.
    void bodyRefused();

public slots:
    void onTcpSocketReadyRead();

private:
    enum class Outcome { Waiting, Announced, Held, Refused, Failed };

    Outcome readSteps();
    std::unique_ptr<HttpContentAbstractReader> createBodyReader() const;
    bool expectsContinue() const;
    bool asksForContinue() const;
    void announce();
    void announceHead();
    void onHeldBodyWanted();
    void failWith(void (HttpRequestStreamReader::*signal)());
    void onHeadTimeout();
    void onBodyTimeout();
    void scheduleRead();
    void reset();
    void updateTimers();
    void startBodyWindow(qint64 bodyBytes);

    QPointer<QIODevice> m_socket;
    BodyLimit m_bodyLimit;
    BodyHold m_bodyHold;
    HttpServerTimeouts m_timeouts;
    std::unique_ptr<HttpRequestData> m_pending;
    std::unique_ptr<HttpContentAbstractReader> m_current;
    GreenTimer *m_headTimer;
    GreenTimer *m_bodyTimer;
    // Kept here: asking the timer means a look-up in its thread's schedule, on every arrival.
    bool m_headTimerRunning = false;
    // Body bytes received when the current rate window began.
    qint64 m_bodyWindowStartBytes = 0;
    bool m_paused = false;
    // The request announced at the end of its head: nothing is read while its body is held, then its body is.
    QPointer<HttpRequest> m_heldRequest;
    bool m_holdsBody = false;
    bool m_readsHeldBody = false;
    bool m_readScheduled = false;
};

} // namespace http_server_core_impl
