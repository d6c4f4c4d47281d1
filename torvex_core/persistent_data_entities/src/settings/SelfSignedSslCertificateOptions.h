#pragma once

#include <QByteArray>
#include <QString>

// The certificate and key that the server generated for itself; the null record means none yet.
class SelfSignedSslCertificateOptions
{
public:
    SelfSignedSslCertificateOptions() = default;
    SelfSignedSslCertificateOptions(const QByteArray &caCertificateInPem, const QByteArray &privateKeyInPem);

    bool isNull() const { return m_isNull; }
    const QByteArray &caCertificateInPem() const { return m_caCertificateInPem; }
    const QByteArray &privateKeyInPem() const { return m_privateKeyInPem; }

    // The copy handed to clients: the private key emptied.
    SelfSignedSslCertificateOptions withoutSecrets() const;

    // Empty bytes give the null record silently; damaged bytes give it with one Critical entry.
    static SelfSignedSslCertificateOptions fromByteArray(const QByteArray &bytes);
    // The null record writes no bytes.
    QByteArray toByteArray() const;
    // Only the sizes of the two PEM texts.
    QString toString() const;

private:
    bool m_isNull = true;
    QByteArray m_caCertificateInPem;
    QByteArray m_privateKeyInPem;
};
