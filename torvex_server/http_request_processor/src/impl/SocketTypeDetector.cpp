#include "impl/SocketTypeDetector.h"

#include "green_timer/GreenTimer.h"

#include <QPointer>
#include <QTcpSocket>

namespace http_request_processor_impl {

namespace {

// The watch of one socket, a child of it: it goes with the socket, and releasing the socket deletes it.
class DetectorWatch : public GreenTimer
{
public:
    using GreenTimer::GreenTimer;
};

DetectorWatch *watchOf(QTcpSocket *socket)
{
    return socket->findChild<DetectorWatch *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

SocketTypeDetector::SocketTypeDetector(const QString &eventsPath, QObject *parent)
    : QObject(parent)
    , m_eventsPrefix("GET " + eventsPath.toUtf8() + " ")
{
}

void SocketTypeDetector::handleSocket(QTcpSocket *socket)
{
    if (!socket)
        return;
    auto *const watch = new DetectorWatch(socket);
    watch->setSingleShot(true);
    watch->setInterval(GiveUpMillis);
    connect(watch, &GreenTimer::timeout, socket, [socket] {
        qDebug() << "Closing an HTTP connection that did not finish its event stream request in time";
        socket->abort();
        socket->deleteLater();
    });
    watch->start();
    // Queued, so the socket may be gone by the time a check runs.
    const auto checkLater = [this, guard = QPointer<QTcpSocket>(socket)] {
        if (guard)
            check(guard);
    };
    connect(socket, &QIODevice::readyRead, this, checkLater, Qt::QueuedConnection);
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    // The sniffed bytes came before the hand-over: a TLS socket announces them no more until they are read.
    QMetaObject::invokeMethod(this, checkLater, Qt::QueuedConnection);
}

SocketTypeDetector::Decision SocketTypeDetector::decide(const QByteArray &head) const
{
    const qsizetype compared = std::min(head.size(), m_eventsPrefix.size());
    if (head.first(compared) != m_eventsPrefix.first(compared))
        return Decision::Http;
    if (compared < m_eventsPrefix.size())
        return Decision::Wait;
    // The WebSocket server wants the whole head at once; one too long is the HTTP server's to refuse.
    if (head.indexOf("\r\n\r\n") >= 0)
        return Decision::WebSocket;
    return head.size() >= MaxHeadSize ? Decision::Http : Decision::Wait;
}

void SocketTypeDetector::check(QTcpSocket *socket)
{
    if (!watchOf(socket))
        return;
    // A TLS socket counts only its current record as available: the peek itself moves what has come into the
    // device's buffer, where the new owner finds it.
    const Decision decision = decide(socket->peek(MaxHeadSize));
    if (decision == Decision::Wait)
        return;
    release(socket);
    if (decision == Decision::WebSocket)
        emit newWebSocketConnection(socket);
    else
        emit newTcpSocketConnection(socket);
}

void SocketTypeDetector::release(QTcpSocket *socket)
{
    delete watchOf(socket);
    socket->disconnect(this);
    disconnect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace http_request_processor_impl
