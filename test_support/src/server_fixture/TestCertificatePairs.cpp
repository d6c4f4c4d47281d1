#include "TestCertificatePairs.h"

#include "TestFiles.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

constexpr int ToolTimeoutMillis = 120000;

TestCertificatePairs::Pair makePair(const QString &commonName, const QByteArray &password)
{
    // QTemporaryDir makes its directory 0700; the umask keeps the key file 0600 from its creation on.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QStringList arguments{QStringLiteral("req"),   QStringLiteral("-x509"),  QStringLiteral("-newkey"),
                          QStringLiteral("rsa:2048"), QStringLiteral("-keyout"), keyPath,
                          QStringLiteral("-out"),  certificatePath,        QStringLiteral("-days"),
                          QStringLiteral("30"),    QStringLiteral("-subj"),  QStringLiteral("/CN=") + commonName};
    if (password.isEmpty())
        arguments << QStringLiteral("-noenc");
    else
        arguments << QStringLiteral("-passout") << QStringLiteral("env:TORVEX_TEST_KEY_PASSWORD");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TORVEX_TEST_KEY_PASSWORD"), QString::fromUtf8(password));
    tool.setProcessEnvironment(environment);
    tool.setChildProcessModifier([] { ::umask(077); });
    tool.start(QStringLiteral("openssl"), arguments);
    if (!tool.waitForFinished(ToolTimeoutMillis) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return {readFile(certificatePath), readFile(keyPath), password};
}

} // namespace

const TestCertificatePairs::Pair &TestCertificatePairs::preloaded()
{
    static const Pair pair = makePair(QStringLiteral("preloaded.test"), QByteArray());
    return pair;
}

const TestCertificatePairs::Pair &TestCertificatePairs::configured()
{
    static const Pair pair = makePair(QStringLiteral("configured.test"), QByteArrayLiteral("k3y pass, w0rd"));
    return pair;
}

const TestCertificatePairs::Pair &TestCertificatePairs::other()
{
    static const Pair pair = makePair(QStringLiteral("other.test"), QByteArray());
    return pair;
}

QByteArray TestCertificatePairs::fingerprintOf(const QByteArray &certificatePem)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(certificatePem, QSsl::Pem);
    if (certificates.isEmpty())
        return {};
    return certificates.constFirst().digest(QCryptographicHash::Sha256).toHex(':').toUpper();
}
