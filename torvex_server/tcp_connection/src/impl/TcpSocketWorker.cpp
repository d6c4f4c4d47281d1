#include "impl/TcpSocketWorker.h"

#include "green_timer/GreenTimer.h"
#include "impl/OutgoingFrames.h"
#include "impl/TcpSocketWorkerThread.h"
#include "messages/connection/HandshakeRequest.h"
#include "serialization/DataFrame.h"

#include <QTcpSocket>
#include <QtDebug>

namespace tcp_connection_impl {

using client_server_protocol::HandshakeRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

// One largest frame with its header: the in-buffer never holds more.
constexpr qint64 InBufferCapacity = qint64(DataFrame::HeaderSize) + TcpSocketWorker::MaxFrameDataLength;
// A buffer holding the start of a frame keeps at most this much room once a large frame has gone through.
constexpr qsizetype RetainedBufferCapacity = 64 * 1024;

// An empty buffer is given back whole: an idle connection holds none.
void releaseUnneeded(QByteArray &buffer)
{
    if (buffer.isEmpty())
        buffer = QByteArray();
    else if (buffer.capacity() > RetainedBufferCapacity && buffer.size() <= RetainedBufferCapacity)
        buffer.squeeze();
}

} // namespace

TcpSocketWorker::TcpSocketWorker(QTcpSocket *socket)
    : QObject(nullptr)
    , m_socket(socket)
{
    if (m_socket)
        m_socket->setParent(this);
}

TcpSocketWorker::~TcpSocketWorker()
{
    if (m_socket) {
        // Closing the socket emits disconnected; nobody listens for it any more.
        m_socket->disconnect(this);
        delete m_socket;
        m_socket = nullptr;
    }
}

void TcpSocketWorker::setup()
{
    if (!m_socket)
        return;
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setReadBufferSize(InBufferCapacity);

    m_pingTimer = new GreenTimer(this);
    m_pingTimer->setInterval(PingTimeoutMillis);
    m_pingTimer->setSingleShot(true);
    connect(m_pingTimer, &GreenTimer::timeout, this, &TcpSocketWorker::onPingTimeout);
    m_pingTimer->start();

    connect(m_socket, &QIODevice::readyRead, this, &TcpSocketWorker::onSocketReadyRead);
    connect(m_socket, &QAbstractSocket::disconnected, this, &TcpSocketWorker::onSocketDisconnectedFromHost);

    // A peer that left while its socket was on its way here emitted disconnected to nobody.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        onSocketDisconnectedFromHost();
        return;
    }
    // The bytes that arrived before the signals were connected (the sniffed record among them) raise no
    // readyRead of their own: they are served now, not at the next timer tick.
    onSocketReadyRead();
}

void TcpSocketWorker::closeAfterSending()
{
    if (m_isClosing)
        return;
    m_isClosing = true;
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState || unsentByteCount() == 0) {
        deleteLater();
        return;
    }
    // Nobody takes what the client still sends; it has the silence time-out, from now, to read the rest.
    disconnect(m_socket, &QIODevice::readyRead, this, nullptr);
    if (m_pingTimer)
        m_pingTimer->start();
    m_socket->write(m_outBuffer);
    m_outBuffer = QByteArray();
    m_inBuffer = QByteArray();
    connect(m_socket, &QAbstractSocket::disconnected, this, &QObject::deleteLater);
    // A thread that ends before the peer has read it all deletes the worker with itself.
    if (auto *const thread = qobject_cast<TcpSocketWorkerThread *>(QThread::currentThread()))
        setParent(thread->closingWorkers());
    m_socket->disconnectFromHost();
}

void TcpSocketWorker::scheduleSingleShot(qint64 intervalMillis, void (TcpSocketWorker::*slot)())
{
    auto *const timer = new GreenTimer(this);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, slot);
    connect(timer, &GreenTimer::timeout, timer, &QObject::deleteLater);
    timer->startWithInterval(intervalMillis);
}

void TcpSocketWorker::onSocketReadyRead()
{
    if (!m_socket || m_socket->bytesAvailable() <= 0)
        return;
    // Only what the client sends counts as a sign of life.
    if (m_pingTimer)
        m_pingTimer->start();
    // In pieces that fit the in-buffer, so a peer can never make it grow beyond one frame.
    for (;;) {
        const qint64 available = m_socket->bytesAvailable();
        const qint64 room = InBufferCapacity - m_inBuffer.size();
        if (available <= 0 || room <= 0)
            break;
        const qsizetype oldSize = m_inBuffer.size();
        const qint64 wanted = qMin(available, room);
        m_inBuffer.resize(oldSize + qsizetype(wanted));
        const qint64 received = m_socket->read(m_inBuffer.data() + oldSize, wanted);
        m_inBuffer.resize(oldSize + qsizetype(qMax<qint64>(received, 0)));
        if (received <= 0)
            break;
        takeFramesFromInBuffer();
    }
    releaseUnneeded(m_inBuffer);
}

void TcpSocketWorker::takeFramesFromInBuffer()
{
    for (DataFrame frame = DataFrame::readFrom(&m_inBuffer, MaxFrameDataLength); !frame.isNull();
         frame = DataFrame::readFrom(&m_inBuffer, MaxFrameDataLength)) {
        NetworkMessage *const message = NetworkMessage::createFromByteArray(frame.data());
        if (!message) {
            qCritical("Cannot create NetworkMessage from DataFrame.");
            continue;
        }
        // Each handshake decides again, so a client that stops listing the mark gets plain messages.
        if (message->type() == NetworkMessageType::HandshakeRequest)
            m_isCompressionAllowed = static_cast<const HandshakeRequest *>(message)->isCompressionSupportedByClient();
        emit networkMessageCreated(message);
    }
}

void TcpSocketWorker::sendToClientWithDeletion(NetworkMessage *networkMessage)
{
    if (!networkMessage) {
        qCritical("The nullptr encountered while a NetworkMessage expected.");
        return;
    }
    const QByteArray frameBytes = DataFrame(networkMessage->toByteArray(m_isCompressionAllowed)).toByteArray();
    delete networkMessage;
    sendFrame(frameBytes);
}

void TcpSocketWorker::sendFrames(const OutgoingFrames &frames)
{
    sendFrame(m_isCompressionAllowed ? frames.compressionAllowedFrame() : frames.plainFrame());
}

void TcpSocketWorker::sendFrame(const QByteArray &frameBytes)
{
    if (!m_socket)
        return;
    if (unsentByteCount() + frameBytes.size() > MaxUnsentBytes) {
        qCritical("Unable to send networkMessage to client because m_outBuffer is full.");
        return;
    }
    m_outBuffer.append(frameBytes);
    flushOutBuffer();
}

qint64 TcpSocketWorker::unsentByteCount() const
{
    return m_outBuffer.size() + m_socket->bytesToWrite();
}

void TcpSocketWorker::flushOutBuffer()
{
    if (!m_socket || m_outBuffer.isEmpty())
        return;
    // A client that has gone (or was dropped for silence) can no longer be written to: its connection ends
    // with the disconnection already on its way, and the messages still queued for it are no write error.
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        m_outBuffer = QByteArray();
        return;
    }
    const qint64 written = m_socket->write(m_outBuffer);
    if (written < 0) {
        qCritical("QTcpSocket write error.");
        return;
    }
    if (written >= m_outBuffer.size()) {
        // Also gives back the memory of a large frame.
        m_outBuffer = QByteArray();
    } else {
        m_outBuffer.remove(0, qsizetype(written));
        qDebug("Not all data has been sent to the client. Another flushOutBuffer call will be made.");
        scheduleSingleShot(FlushRetryMillis, &TcpSocketWorker::flushOutBuffer);
    }
    m_socket->flush();
}

void TcpSocketWorker::onPingTimeout()
{
    qDebug("Ping timeout.");
    if (m_socket)
        m_socket->abort();
    m_inBuffer = QByteArray();
    m_outBuffer = QByteArray();
    if (m_isClosing)
        deleteLater();
}

void TcpSocketWorker::onSocketDisconnectedFromHost()
{
    qDebug("Disconnected From Host.");
    emit disconnectedFromHost();
}

} // namespace tcp_connection_impl
