/*
 * Reads requests from one socket, one after another. The current reader is replaced stage by
 * stage, from request line to headers to body, while the results gather in a pending request. The
 * stepping code returns an outcome, which the readyRead slot turns into an announcement, a failure
 * signal or a wait under a timer. A body can also be held: the request is then announced with its
 * head alone, and reading rests until that request asks for its body. Resetting restores the start
 * state before a complete request or a failure is signalled.
 */
#include "HttpRequestStreamReader.h"

#include "HttpContentDefinedSizeBodyReader.h"
#include "HttpContentHeadersReader.h"
#include "HttpContentMultipartFormBodyReader.h"
#include "HttpContentRequestLineReader.h"
#include "HttpRequest.h"
#include "HttpServer.h"
#include "green_timer/GreenTimer.h"

#include <QIODevice>
#include <QTimer>
#include <QtDebug>

#include <utility>

namespace http_server_core_impl {

namespace {

// -1 marks a reader that is not a body reader, which keeps it apart from a body that has received
// 0 bytes so far; updateTimers() relies on the difference.
qint64 bodyBytesOf(const HttpContentAbstractReader *reader)
{
    const auto *const body = dynamic_cast<const HttpContentAbstractBodyReader *>(reader);
    return body ? body->receivedSize() : -1;
}

GreenTimer *singleShotTimer(QObject *parent)
{
    auto *const timer = new GreenTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

HttpRequestStreamReader::HttpRequestStreamReader(QIODevice *socket, BodyLimit bodyLimit,
                                                 const HttpServerTimeouts &timeouts, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_bodyLimit(std::move(bodyLimit))
    , m_timeouts(timeouts)
    , m_headTimer(singleShotTimer(this))
    , m_bodyTimer(singleShotTimer(this))
{
    reset();
    connect(m_headTimer, &GreenTimer::timeout, this, &HttpRequestStreamReader::onHeadTimeout);
    connect(m_bodyTimer, &GreenTimer::timeout, this, &HttpRequestStreamReader::onBodyTimeout);
    connect(socket, &QIODevice::readyRead, this, &HttpRequestStreamReader::onTcpSocketReadyRead);
    // On the next turn, so that the receivers of the first request are connected by then.
    if (socket->bytesAvailable() > 0)
        scheduleRead();
}

HttpRequestStreamReader::~HttpRequestStreamReader() = default;

void HttpRequestStreamReader::setPaused(bool paused)
{
    m_paused = paused;
    // Bytes that arrived during the pause had their readyRead ignored, so a read has to be
    // scheduled for them here.
    if (!paused && m_socket && m_socket->bytesAvailable() > 0)
        scheduleRead();
}

bool HttpRequestStreamReader::isBetweenRequests() const
{
    const auto *const line = dynamic_cast<const HttpContentRequestLineReader *>(m_current.get());
    return line && !line->hasStarted();
}

void HttpRequestStreamReader::onTcpSocketReadyRead()
{
    // Cleared before the early return, or a read skipped while paused would block every later
    // scheduleRead().
    m_readScheduled = false;
    if (m_paused || m_holdsBody || !m_socket)
        return;
    switch (readSteps()) {
    case Outcome::Waiting:
        updateTimers();
        break;
    case Outcome::Announced:
        announce();
        break;
    case Outcome::Held:
        announceHead();
        break;
    case Outcome::Refused:
        failWith(&HttpRequestStreamReader::bodyRefused);
        break;
    case Outcome::Failed:
        failWith(&HttpRequestStreamReader::error);
        break;
    }
}

HttpRequestStreamReader::Outcome HttpRequestStreamReader::readSteps()
{
    if (m_current->read(m_socket) != HttpContentAbstractReader::ReadResult::Ok)
        return Outcome::Failed;
    while (m_current->isComplete()) {
        switch (m_current->kind()) {
        case HttpContentAbstractReader::Kind::RequestLine: {
            const auto &line = static_cast<const HttpContentRequestLineReader &>(*m_current);
            m_pending->method = line.method();
            m_pending->target = line.target();
            m_pending->version = line.version();
            m_current = std::make_unique<HttpContentHeadersReader>();
            break;
        }
        case HttpContentAbstractReader::Kind::Headers:
            m_pending->headers = static_cast<HttpContentHeadersReader &>(*m_current).takeHeaders();
            m_current = createBodyReader();
            // No reader means the body is not admitted. A client that waits for an interim answer
            // gets its own outcome, as it may not have sent the body yet.
            if (!m_current)
                return asksForContinue() ? Outcome::Refused : Outcome::Failed;
            // An empty body is complete at once and is not held. The hold is asked with the path
            // alone, "/a" for "/a?b=1", and comes before continueExpected(), so a held body is not
            // invited until it is wanted.
            if (!m_current->isComplete() && m_bodyHold
                && m_bodyHold(m_pending->method, m_pending->target.section(QLatin1Char('?'), 0, 0), m_pending->headers))
                return Outcome::Held;
            if (expectsContinue())
                emit continueExpected();
            break;
        case HttpContentAbstractReader::Kind::Body:
            return static_cast<HttpContentAbstractBodyReader &>(*m_current).finish(m_pending.get())
                    ? Outcome::Announced
                    : Outcome::Failed;
        }
        // The next stage's bytes may already be waiting, and no further readyRead is certain to
        // come for them.
        if (m_current->read(m_socket) != HttpContentAbstractReader::ReadResult::Ok)
            return Outcome::Failed;
    }
    return Outcome::Waiting;
}

// Picks the body reader from the head alone; null refuses the request before a body byte is read.
std::unique_ptr<HttpContentAbstractReader> HttpRequestStreamReader::createBodyReader() const
{
    const HttpHeaders &headers = m_pending->headers;
    // Only a length the whole path agrees on: two lengths or any transfer coding could frame another request.
    if (headers.hasHeader(QStringLiteral("Transfer-Encoding")) || headers.headerCount(QStringLiteral("Content-Length")) > 1)
        return nullptr;
    const qint64 length = headers.contentLength();
    if (length == HttpHeaders::malformedNumber)
        return nullptr;
    if (!httpRequestMethodHasBody(m_pending->method)) {
        if (length > 0)
            return nullptr;
        return std::make_unique<HttpContentDefinedSizeBodyReader>();
    }
    const QString path = m_pending->target.section(QLatin1Char('?'), 0, 0);
    // An upload goes to disk, so it needs a length the server admits before a byte of it is taken.
    if (headers.isMultipartFormData()) {
        // Without a limit callback an upload is refused, whereas a plain body then has just the
        // server's maximum to meet. A length equal to a limit passes.
        if (length <= 0 || length > HttpContentMultipartFormBodyReader::maximumBodySize || !m_bodyLimit
            || length > m_bodyLimit(m_pending->method, path, headers))
            return nullptr;
        return std::make_unique<HttpContentMultipartFormBodyReader>(
                HttpMultipartBoundaries(headers.multipartFormDataBoundary()), length);
    }
    if (length == -1) {
        // A content type announces a body, and without a length its end could not be found.
        if (!headers.contentType().isEmpty())
            return nullptr;
        return std::make_unique<HttpContentDefinedSizeBodyReader>();
    }
    if (length > HttpServer::maximumRequestBodySize)
        return nullptr;
    if (length > 0 && m_bodyLimit && length > m_bodyLimit(m_pending->method, path, headers))
        return nullptr;
    return std::make_unique<HttpContentDefinedSizeBodyReader>(length);
}

bool HttpRequestStreamReader::expectsContinue() const
{
    // One without a body has nothing to hold back.
    return !m_current->isComplete() && asksForContinue();
}

bool HttpRequestStreamReader::asksForContinue() const
{
    // An HTTP/1.0 client knows no interim answer.
    return m_pending->version == QLatin1String("HTTP/1.1")
           && m_pending->headers.header(QStringLiteral("Expect")).compare(QLatin1String("100-continue"),
                                                                         Qt::CaseInsensitive)
                      == 0;
}

void HttpRequestStreamReader::announce()
{
    if (std::exchange(m_readsHeldBody, false)) {
        // Copied before reset() clears the member. The request may be gone by now; its body is
        // then dropped, but the reader still goes on to the next request.
        const QPointer<HttpRequest> request = m_heldRequest;
        HttpRequestData data = std::move(*m_pending);
        reset();
        if (m_socket && m_socket->bytesAvailable() > 0)
            scheduleRead();
        if (request)
            request->setHeldBody(std::move(data.messageBody), std::move(data.formDataBoundary),
                                 std::move(data.formDataParts));
        return;
    }
    const HttpRequestData &data = *m_pending;
    HttpRequest::Fields fields = HttpRequest::fieldsOf(data.method, data.target, data.headers, data.messageBody);
    fields.formDataBoundary = data.formDataBoundary;
    fields.formDataParts = data.formDataParts;
    // The fields are built before reset(), which frees the pending data they are taken from.
    auto *const request = new HttpRequest(m_socket, std::move(fields));
    reset();
    if (m_socket && m_socket->bytesAvailable() > 0)
        scheduleRead();
    emit httpRequestReady(request);
}

void HttpRequestStreamReader::announceHead()
{
    const HttpRequestData &data = *m_pending;
    auto *const request =
            HttpRequest::withHeldBody(m_socket, HttpRequest::fieldsOf(data.method, data.target, data.headers, {}));
    m_heldRequest = request;
    // Stops onTcpSocketReadyRead() from reading on. There is no reset() here: the body reader and
    // the pending head are needed once the body is wanted.
    m_holdsBody = true;
    // The server keeps the peer waiting now, not the peer the server.
    m_headTimer->stop();
    m_headTimerRunning = false;
    connect(request, &HttpRequest::heldBodyWanted, this, &HttpRequestStreamReader::onHeldBodyWanted);
    emit httpRequestReady(request);
}

void HttpRequestStreamReader::onHeldBodyWanted()
{
    // Ignores a repeated wish and one from a request that is no longer the held one.
    if (!m_holdsBody || sender() != m_heldRequest)
        return;
    m_holdsBody = false;
    m_readsHeldBody = true;
    if (expectsContinue())
        emit continueExpected();
    // The body's rate counts from here.
    scheduleRead();
}

void HttpRequestStreamReader::failWith(void (HttpRequestStreamReader::*signal)())
{
    // After a failure the start of the next request is unknown, so the bytes at hand are dropped
    // and not parsed as a request line.
    if (m_socket)
        m_socket->skip(m_socket->bytesAvailable());
    reset();
    emit(this->*signal)();
}

void HttpRequestStreamReader::onHeadTimeout()
{
    qCritical() << "HTTP request head not received within" << m_timeouts.requestHeadMillis << "ms";
    failWith(&HttpRequestStreamReader::timedOut);
}

void HttpRequestStreamReader::onBodyTimeout()
{
    const qint64 bodyBytes = bodyBytesOf(m_current.get());
    const qint64 taken = bodyBytes - m_bodyWindowStartBytes;
    const qint64 window = m_timeouts.requestBodyStallMillis;
    // While paused the server itself holds the peer back.
    if (m_paused || taken >= qMax<qint64>(1, m_timeouts.requestBodyMinimumBytesPerSecond * window / 1000)) {
        // Each window counts from the current total, so a fast start does not make up for a later
        // stall.
        startBodyWindow(bodyBytes);
        return;
    }
    if (taken == 0)
        qCritical() << "HTTP request body stalled for" << window << "ms";
    else
        qCritical() << "HTTP request body slower than" << m_timeouts.requestBodyMinimumBytesPerSecond
                    << "bytes/s over" << window << "ms";
    failWith(&HttpRequestStreamReader::timedOut);
}

void HttpRequestStreamReader::startBodyWindow(qint64 bodyBytes)
{
    m_bodyWindowStartBytes = bodyBytes;
    m_bodyTimer->startWithInterval(m_timeouts.requestBodyStallMillis);
}

void HttpRequestStreamReader::scheduleRead()
{
    // At most one read is queued, however many callers ask. It runs from the event loop, not
    // nested in the caller.
    if (m_readScheduled)
        return;
    m_readScheduled = true;
    QTimer::singleShot(0, this, &HttpRequestStreamReader::onTcpSocketReadyRead);
}

// m_paused and m_readScheduled are left alone, since a pause and a queued read outlast a single
// request.
void HttpRequestStreamReader::reset()
{
    m_current = std::make_unique<HttpContentRequestLineReader>();
    m_pending = std::make_unique<HttpRequestData>();
    m_headTimer->stop();
    m_headTimerRunning = false;
    m_bodyTimer->stop();
    m_heldRequest = nullptr;
    m_holdsBody = false;
    m_readsHeldBody = false;
}

void HttpRequestStreamReader::updateTimers()
{
    // The body timer is started here when inactive; onBodyTimeout() opens the later windows.
    if (bodyBytesOf(m_current.get()) >= 0) {
        if (m_headTimerRunning)
            m_headTimer->stop();
        m_headTimerRunning = false;
        // The first window counts from the end of the head.
        if (m_timeouts.requestBodyStallMillis > 0 && !m_bodyTimer->isActive())
            startBodyWindow(0);
    } else if (!m_headTimerRunning && m_timeouts.requestHeadMillis > 0 && !isBetweenRequests()) {
        // Not restarted while running, so the limit covers the whole head and a slow trickle of
        // bytes cannot extend it. An idle connection between requests has no head timer.
        m_headTimer->startWithInterval(m_timeouts.requestHeadMillis);
        m_headTimerRunning = true;
    }
}

} // namespace http_server_core_impl
