#include "TlsServerSocket.h"

#include "impl/SocketBio.h"

#include <QSocketNotifier>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Endpoint
{
    QHostAddress address;
    quint16 port = 0;
};

Endpoint endpointOf(const sockaddr_storage &storage)
{
    const auto *const address = reinterpret_cast<const sockaddr *>(&storage);
    if (storage.ss_family == AF_INET6)
        return {QHostAddress(address), ntohs(reinterpret_cast<const sockaddr_in6 *>(&storage)->sin6_port)};
    return {QHostAddress(address), ntohs(reinterpret_cast<const sockaddr_in *>(&storage)->sin_port)};
}

bool endpointsOf(int descriptor, Endpoint *local, Endpoint *peer)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    if (::getsockname(descriptor, reinterpret_cast<sockaddr *>(&storage), &length) != 0)
        return false;
    *local = endpointOf(storage);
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
    const unsigned long error = ERR_get_error();
    ERR_clear_error();
    if (error == 0)
        return QString::fromLatin1(what);
    ERR_error_string_n(error, text, sizeof text);
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLatin1(text);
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
    closeConnection(true);
}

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
    if (!m_ssl || ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK) != 0) {
        BIO_free(bio);
        SSL_free(m_ssl);
        m_ssl = nullptr;
        setSocketError(SslInternalError);
        setErrorString(openSslFailureText("Cannot set up TLS"));
        return false;
    }
    SSL_set_bio(m_ssl, bio, bio);
    SSL_set_accept_state(m_ssl);
    m_descriptor = descriptor;
    m_readNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &TlsServerSocket::onReadable);
    m_writeNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &TlsServerSocket::onWritable);
    setLocalAddress(local.address);
    setLocalPort(local.port);
    setPeerAddress(peer.address);
    setPeerPort(peer.port);
    setSocketState(ConnectedState);
    // Unbuffered: what is not read yet stays in OpenSSL's record, not in a copy of the device's.
    QIODevice::open(openMode | QIODevice::Unbuffered);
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

QByteArray TlsServerSocket::peekInRecord(qint64 maxSize)
{
    if (QIODevice::bytesAvailable() > 0)
        return peek(maxSize);
    if (!m_ssl || !m_isEncrypted || maxSize <= 0)
        return QByteArray();
    QByteArray bytes(qsizetype(maxSize), Qt::Uninitialized);
    ERR_clear_error();
    size_t peeked = 0;
    // A failure shows again on the next readable turn, which ends the connection.
    if (SSL_peek_ex(m_ssl, bytes.data(), bytes.size(), &peeked) != 1)
        peeked = 0;
    ERR_clear_error();
    bytes.resize(qsizetype(peeked));
    return bytes;
}

qint64 TlsServerSocket::bytesAvailable() const
{
    // Beside the rest of the current record, only what a peek took out of it.
    return QIODevice::bytesAvailable() + (m_ssl && m_isEncrypted ? SSL_pending(m_ssl) : 0);
}

qint64 TlsServerSocket::bytesToWrite() const
{
    return pendingWriteSize();
}

void TlsServerSocket::close()
{
    // aboutToClose first, then disconnected, in the order of Qt's own sockets.
    QIODevice::close();
    closeConnection(true);
}

void TlsServerSocket::disconnectFromHost()
{
    if (state() == UnconnectedState)
        return;
    if (m_isEncrypted && pendingWriteSize() > 0) {
        m_isDisconnecting = true;
        setSocketState(ClosingState);
        emit stateChanged(ClosingState);
        return;
    }
    closeConnection(true);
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
    return state() == ConnectedState;
}

bool TlsServerSocket::waitForReadyRead(int)
{
    return false;
}

bool TlsServerSocket::waitForBytesWritten(int)
{
    return false;
}

bool TlsServerSocket::waitForDisconnected(int)
{
    return false;
}

qint64 TlsServerSocket::readData(char *data, qint64 maxSize)
{
    if (!m_ssl)
        return -1;
    if (!m_isEncrypted || maxSize <= 0)
        return 0;
    ERR_clear_error();
    size_t received = 0;
    const int result = SSL_read_ex(m_ssl, data, size_t(maxSize), &received);
    if (result == 1) {
        // The record is used up: the next one may come from the kernel.
        if (SSL_pending(m_ssl) == 0)
            m_readNotifier->setEnabled(true);
        return qint64(received);
    }
    const int error = SSL_get_error(m_ssl, result);
    if (error == SSL_ERROR_WANT_WRITE) {
        m_writeNotifier->setEnabled(true);
    } else if (error != SSL_ERROR_WANT_READ) {
        // The end of the connection is dealt with on a later turn, not inside the caller's read.
        QMetaObject::invokeMethod(this, &TlsServerSocket::onReadable, Qt::QueuedConnection);
    }
    m_readNotifier->setEnabled(true);
    return 0;
}

qint64 TlsServerSocket::readLineData(char *data, qint64 maxSize)
{
    return QIODevice::readLineData(data, maxSize);
}

qint64 TlsServerSocket::skipData(qint64 maxSize)
{
    return QIODevice::skipData(maxSize);
}

qint64 TlsServerSocket::writeData(const char *data, qint64 size)
{
    if (!m_ssl || state() != ConnectedState) {
        setErrorString(QStringLiteral("The socket is not connected"));
        return -1;
    }
    m_writeBuffer.append(data, qsizetype(size));
    if (m_isEncrypted)
        writePending();
    // bytesWritten comes on a later turn, as from any socket.
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(true);
    return size;
}

void TlsServerSocket::onReadable()
{
    if (!m_ssl)
        return;
    if (!m_isEncrypted) {
        continueHandshake();
        return;
    }
    // A peek decrypts one record and takes nothing from it; the end of the stream shows here as well.
    ERR_clear_error();
    char byte = 0;
    size_t peeked = 0;
    const int result = SSL_peek_ex(m_ssl, &byte, 1, &peeked);
    if (result == 1) {
        // Until the record is read, the kernel's further bytes wait there.
        m_readNotifier->setEnabled(false);
        emit readyRead();
        return;
    }
    handleSslError(result);
}

void TlsServerSocket::onWritable()
{
    if (!m_ssl)
        return;
    m_writeNotifier->setEnabled(false);
    if (!m_isEncrypted) {
        continueHandshake();
        return;
    }
    writePending();
    if (!m_ssl)
        return;
    if (m_unannouncedWritten > 0) {
        const qint64 written = m_unannouncedWritten;
        m_unannouncedWritten = 0;
        emit bytesWritten(written);
    }
    if (m_isDisconnecting && pendingWriteSize() == 0)
        closeConnection(true);
}

void TlsServerSocket::continueHandshake()
{
    ERR_clear_error();
    const int result = SSL_do_handshake(m_ssl);
    if (result != 1) {
        handleSslError(result);
        return;
    }
    m_isEncrypted = true;
    // Kept in its byte form, which costs nothing when the client sent none, and outlives the connection.
    if (X509 *const certificate = SSL_get0_peer_certificate(m_ssl)) {
        const int size = i2d_X509(certificate, nullptr);
        if (size > 0) {
            m_peerCertificateDer.resize(size);
            auto *derBytes = reinterpret_cast<unsigned char *>(m_peerCertificateDer.data());
            i2d_X509(certificate, &derBytes);
        }
    }
    if (pendingWriteSize() > 0)
        m_writeNotifier->setEnabled(true);
    emit encrypted();
}

void TlsServerSocket::writePending()
{
    while (m_ssl && pendingWriteSize() > 0) {
        ERR_clear_error();
        size_t written = 0;
        const int result = SSL_write_ex(m_ssl, m_writeBuffer.constData() + m_writeOffset, size_t(pendingWriteSize()),
                                        &written);
        if (result != 1) {
            handleSslError(result);
            return;
        }
        m_writeOffset += qsizetype(written);
        m_unannouncedWritten += qint64(written);
        // The sent front goes once it is the larger part, so a large write is not moved byte by byte.
        if (m_writeOffset > m_writeBuffer.size() / 2) {
            m_writeBuffer.remove(0, m_writeOffset);
            m_writeOffset = 0;
        }
    }
    if (pendingWriteSize() == 0) {
        m_writeBuffer = QByteArray();
        m_writeOffset = 0;
    }
}

void TlsServerSocket::handleSslError(int result)
{
    const int error = SSL_get_error(m_ssl, result);
    switch (error) {
    case SSL_ERROR_WANT_READ:
        return;
    case SSL_ERROR_WANT_WRITE:
        m_writeNotifier->setEnabled(true);
        return;
    case SSL_ERROR_ZERO_RETURN:
        fail(RemoteHostClosedError, QStringLiteral("The remote host closed the connection"));
        return;
    case SSL_ERROR_SYSCALL:
        if (ERR_peek_error() == 0 && (errno == 0 || errno == ECONNRESET || errno == EPIPE)) {
            fail(RemoteHostClosedError, QStringLiteral("The remote host closed the connection"));
            return;
        }
        break;
    default:
        break;
    }
    if (m_isEncrypted)
        fail(SslInternalError, openSslFailureText("TLS error"));
    else
        fail(SslHandshakeFailedError, openSslFailureText("Error during SSL handshake"));
}

void TlsServerSocket::fail(SocketError error, const QString &text)
{
    setSocketError(error);
    setErrorString(text);
    emit errorOccurred(error);
    // No goodbye after a failure: the peer is gone or does not speak TLS.
    closeConnection(false);
}

void TlsServerSocket::closeConnection(bool sayGoodbye)
{
    if (m_descriptor < 0)
        return;
    if (sayGoodbye && m_isEncrypted) {
        ERR_clear_error();
        SSL_shutdown(m_ssl);
    }
    ERR_clear_error();
    SSL_free(m_ssl);
    m_ssl = nullptr;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    m_readNotifier->deleteLater();
    m_writeNotifier->deleteLater();
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    ::close(m_descriptor);
    m_descriptor = -1;
    m_writeBuffer = QByteArray();
    m_writeOffset = 0;
    m_unannouncedWritten = 0;
    m_isDisconnecting = false;
    const SocketState previous = state();
    setSocketState(UnconnectedState);
    emit stateChanged(UnconnectedState);
    if (previous == ConnectedState || previous == ClosingState)
        emit disconnected();
}
