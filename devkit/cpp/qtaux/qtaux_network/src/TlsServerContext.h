#pragma once

#include <QSslCertificate>
#include <QSslKey>

#include <openssl/types.h>

#include <memory>

// The TLS settings that every server socket of one listener shares: the certificate and key are loaded once,
// TLS 1.2 (ECDHE with AES-GCM or ChaCha20-Poly1305 only) and later, the server's cipher order first, no
// compression, no renegotiation, no session resumption. A client certificate is asked
// for but not required; what its verification finds is written to the log as Debug entries and accepted.
// Null by default; copies share the one OpenSSL context.
class TlsServerContext
{
public:
    TlsServerContext() = default;

    // A certificate or key that OpenSSL cannot use is logged as Critical; handshakes then fail.
    static TlsServerContext create(const QSslCertificate &certificate, const QSslKey &key);
    // The same from the key's PEM text: an encrypted key opens with keyPassword alone, and without one it is
    // refused. OpenSSL never asks on the terminal.
    static TlsServerContext fromPem(const QSslCertificate &certificate, const QByteArray &keyPem,
                                    const QByteArray &keyPassword);

    bool isNull() const { return !m_context; }
    SSL_CTX *handle() const { return m_context.get(); }

private:
    std::shared_ptr<SSL_CTX> m_context;
};
