/*
 * Runs the server side of TLS on an accepted descriptor, with OpenSSL behind the QTcpSocket
 * interface. Two notifiers drive onReadable and onWritable, which first continue the handshake and
 * then move data. Received bytes wait in OpenSSL's current record or in m_readBuffer, and
 * updateReadNotifier stops reading from the kernel meanwhile. Unsent bytes wait in m_writeBuffer
 * for writePending. handleSslError sorts OpenSSL's results, and closeConnection is the one place
 * that ends a connection. Signals may delete the socket, so code that goes on after one checks a
 * QPointer first.
 */
#include "TlsServerSocket.h"

#include "impl/SocketActivityNotifier.h"
#include "impl/SocketBio.h"

#include "green_timer/GreenTimer.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

struct Endpoint
{
    QHostAddress address;
    quint16 port = 0;
};

// The address family decides which structure holds the port. The port is stored in network byte
// order: 443 lies there as the bytes 1 and 187, and ntohs turns it back.
Endpoint endpointOf(const sockaddr_storage &storage)
{
    const auto *const address = reinterpret_cast<const sockaddr *>(&storage);
    if (storage.ss_family == AF_INET6)
        return {QHostAddress(address), ntohs(reinterpret_cast<const sockaddr_in6 *>(&storage)->sin6_port)};
    return {QHostAddress(address), ntohs(reinterpret_cast<const sockaddr_in *>(&storage)->sin_port)};
}

// getpeername fails on a socket without a peer, which is how a listening or unconnected descriptor
// is refused.
bool endpointsOf(int descriptor, Endpoint *local, Endpoint *peer)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    if (::getsockname(descriptor, reinterpret_cast<sockaddr *>(&storage), &length) != 0)
        return false;
    *local = endpointOf(storage);
    // getsockname replaced the length with the size it wrote, 16 for IPv4, so the full capacity is
    // offered again.
    length = sizeof storage;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr *>(&storage), &length) != 0)
        return false;
    *peer = endpointOf(storage);
    return true;
}

struct SocketOptionRow
{
    QAbstractSocket::SocketOption option;
    int level;
    int name;
};

// The supported options. Setting one that is not listed does nothing, and asking for it gives an
// invalid QVariant.
constexpr SocketOptionRow kSocketOptionRows[] = {
    {QAbstractSocket::LowDelayOption, IPPROTO_TCP, TCP_NODELAY},
    {QAbstractSocket::KeepAliveOption, SOL_SOCKET, SO_KEEPALIVE},
    {QAbstractSocket::SendBufferSizeSocketOption, SOL_SOCKET, SO_SNDBUF},
    {QAbstractSocket::ReceiveBufferSizeSocketOption, SOL_SOCKET, SO_RCVBUF},
};

const SocketOptionRow *socketOptionRowOf(QAbstractSocket::SocketOption option)
{
    for (const SocketOptionRow &row : kSocketOptionRows) {
        if (row.option == option)
            return &row;
    }
    return nullptr;
}

QString openSslFailureText(const char *what)
{
    char text[256] = {};
    // The first queued error is the one shown. The rest are dropped, so that they are not taken
    // for errors of the next operation on this thread.
    const unsigned long error = ERR_get_error();
    ERR_clear_error();
    if (error == 0)
        return QString::fromLatin1(what);
    ERR_error_string_n(error, text, sizeof text);
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLatin1(text);
}

const QString &remoteHostClosedText()
{
    static const QString text = QStringLiteral("The remote host closed the connection");
    return text;
}

} // namespace

TlsServerSocket::TlsServerSocket(const TlsServerContext &context, QObject *parent)
    : QTcpSocket(parent)
    , m_context(context)
{
}

TlsServerSocket::~TlsServerSocket()
{
    // The base class would abort without reaching this class: the connection ends here, with disconnected.
    closeConnection(!m_hasPendingFailure, Unread::Drop);
}

// Takes over a connected descriptor and prepares the handshake, which starts with the client's
// first bytes. On false the descriptor was not adopted, and the caller still has to close it, as
// TcpListener does.
bool TlsServerSocket::setSocketDescriptor(qintptr socketDescriptor, SocketState state, OpenMode openMode)
{
    Endpoint local;
    Endpoint peer;
    if (m_descriptor >= 0 || m_context.isNull() || state != ConnectedState || socketDescriptor < 0
        || !endpointsOf(int(socketDescriptor), &local, &peer)) {
        setSocketError(UnsupportedSocketOperationError);
        setErrorString(QStringLiteral("The descriptor is no connected socket"));
        return false;
    }
    const int descriptor = int(socketDescriptor);
    BIO *const bio = qtaux_network_impl::SocketBio::create(descriptor);
    m_ssl = bio ? SSL_new(m_context.handle()) : nullptr;
    // On a blocking descriptor an OpenSSL call could hold up the whole event loop.
    if (!m_ssl || ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK) != 0) {
        // The SSL object does not own the BIO yet, so each is freed on its own; both functions
        // accept null.
        BIO_free(bio);
        SSL_free(m_ssl);
        m_ssl = nullptr;
        setSocketError(SslInternalError);
        setErrorString(openSslFailureText("Cannot set up TLS"));
        return false;
    }
    // One BIO serves both directions. From here on it belongs to the SSL object, and SSL_free
    // releases it as well.
    SSL_set_bio(m_ssl, bio, bio);
    SSL_set_accept_state(m_ssl);
    m_descriptor = descriptor;
    m_readNotifier = new qtaux_network_impl::SocketActivityNotifier(descriptor, QSocketNotifier::Read, this,
                                                                     [this] { onReadable(); });
    m_writeNotifier = new qtaux_network_impl::SocketActivityNotifier(descriptor, QSocketNotifier::Write, this,
                                                                      [this] { onWritable(); });
    // A connected socket is writable most of the time, so this notifier would fire without end. It
    // is on only while bytes wait to be sent or announced, or OpenSSL asks to write.
    m_writeNotifier->setEnabled(false);
    setLocalAddress(local.address);
    setLocalPort(local.port);
    setPeerAddress(peer.address);
    setPeerPort(peer.port);
    setSocketState(ConnectedState);
    // Unbuffered: what is not read yet stays in OpenSSL's record, or in this class's bounded buffer.
    QIODevice::open(openMode | QIODevice::Unbuffered);
    // Comes after the state is set, because armDeadline picks the time limit by the state.
    armDeadline();
    return true;
}

qintptr TlsServerSocket::socketDescriptor() const
{
    return m_descriptor;
}

QSslCertificate TlsServerSocket::peerCertificate() const
{
    return m_peerCertificateDer.isEmpty() ? QSslCertificate() : QSslCertificate(m_peerCertificateDer, QSsl::Der);
}

// Returns up to maxSize bytes without consuming them, first from m_readBuffer, then from the
// current record. With 5 bytes in the buffer and a maxSize of 20, OpenSSL is asked for 15 more.
QByteArray TlsServerSocket::peekInRecord(qint64 maxSize)
{
    // Bytes that QIODevice holds itself come before all others in the stream, so its own peek has
    // to answer.
    if (QIODevice::bytesAvailable() > 0)
        return peek(maxSize);
    if (maxSize <= 0)
        return QByteArray();
    QByteArray bytes = m_readBuffer.left(qsizetype(maxSize));
    if (bytes.size() == maxSize || !m_ssl || !m_isEncrypted || m_hasPendingFailure)
        return bytes;
    const qsizetype buffered = bytes.size();
    bytes.resize(qsizetype(maxSize));
    ERR_clear_error();
    size_t peeked = 0;
    // A failure shows again on the next readable turn, which ends the connection.
    if (SSL_peek_ex(m_ssl, bytes.data() + buffered, size_t(maxSize - buffered), &peeked) != 1)
        peeked = 0;
    ERR_clear_error();
    bytes.resize(buffered + qsizetype(peeked));
    // The peek may have decrypted a record: the kernel waits until it is read.
    updateReadNotifier();
    return bytes;
}

bool TlsServerSocket::flush()
{
    const qint64 before = pendingWriteSize();
    if (!m_ssl || !m_isEncrypted || m_hasPendingFailure || before == 0)
        return false;
    // The result of writePending is tested first: a failure empties the write buffer, which would
    // otherwise look like progress. 100 bytes shrinking to 40 gives true; a kernel that takes
    // nothing gives false.
    return writePending(Report::Later) && pendingWriteSize() < before;
}

qint64 TlsServerSocket::bytesAvailable() const
{
    // Beside the rest of the current record, what a peek or an earlier receiver left.
    return QIODevice::bytesAvailable() + unreadInBuffer() + (m_ssl && m_isEncrypted ? SSL_pending(m_ssl) : 0);
}

// Searches QIODevice's buffer, then m_readBuffer, then the record. A line may begin in the buffer
// and end in the record; finding its end in the record is enough, since all bytes before it are
// available too.
bool TlsServerSocket::canReadLine() const
{
    if (QIODevice::canReadLine() || m_readBuffer.contains('\n'))
        return true;
    if (!m_ssl || !m_isEncrypted || SSL_pending(m_ssl) <= 0)
        return false;
    // The decrypted rest of the record, looked at where it is.
    char record[SSL3_RT_MAX_PLAIN_LENGTH];
    // One peek shows the whole rest, because the array has room for the largest plaintext of a
    // record.
    size_t peeked = 0;
    ERR_clear_error();
    const bool isPeeked = SSL_peek_ex(m_ssl, record, sizeof record, &peeked) == 1;
    ERR_clear_error();
    return isPeeked && std::memchr(record, '\n', peeked) != nullptr;
}

qint64 TlsServerSocket::bytesToWrite() const
{
    return pendingWriteSize();
}

void TlsServerSocket::close()
{
    // aboutToClose first, then disconnected, in the order of Qt's own sockets.
    const QPointer<TlsServerSocket> alive(this);
    // This emits aboutToClose, and a receiver may delete the socket there.
    QIODevice::close();
    if (!alive)
        return;
    // After close() nothing is left to read, unlike after disconnectFromHost(), which keeps the
    // received bytes.
    m_readBuffer = QByteArray();
    closeConnection(!m_hasPendingFailure, Unread::Drop);
}

void TlsServerSocket::disconnectFromHost()
{
    if (state() == UnconnectedState || m_isDisconnecting)
        return;
    // Unsent bytes delay the end: writeData refuses more from now on, and onWritable closes once
    // the buffer is empty. Before the handshake is done, or after a failure, queued bytes cannot
    // go out, so the connection closes at once.
    if (m_isEncrypted && pendingWriteSize() > 0 && !m_hasPendingFailure) {
        m_isDisconnecting = true;
        setSocketState(ClosingState);
        // Has to follow the change of state, by which armDeadline chooses the closing time limit.
        armDeadline();
        emit stateChanged(ClosingState);
        return;
    }
    closeConnection(!m_hasPendingFailure, Unread::Keep);
}

void TlsServerSocket::setSocketOption(SocketOption option, const QVariant &value)
{
    const SocketOptionRow *const row = socketOptionRowOf(option);
    if (!row || m_descriptor < 0)
        return;
    const int number = value.toInt();
    ::setsockopt(m_descriptor, row->level, row->name, &number, sizeof number);
}

QVariant TlsServerSocket::socketOption(SocketOption option)
{
    const SocketOptionRow *const row = socketOptionRowOf(option);
    int number = 0;
    socklen_t length = sizeof number;
    if (!row || m_descriptor < 0 || ::getsockopt(m_descriptor, row->level, row->name, &number, &length) != 0)
        return QVariant();
    return number;
}

bool TlsServerSocket::waitForConnected(int)
{
    // The socket starts connected; the handshake is what encrypted() tells.
    return state() == ConnectedState;
}

bool TlsServerSocket::waitForReadyRead(int msecs)
{
    if (state() == UnconnectedState)
        return false;
    // Arrivals are counted instead of bytes, because a receiver may read the new bytes during the
    // wait and leave bytesAvailable() as it was.
    const quint64 arrivalsBefore = m_arrivals;
    return waitUntil(msecs, [this, arrivalsBefore] { return m_arrivals != arrivalsBefore; });
}

bool TlsServerSocket::waitForBytesWritten(int msecs)
{
    // Bytes that are already sent but not yet announced also justify waiting, since their
    // bytesWritten is still to come.
    if (state() == UnconnectedState || (pendingWriteSize() == 0 && m_unannouncedWritten == 0))
        return false;
    const quint64 announcementsBefore = m_writeAnnouncements;
    return waitUntil(msecs, [this, announcementsBefore] { return m_writeAnnouncements != announcementsBefore; });
}

bool TlsServerSocket::waitForDisconnected(int msecs)
{
    if (state() == UnconnectedState)
        return false;
    return waitUntil(msecs, [this] { return state() == UnconnectedState; });
}

// Stands in for the event loop for this one socket: it polls the descriptor and calls the same
// handlers as the notifiers until isDone holds. After a failure isDone is asked once more, because
// the end of the connection is just what waitForDisconnected waits for.
template<class IsDone>
bool TlsServerSocket::waitUntil(int msecs, IsDone isDone)
{
    const QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(msecs));
    const QPointer<TlsServerSocket> alive(this);
    while (!isDone()) {
        // The queued report of this failure needs the event loop, which does not run here, so it
        // is made directly.
        if (m_hasPendingFailure) {
            reportPendingFailure();
            return alive && isDone();
        }
        if (m_descriptor < 0)
            return false;
        // A record that a receiver is still looking at must not keep the kernel's bytes from coming.
        if (m_isEncrypted && SSL_pending(m_ssl) > 0 && !takeRecords(false, Report::AtOnce))
            return alive && isDone();
        // The notifiers' enabled flags decide what is polled, so waiting follows the same limits
        // as the event loop.
        updateReadNotifier();
        const short events = short((m_readNotifier->isEnabled() ? POLLIN : 0) | (m_writeNotifier->isEnabled() ? POLLOUT : 0));
        if (events == 0) {
            // Only a full read buffer stops both directions: the receiver has to read first.
            setSocketError(TemporaryError);
            setErrorString(QStringLiteral("The read buffer is full"));
            return false;
        }
        pollfd descriptor{m_descriptor, events, 0};
        // An expired deadline leaves 0 ms, so poll returns at once and the wait ends as a timeout.
        // After an interrupting signal the loop polls again with the time that is left.
        const int ready = ::poll(&descriptor, 1, deadline.isForever() ? -1 : int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            setSocketError(SocketTimeoutError);
            setErrorString(QStringLiteral("Socket operation timed out"));
            return false;
        }
        // Hang-up and error count as ready, so that the OpenSSL call meets the end of the
        // connection instead of the loop spinning on it. If onWritable closes the connection
        // first, onReadable returns at once.
        const bool isReadable = (events & POLLIN) && (descriptor.revents & (POLLIN | POLLHUP | POLLERR));
        if ((events & POLLOUT) && (descriptor.revents & (POLLOUT | POLLHUP | POLLERR))) {
            onWritable();
            if (!alive)
                return false;
        }
        if (isReadable) {
            onReadable();
            if (!alive)
                return false;
        }
    }
    return true;
}

bool TlsServerSocket::event(QEvent *event)
{
    if (event->type() == QEvent::ThreadChange && m_deadline) {
        // A GreenTimer belongs to the thread that started it: the deadline starts anew on the socket's new thread.
        disarmDeadline();
        // Posted calls move with the object and so run on the new thread. armDeadline looks at the
        // state again and starts nothing if the handshake has finished by then.
        QMetaObject::invokeMethod(this, &TlsServerSocket::armDeadline, Qt::QueuedConnection);
    }
    return QTcpSocket::event(event);
}

// Serves m_readBuffer first and turns to OpenSSL only when that is empty, which keeps the stream
// in order. With 10 bytes buffered and a maxSize of 50, it copies 10 and asks for up to 40 more.
qint64 TlsServerSocket::readData(char *data, qint64 maxSize)
{
    qint64 copied = qMin(maxSize, unreadInBuffer());
    if (copied > 0) {
        std::memcpy(data, m_readBuffer.constData(), size_t(copied));
        if (copied == unreadInBuffer())
            m_readBuffer = QByteArray();
        else
            m_readBuffer.remove(0, qsizetype(copied));
    }
    if (copied < maxSize && m_readBuffer.isEmpty() && m_ssl && m_isEncrypted && !m_hasPendingFailure) {
        // SSL_get_error also looks at the thread's error queue, where an old entry would make a
        // mere wait look like a failure. The other OpenSSL calls clear it for the same reason.
        ERR_clear_error();
        size_t received = 0;
        const int result = SSL_read_ex(m_ssl, data + copied, size_t(maxSize - copied), &received);
        if (result == 1) {
            copied += qint64(received);
        } else {
            const int error = SSL_get_error(m_ssl, result);
            if (error == SSL_ERROR_WANT_WRITE)
                m_writeNotifier->setEnabled(true);
            else if (error != SSL_ERROR_WANT_READ)
                // The end of the connection is dealt with on a later turn, not inside the caller's read.
                QMetaObject::invokeMethod(this, &TlsServerSocket::onReadable, Qt::QueuedConnection);
        }
    }
    // Reading may have finished the record or made room in the buffer, so the kernel's bytes can
    // come again.
    updateReadNotifier();
    // While the connection lives, nothing to read gives 0; -1 tells that it has ended and that all
    // bytes were read.
    return copied == 0 && !m_ssl && maxSize > 0 ? -1 : copied;
}

qint64 TlsServerSocket::readLineData(char *data, qint64 maxSize)
{
    // The line may go on in the record: the record joins the buffer, where the line end is looked for.
    if (!m_readBuffer.contains('\n') && !takeRecords(false, Report::Later))
        return -1;
    const qsizetype lineEnd = m_readBuffer.indexOf('\n');
    // The line includes its line break: for "ab" followed by a break, the index is 2 and the size
    // 3. Without a break all buffered bytes are returned as a part of the line.
    const qint64 lineSize = lineEnd < 0 ? unreadInBuffer() : qint64(lineEnd) + 1;
    if (lineSize == 0)
        return m_ssl ? 0 : -1;
    return readData(data, qMin(maxSize, lineSize));
}

qint64 TlsServerSocket::writeData(const char *data, qint64 size)
{
    if (!m_ssl || m_hasPendingFailure || state() != ConnectedState) {
        setErrorString(QStringLiteral("The socket is not connected"));
        return -1;
    }
    // All bytes are accepted, even if the kernel takes only some of them now. Before the handshake
    // is done they just wait here, and continueHandshake starts sending them.
    m_writeBuffer.append(data, qsizetype(size));
    // A failure here is reported on a later turn: the caller's receivers must not run inside its write.
    if (m_isEncrypted && !writePending(Report::Later))
        return -1;
    // bytesWritten comes on a later turn, as from any socket.
    m_writeNotifier->setEnabled(true);
    return size;
}

void TlsServerSocket::onReadable()
{
    if (!m_ssl || m_hasPendingFailure)
        return;
    if (!m_isEncrypted) {
        continueHandshake();
        return;
    }
    if (!m_readBuffer.isEmpty()) {
        // Later records join what is left, in order.
        const qint64 before = unreadInBuffer();
        // takeRecords comes first in the condition because its false may mean that the socket is
        // already deleted. Only growth counts as an arrival, so a turn without new data stays
        // silent.
        if (takeRecords(true, Report::AtOnce) && unreadInBuffer() > before) {
            ++m_arrivals;
            announceReadyRead();
        }
        return;
    }
    // A peek decrypts one record and takes nothing from it; the end of the stream shows here as well.
    ERR_clear_error();
    // Asking for one byte is enough to make OpenSSL decrypt the record.
    char byte = 0;
    size_t peeked = 0;
    const int result = SSL_peek_ex(m_ssl, &byte, 1, &peeked);
    if (result == 1) {
        // Counted before the signal, so that a wait around this call sees the arrival even if the
        // receiver reads everything.
        ++m_arrivals;
        // Until the record is read, the kernel's further bytes wait there.
        updateReadNotifier();
        announceReadyRead();
        return;
    }
    handleSslError(result, Report::AtOnce);
}

void TlsServerSocket::onWritable()
{
    if (!m_ssl || m_hasPendingFailure)
        return;
    // Off first; what follows turns it on again if OpenSSL still has to wait for the kernel.
    m_writeNotifier->setEnabled(false);
    if (!m_isEncrypted) {
        continueHandshake();
        return;
    }
    if (!writePending(Report::AtOnce))
        return;
    if (m_unannouncedWritten > 0) {
        // The counter is reset before the signal because a receiver may write more, and those
        // bytes belong to the next announcement.
        const qint64 written = m_unannouncedWritten;
        m_unannouncedWritten = 0;
        ++m_writeAnnouncements;
        const QPointer<TlsServerSocket> alive(this);
        emit bytesWritten(written);
        if (!alive)
            return;
    }
    // A receiver of bytesWritten may have closed the connection, so m_ssl is tested again.
    if (m_isDisconnecting && m_ssl && pendingWriteSize() == 0)
        closeConnection(true, Unread::Keep);
}

void TlsServerSocket::continueHandshake()
{
    ERR_clear_error();
    const int result = SSL_do_handshake(m_ssl);
    // Usually this only means that the peer's next bytes are awaited. handleSslError then changes
    // nothing, and the next readable turn continues the handshake.
    if (result != 1) {
        handleSslError(result, Report::AtOnce);
        return;
    }
    // Set before encrypted() is emitted, so that its receivers can already read and write.
    m_isEncrypted = true;
    disarmDeadline();
    // Kept in its byte form, which costs nothing when the client sent none, and outlives the connection.
    if (X509 *const certificate = SSL_get0_peer_certificate(m_ssl)) {
        // The first call only measures. The second writes and moves the pointer it is given, so it
        // gets a separate one.
        const int size = i2d_X509(certificate, nullptr);
        if (size > 0) {
            m_peerCertificateDer.resize(size);
            auto *derBytes = reinterpret_cast<unsigned char *>(m_peerCertificateDer.data());
            i2d_X509(certificate, &derBytes);
        }
    }
    // Bytes written during the handshake were only queued and go out on the next writable turn.
    if (pendingWriteSize() > 0)
        m_writeNotifier->setEnabled(true);
    emit encrypted();
}

// Moves decrypted bytes into m_readBuffer up to its limit. Without fromKernel it takes only the
// rest of the current record and reads nothing new. True means that the connection stands; after
// false with Report::AtOnce the socket may be deleted.
bool TlsServerSocket::takeRecords(bool fromKernel, Report report)
{
    if (!m_ssl || !m_isEncrypted || m_hasPendingFailure)
        return true;
    bool hasTaken = false;
    while (unreadInBuffer() < readBufferLimit()) {
        const qint64 pending = SSL_pending(m_ssl);
        if (pending == 0 && !fromKernel)
            break;
        // The size is bounded by the room left: with 300 bytes pending and room for 100, 100 are
        // taken and the rest stays in the record.
        const qint64 wanted = qMin(pending > 0 ? pending : qint64(SSL3_RT_MAX_PLAIN_LENGTH),
                                   readBufferLimit() - unreadInBuffer());
        const qsizetype offset = m_readBuffer.size();
        // The buffer grows first so that OpenSSL writes straight into it, and is then cut to what
        // came: 50 old bytes and 20 received of 300 wanted leave 70.
        m_readBuffer.resize(offset + qsizetype(wanted));
        ERR_clear_error();
        size_t received = 0;
        const int result = SSL_read_ex(m_ssl, m_readBuffer.data() + offset, size_t(wanted), &received);
        m_readBuffer.resize(offset + qsizetype(result == 1 ? received : 0));
        if (result == 1) {
            hasTaken = true;
            continue;
        }
        if (m_readBuffer.isEmpty())
            m_readBuffer = QByteArray();
        // After new bytes the end waits for the next turn, so that their readyRead comes before it.
        if (hasTaken) {
            ERR_clear_error();
            break;
        }
        return handleSslError(result, report);
    }
    updateReadNotifier();
    return true;
}

void TlsServerSocket::announceReadyRead()
{
    // A receiver that waits inside its slot learns of the new bytes from its wait, and is told again after it.
    if (m_isAnnouncingReadyRead)
        return;
    const qint64 before = bytesAvailable();
    const QPointer<TlsServerSocket> alive(this);
    m_isAnnouncingReadyRead = true;
    emit readyRead();
    if (!alive)
        return;
    m_isAnnouncingReadyRead = false;
    // What the receiver left moves out of the record, so that later records and the peer's close come on.
    if (!takeRecords(false, Report::AtOnce) || !alive)
        return;
    const qint64 after = bytesAvailable();
    // A receiver that read only part is told again on a later turn: 100 bytes down to 40 repeats
    // the signal. One that left all 100 is not, or the signal would repeat without end.
    if (after > 0 && after != before && !m_isReannounceQueued) {
        m_isReannounceQueued = true;
        QMetaObject::invokeMethod(this, &TlsServerSocket::reannounceReadyRead, Qt::QueuedConnection);
    }
}

void TlsServerSocket::reannounceReadyRead()
{
    // Cleared first, so that the announcement below can queue another one.
    m_isReannounceQueued = false;
    if (bytesAvailable() > 0)
        announceReadyRead();
}

// Sends as much as the kernel takes. True means that the connection stands, not that the buffer is
// empty; the rest waits for the next writable turn.
bool TlsServerSocket::writePending(Report report)
{
    while (pendingWriteSize() > 0) {
        ERR_clear_error();
        size_t written = 0;
        const int result = SSL_write_ex(m_ssl, m_writeBuffer.constData() + m_writeOffset, size_t(pendingWriteSize()),
                                        &written);
        if (result != 1)
            return handleSslError(result, report);
        // Of 100 queued bytes, 40 sent only move the offset to 40. At 60, more than half, the
        // front is removed and the offset returns to 0.
        m_writeOffset += qsizetype(written);
        m_unannouncedWritten += qint64(written);
        // The sent front goes once it is the larger part, so a large write is not moved byte by byte.
        if (m_writeOffset > m_writeBuffer.size() / 2) {
            m_writeBuffer.remove(0, m_writeOffset);
            m_writeOffset = 0;
        }
    }
    m_writeBuffer = QByteArray();
    m_writeOffset = 0;
    return true;
}

// Returns true when OpenSSL merely waits for the socket and false when the connection has ended.
// In the second case Report::AtOnce has already emitted signals, so the caller must not touch
// members without checking that the socket is alive.
bool TlsServerSocket::handleSslError(int result, Report report)
{
    // Saved at once, because the calls below may change errno.
    const int savedErrno = errno;
    const int error = SSL_get_error(m_ssl, result);
    SocketError socketError = m_isEncrypted ? SslInternalError : SslHandshakeFailedError;
    QString text;
    switch (error) {
    case SSL_ERROR_WANT_READ:
        return true;
    case SSL_ERROR_WANT_WRITE:
        m_writeNotifier->setEnabled(true);
        return true;
    // The peer ended TLS in the regular way, with its closing message.
    case SSL_ERROR_ZERO_RETURN:
        socketError = RemoteHostClosedError;
        break;
    case SSL_ERROR_SYSCALL:
        // A peer that drops the connection without a closing message counts as a remote close too,
        // unless OpenSSL queued an error of its own.
        if (ERR_peek_error() == 0
            && (savedErrno == 0 || savedErrno == ECONNRESET || savedErrno == EPIPE)) {
            socketError = RemoteHostClosedError;
        }
        break;
    default:
        break;
    }
    if (socketError == RemoteHostClosedError) {
        ERR_clear_error();
        text = remoteHostClosedText();
    } else {
        text = openSslFailureText(m_isEncrypted ? "TLS error" : "Error during SSL handshake");
    }
    if (report == Report::AtOnce)
        fail(socketError, text);
    else
        failLater(socketError, text);
    return false;
}

void TlsServerSocket::fail(SocketError error, const QString &text)
{
    // Error and text are set before the signal, so that receivers can read them from the socket.
    setSocketError(error);
    setErrorString(text);
    const QPointer<TlsServerSocket> alive(this);
    emit errorOccurred(error);
    // No goodbye after a failure: the peer is gone or does not speak TLS.
    if (alive)
        closeConnection(false, Unread::Keep);
}

// Records a failure for a later turn. The first one wins; unsent bytes are dropped and both
// notifiers are stopped, so that no handler runs on the broken connection before the report.
void TlsServerSocket::failLater(SocketError error, const QString &text)
{
    if (m_hasPendingFailure)
        return;
    m_hasPendingFailure = true;
    m_pendingFailure = error;
    m_pendingFailureText = text;
    m_writeBuffer = QByteArray();
    m_writeOffset = 0;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    QMetaObject::invokeMethod(this, &TlsServerSocket::reportPendingFailure, Qt::QueuedConnection);
}

void TlsServerSocket::reportPendingFailure()
{
    // The failure may have been reported by waitUntil already, or been cleared by closeConnection,
    // before this queued call runs.
    if (!m_hasPendingFailure)
        return;
    m_hasPendingFailure = false;
    // The text is moved into a temporary, which outlives the call even if a receiver deletes the
    // socket.
    fail(m_pendingFailure, std::exchange(m_pendingFailureText, QString()));
}

void TlsServerSocket::closeConnection(bool sayGoodbye, Unread unread)
{
    // Makes a second call harmless, including one from a receiver of the signals below.
    if (m_descriptor < 0)
        return;
    disarmDeadline();
    if (m_isEncrypted) {
        // What was received stays readable after the end, as with Qt's own sockets, beyond the buffer's limit.
        while (unread == Unread::Keep && SSL_pending(m_ssl) > 0) {
            const qsizetype offset = m_readBuffer.size();
            m_readBuffer.resize(offset + SSL_pending(m_ssl));
            size_t received = 0;
            if (SSL_read_ex(m_ssl, m_readBuffer.data() + offset, size_t(m_readBuffer.size() - offset), &received) != 1)
                received = 0;
            m_readBuffer.resize(offset + qsizetype(received));
            if (received == 0)
                break;
        }
        if (sayGoodbye) {
            ERR_clear_error();
            // Called once, this sends the closing message but does not wait for the peer's.
            SSL_shutdown(m_ssl);
        }
    }
    ERR_clear_error();
    SSL_free(m_ssl);
    m_ssl = nullptr;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    // Deleted later because this may run inside the handler of one of them.
    m_readNotifier->deleteLater();
    m_writeNotifier->deleteLater();
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    ::close(m_descriptor);
    // From here the socket counts as closed. All remaining state is reset before the first signal,
    // so receivers find it consistent.
    m_descriptor = -1;
    m_writeBuffer = QByteArray();
    m_writeOffset = 0;
    m_unannouncedWritten = 0;
    m_isDisconnecting = false;
    m_hasPendingFailure = false;
    // Read before it is overwritten, since disconnected is emitted only if there was a connection.
    const SocketState previous = state();
    setSocketState(UnconnectedState);
    const QPointer<TlsServerSocket> alive(this);
    emit stateChanged(UnconnectedState);
    // The order of Qt's own sockets: the end of the read channel, then disconnected.
    if (alive)
        emit readChannelFinished();
    if (alive && (previous == ConnectedState || previous == ClosingState))
        emit disconnected();
}

// Decides whether the kernel is read. It is not while a decrypted record waits, the buffer is full
// or a failure is pending. The kernel's buffer then fills, and TCP slows the peer down.
void TlsServerSocket::updateReadNotifier()
{
    if (!m_readNotifier)
        return;
    const bool isRecordPending = m_isEncrypted && SSL_pending(m_ssl) > 0;
    m_readNotifier->setEnabled(!isRecordPending && !m_hasPendingFailure && unreadInBuffer() < readBufferLimit());
}

qint64 TlsServerSocket::readBufferLimit() const
{
    // A size of 0 means unlimited for Qt; here the class's own limit applies instead.
    return readBufferSize() > 0 ? readBufferSize() : ReadBufferLimit;
}

// One timer serves both the handshake and the closing phase. In other states, or with a time limit
// of 0 or less, none is started.
void TlsServerSocket::armDeadline()
{
    qint64 millis = 0;
    if (state() == ConnectedState && !m_isEncrypted)
        millis = m_handshakeTimeoutMillis;
    else if (state() == ClosingState)
        millis = ClosingTimeoutMillis;
    if (millis <= 0)
        return;
    if (!m_deadline) {
        m_deadline = new GreenTimer(this);
        m_deadline->setSingleShot(true);
        connect(m_deadline, &GreenTimer::timeout, this, &TlsServerSocket::onDeadline);
    }
    m_deadline->startWithInterval(millis);
}

void TlsServerSocket::disarmDeadline()
{
    if (!m_deadline)
        return;
    m_deadline->stop();
    // It may be the sender whose timeout runs right now.
    m_deadline->deleteLater();
    m_deadline = nullptr;
}

void TlsServerSocket::onDeadline()
{
    // Closing with unsent bytes begins only after the handshake, so this flag tells which of the
    // two deadlines ran out.
    if (m_isEncrypted)
        fail(SocketTimeoutError, QStringLiteral("The peer took no more bytes before the closing deadline"));
    else
        fail(SocketTimeoutError, QStringLiteral("The TLS handshake did not complete in time"));
}
