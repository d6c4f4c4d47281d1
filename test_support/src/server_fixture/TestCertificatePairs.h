#pragma once

#include <QByteArray>

// Certificate and key pairs in PEM made once per run by the openssl tool (RSA 2048, so that no test waits for
// an RSA 4096 key it does not need). The tool writes its files 0600 in a 0700 temporary directory that goes
// when the pairs are made. Empty PEM when the tool failed.
class TestCertificatePairs
{
public:
    struct Pair
    {
        QByteArray certificatePem;
        QByteArray privateKeyPem;
        // Empty when the key is not encrypted.
        QByteArray privateKeyPassword;
    };

    // Stands for the stored self-signed pair: an unencrypted key.
    static const Pair &preloaded();
    // An administrator's pair whose key is encrypted with a password.
    static const Pair &configured();
    // A second administrator's pair, unencrypted.
    static const Pair &other();

    // The SHA-256 fingerprint of a certificate, as "openssl x509 -fingerprint -sha256" prints it after the '='.
    static QByteArray fingerprintOf(const QByteArray &certificatePem);
};
