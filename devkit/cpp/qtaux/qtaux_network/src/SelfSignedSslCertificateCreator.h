#pragma once

#include "SslCertificate.h"

#include <QByteArray>
#include <QStringList>

// Makes and loads the certificate and key of the TLS listener. On failure both give a null SslCertificate
// and, when an error list is given, the lines of the calling thread's OpenSSL error queue. Nothing is logged.
class SelfSignedSslCertificateCreator
{
public:
    // A new 4096-bit RSA key with a self-signed X.509 v1 certificate: serial 1, empty subject and issuer,
    // valid from now for 1095 days, signed with SHA-384.
    static SslCertificate createSelfSigned(QStringList *errors);

    // Reads the first certificate and the private key; an empty passphrase means the key is not encrypted.
    // A key that does not belong to the certificate is refused.
    static SslCertificate fromPem(const QByteArray &certificatePem, const QByteArray &privateKeyPem,
                                  const QByteArray &passphrase, QStringList *errors);
};
