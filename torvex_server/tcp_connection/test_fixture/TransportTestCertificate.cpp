#include "TransportTestCertificate.h"

#include "SelfSignedSslCertificateCreator.h"
#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int ToolTimeoutMillis = 60000;

SslCertificate create()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return SslCertificate();
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess tool;
    tool.start(QStringLiteral("openssl"),
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-noenc"), QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath,
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
    if (!tool.waitForFinished(ToolTimeoutMillis) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return SslCertificate();
    return SelfSignedSslCertificateCreator::fromPem(readFile(certificatePath), readFile(keyPath), QByteArray(), nullptr);
}

} // namespace

const SslCertificate &TransportTestCertificate::get()
{
    static const SslCertificate certificate = create();
    return certificate;
}
