#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a real peer program (openssl, curl) to its end while the event loop keeps turning, so that a server
// on this thread serves it meanwhile.
class PeerProcess
{
public:
    struct Result
    {
        bool finished = false;
        int exitCode = -1;
        QByteArray standardOutput;
    };

    static constexpr int DefaultTimeoutMillis = 60000;

    // The input is written and the write channel closed at once.
    static Result run(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                      int timeoutMillis = DefaultTimeoutMillis);

    // The SHA-256 fingerprint of the certificate that the TLS server on the port presents, as
    // "openssl x509 -noout -fingerprint -sha256" prints it after the '='; empty on failure.
    static QByteArray presentedFingerprint(quint16 port);
};
