#pragma once

#include <QString>

// Certificates made once per test binary with the openssl tool: a test CA, which is added to the process's
// default TLS configuration, a server certificate it signed for 127.0.0.1, and one it did not sign.
class TestCertificates
{
public:
    static const TestCertificates &instance();

    QString trustedCertificatePath() const;
    QString trustedKeyPath() const;
    QString untrustedCertificatePath() const;
    QString untrustedKeyPath() const;
    bool isValid() const { return m_isValid; }

private:
    TestCertificates();
    QString path(const QString &name) const;

    QString m_directory;
    bool m_isValid = false;
};
