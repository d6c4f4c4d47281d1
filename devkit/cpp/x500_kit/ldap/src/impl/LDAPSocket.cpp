/*
 * Times and logs a connection attempt by listening to the socket's own signals. State changes
 * start and stop a single-shot timer, and its expiry is raised as an ordinary socket error, so
 * time-outs and network failures take the same path through onError.
 */
#include "LDAPSocket.h"

#include "SslErrorText.h"

#include <QDebug>

namespace ldap_impl {

LDAPSocket::LDAPSocket(int connectTimeoutMs, QObject *parent) : QSslSocket(parent)
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(connectTimeoutMs);
    QObject::connect(&m_connectTimer, &QTimer::timeout, this, &LDAPSocket::onTimeout);
    QObject::connect(this, &QAbstractSocket::connected, this, &LDAPSocket::onConnected);
    QObject::connect(this, &QSslSocket::encrypted, this, &LDAPSocket::onEncrypted);
    QObject::connect(this, &QAbstractSocket::errorOccurred, this, &LDAPSocket::onError);
    QObject::connect(this, &QSslSocket::sslErrors, this, &LDAPSocket::onSSLErrors);
    QObject::connect(this, &QAbstractSocket::stateChanged, this, &LDAPSocket::onStateChanged);
}

LDAPSocket::~LDAPSocket()
{
    QObject::disconnect(this, nullptr, this, nullptr);
}

void LDAPSocket::connectToServer(const QString &host, quint16 port, bool tls)
{
    // Stored before the connection is opened, because the state changes and errors that follow
    // read these fields.
    m_host = host;
    m_port = port;
    m_tls = tls;
    if (tls)
        connectToHostEncrypted(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    else
        connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

QString LDAPSocket::peerText() const
{
    // Until the socket knows its peer, the name is empty and the port 0, so the requested values
    // stand in: host "dc" and port 389 give "dc:389".
    const QString name = peerName().isEmpty() ? m_host : peerName();
    return name + u':' + QString::number(peerPort() != 0 ? peerPort() : m_port);
}

void LDAPSocket::onTimeout()
{
    // The text must be set before the signal, as onError logs errorString().
    setErrorString(QStringLiteral("The socket operation timed out."));
    emit errorOccurred(QAbstractSocket::SocketTimeoutError);
}

void LDAPSocket::onConnected()
{
    qInfo().noquote() << "Connected to: " + peerText();
}

void LDAPSocket::onEncrypted()
{
    // The socket is already in ConnectedState when the handshake ends, so no state change follows
    // that would stop the timer.
    m_connectTimer.stop();
    qInfo().noquote() << "Encrypted connection: " + peerText();
}

void LDAPSocket::onError(QAbstractSocket::SocketError)
{
    m_connectTimer.stop();
    qCritical().noquote() << "Error " + errorString() + ", connection: " + peerText();
}

void LDAPSocket::onSSLErrors(const QList<QSslError> &errors)
{
    // Only logs; the errors are not ignored here.
    qWarning().noquote() << sslErrorsToString(errors) + ", connection: " + peerText();
}

void LDAPSocket::onStateChanged(QAbstractSocket::SocketState state)
{
    // The attempt is timed until the connection is usable: for TLS that includes the handshake.
    const bool attempting = state == HostLookupState || state == ConnectingState
        || (state == ConnectedState && m_tls && !isEncrypted());
    if (attempting) {
        // A running timer is left alone, so host lookup, connecting and the TLS handshake share
        // one interval instead of getting a fresh one each.
        if (!m_connectTimer.isActive())
            m_connectTimer.start();
    } else {
        m_connectTimer.stop();
    }
}

} // namespace ldap_impl
