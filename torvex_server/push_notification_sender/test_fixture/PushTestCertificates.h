#pragma once

#include <QString>

// Certificates for the stand-ins, made once per test binary with the openssl tool: a test CA, a server
// certificate for 127.0.0.1 signed by it, and a self-signed one for 127.0.0.1 that nothing trusts.
class PushTestCertificates
{
public:
    static const PushTestCertificates &instance();

    QString m_caCertificateFile;
    QString m_serverCertificateFile;
    QString m_serverKeyFile;
    QString m_untrustedCertificateFile;
    QString m_untrustedKeyFile;
};
