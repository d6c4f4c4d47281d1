#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A TLS certificate with its private key. The default value is null (a null certificate and key).
class SslCertificate
{
public:
    SslCertificate();
    SslCertificate(const QSslCertificate &certificate, const QSslKey &privateKey);

    bool isNull() const { return m_isNull; }
    const QSslCertificate &certificate() const { return m_certificate; }
    const QSslKey &privateKey() const { return m_privateKey; }

    bool operator==(const SslCertificate &other) const;

    // Names the certificate by its SHA-256 digest; of the key only its length in bits.
    QString toString() const;

private:
    bool m_isNull = true;
    QSslCertificate m_certificate;
    QSslKey m_privateKey;
};
