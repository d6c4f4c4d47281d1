#pragma once

#include <QByteArray>
#include <QString>

// An administrator-supplied TLS certificate with its private key, used in place of the self-signed one.
class ServerSslOptions
{
public:
    ServerSslOptions() = default;
    ServerSslOptions(bool isUseCaCertificateForSsl, const QString &caCertificateInPem,
                     const QString &caCertificatePrivateKey, const QString &privateKeyPassword);

    static const ServerSslOptions &defaults();

    bool isNull() const { return m_isNull; }
    bool isUseCaCertificateForSsl() const { return m_isUseCaCertificateForSsl; }
    const QString &caCertificateInPem() const { return m_caCertificateInPem; }
    const QString &caCertificatePrivateKey() const { return m_caCertificatePrivateKey; }
    const QString &privateKeyPassword() const { return m_privateKeyPassword; }

    // The copy handed to clients: the private key and its password emptied.
    ServerSslOptions withoutSecrets() const;

    // Damaged bytes give the null record and one Critical entry.
    static ServerSslOptions fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    // Secrets appear only as their lengths.
    QString toString() const;

private:
    bool m_isNull = true;
    bool m_isUseCaCertificateForSsl = false;
    QString m_caCertificateInPem;
    QString m_caCertificatePrivateKey;
    QString m_privateKeyPassword;
};
