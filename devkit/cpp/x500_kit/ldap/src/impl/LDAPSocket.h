#pragma once

#include <QSslSocket>
#include <QTimer>

namespace ldap_impl {

// The connection to one directory server: a TLS-capable socket that times out a connection attempt and logs what
// happens on it. Its handlers are connected in the constructor, so they run before any listener of the client.
class LDAPSocket : public QSslSocket
{
public:
    LDAPSocket(int connectTimeoutMs, QObject *parent);
    // The base class still signals while it closes; by then these handlers are gone.
    ~LDAPSocket() override;

    // Opens the connection, with TLS from the first octet when asked.
    void connectToServer(const QString &host, quint16 port, bool tls);
    // HOST:PORT of the server, also before the connection is up.
    QString peerText() const;

private:
    void onTimeout();
    void onConnected();
    void onEncrypted();
    void onError(QAbstractSocket::SocketError error);
    void onSSLErrors(const QList<QSslError> &errors);
    void onStateChanged(QAbstractSocket::SocketState state);

    QTimer m_connectTimer;
    QString m_host;
    quint16 m_port = 0;
    bool m_tls = false;
};

} // namespace ldap_impl
