#include "TestCertificates.h"

#include <QDir>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

namespace {

bool runOpenSsl(const QString &directory, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A CA named caName and a 127.0.0.1 server certificate it signed, as <prefix>ca.pem, <prefix>server.pem/.key.
bool makeChain(const QString &directory, const QString &prefix, const QString &caName)
{
    const QString extensions = directory + QStringLiteral("/") + prefix + QStringLiteral("ext.cnf");
    QFile file(extensions);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    file.close();
    return runOpenSsl(directory, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                  "/CN=" + caName, "-keyout", prefix + "ca.key", "-out", prefix + "ca.pem"})
            && runOpenSsl(directory, {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                                      "-keyout", prefix + "server.key", "-out", prefix + "server.csr"})
            && runOpenSsl(directory, {"x509", "-req", "-in", prefix + "server.csr", "-CA", prefix + "ca.pem",
                                      "-CAkey", prefix + "ca.key", "-CAcreateserial", "-days", "2", "-extfile",
                                      extensions, "-out", prefix + "server.pem"});
}

} // namespace

const TestCertificates &TestCertificates::instance()
{
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    static QTemporaryDir directory;
    m_directory = directory.path();
    m_isValid = makeChain(m_directory, QStringLiteral("trusted-"), QStringLiteral("Torvex Test CA"))
            && makeChain(m_directory, QStringLiteral("untrusted-"), QStringLiteral("Unknown CA"));
    if (!m_isValid)
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(path(QStringLiteral("trusted-ca.pem"))));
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
