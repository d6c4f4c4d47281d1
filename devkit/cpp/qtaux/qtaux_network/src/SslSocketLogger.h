#pragma once

#include <QList>
#include <QObject>
#include <QSslError>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>

// Writes the TLS problems of one socket to the log as Debug entries. Lives as the socket's child; it
// ignores no error and offers no pre-shared key, so the handshake fails or succeeds as Qt decides.
class SslSocketLogger : public QObject
{
public:
    explicit SslSocketLogger(QSslSocket *socket);

private:
    void onPeerVerifyError(const QSslError &error);
    void onPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *authenticator);
    void onSslErrors(const QList<QSslError> &errors);
};
