#include "TestCertificates.h"

#include "OpenSslTool.h"
#include "TestFiles.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

namespace {

// A CA named caName and a 127.0.0.1 server certificate it signed, as <prefix>ca.pem, <prefix>server.pem/.key.
bool makeChain(const QString &directory, const QString &prefix, const QString &caName)
{
    // This is the start of a path: with the prefix trusted- the CA file becomes trusted-ca.pem in
    // the directory.
    const QString path = directory + QLatin1Char('/') + prefix;
    const OpenSslTool::PemPair ca = OpenSslTool::selfSignedPair(caName);
    const OpenSslTool::PemPair server = OpenSslTool::caSignedPair(
        ca, QStringLiteral("127.0.0.1"), {.extensions = {QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")}});
    return !server.isNull() && writeFile(path + QStringLiteral("ca.pem"), ca.certificatePem)
        && server.writeFiles(path + QStringLiteral("server.pem"), path + QStringLiteral("server.key"));
}

} // namespace

const TestCertificates &TestCertificates::instance()
{
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    // Static, so the files outlast the constructor and are removed when the process ends.
    static QTemporaryDir directory;
    m_directory = directory.path();
    m_isValid = makeChain(m_directory, QStringLiteral("trusted-"), QStringLiteral("Torvex Test CA"))
            && makeChain(m_directory, QStringLiteral("untrusted-"), QStringLiteral("Unknown CA"));
    // Without both chains the default configuration is left as it was.
    if (!m_isValid)
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(path(QStringLiteral("trusted-ca.pem"))));
    // A QSslSocket takes the default configuration when it is created, so instance() must be
    // called before the client makes its socket.
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QString TestCertificates::path(const QString &name) const
{
    return m_directory + QLatin1Char('/') + name;
}

QString TestCertificates::trustedCertificatePath() const
{
    return path(QStringLiteral("trusted-server.pem"));
}

QString TestCertificates::trustedKeyPath() const
{
    return path(QStringLiteral("trusted-server.key"));
}

QString TestCertificates::untrustedCertificatePath() const
{
    return path(QStringLiteral("untrusted-server.pem"));
}

QString TestCertificates::untrustedKeyPath() const
{
    return path(QStringLiteral("untrusted-server.key"));
}
