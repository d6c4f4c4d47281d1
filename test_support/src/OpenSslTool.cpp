/*
 * Runs the openssl command line tool to make certificates and keys for tests. Each pair is made in
 * a temporary directory of its own, read back into memory as PEM and returned, and the directory
 * disappears with the call. A self-signed pair takes one command; a CA-signed pair takes a request
 * with a new key and then a signing step with the issuer's files. A failure at any step gives a
 * default-constructed pair instead of a partial one.
 */
#include "OpenSslTool.h"

#include "TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

constexpr int kTimeoutMillis = 120000;
const QString kPasswordVariable = QStringLiteral("TORVEX_TEST_KEY_PASSWORD");

// Feeds the input to the tool, waits for its end and collects both output streams. A tool that
// cannot be started gives a default Result. The timeout applies separately to the start and to the
// run.
OpenSslTool::Result runTool(const QStringList &arguments, const QByteArray &input,
                            const QByteArray &keyPassword = QByteArray())
{
    QProcess process;
    // The password travels in the child's environment, as command line arguments can be seen in
    // the process list. newKeyArguments() names the same variable, so the two must agree.
    if (!keyPassword.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kPasswordVariable, QString::fromUtf8(keyPassword));
        process.setProcessEnvironment(environment);
    }
    // The modifier runs in the child between fork and exec, so the mask leaves the test process
    // alone. Files the tool creates are closed to group and others. Only async-signal-safe calls
    // may be made here.
    process.setChildProcessModifier([] { ::umask(077); });
    process.start(QStringLiteral("openssl"), arguments);
    OpenSslTool::Result result;
    if (!process.waitForStarted(kTimeoutMillis))
        return result;
    process.write(input);
    // Closing the channel gives the tool an end of file, even for empty input; a command that
    // reads standard input would otherwise wait until the timeout.
    process.closeWriteChannel();
    result.finished = process.waitForFinished(kTimeoutMillis) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

// A failed pair shows as a null one; the warning tells why.
bool succeeded(const OpenSslTool::Result &result, const QStringList &arguments)
{
    if (!result.succeeded())
        qWarning("openssl %s failed: %s", qPrintable(arguments.constFirst()), result.standardError.constData());
    return result.succeeded();
}

// The permissions given to open() count only when the file is created and are subject to the
// umask, so setPermissions() sets them exactly before any content is written. The flush makes a
// failed write of buffered data show in the result.
bool writeAll(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate, permissions) && file.setPermissions(permissions)
        && file.write(bytes) == bytes.size() && file.flush();
}

// The arguments of "openssl req" that make a new key of the options' type, encrypted or not.
QStringList newKeyArguments(const OpenSslTool::PairOptions &options, const QString &keyPath)
{
    QStringList arguments{QStringLiteral("-newkey")};
    if (options.keyType == OpenSslTool::KeyType::Rsa2048)
        arguments << QStringLiteral("rsa:2048");
    else
        arguments << QStringLiteral("ec") << QStringLiteral("-pkeyopt") << QStringLiteral("ec_paramgen_curve:P-256");
    if (options.keyPassword.isEmpty())
        arguments << QStringLiteral("-noenc");
    else
        arguments << QStringLiteral("-passout") << QStringLiteral("env:") + kPasswordVariable;
    // The list ends with a bare -subj, so the caller has to append the subject as the very next
    // argument.
    return arguments << QStringLiteral("-keyout") << keyPath << QStringLiteral("-subj");
}

OpenSslTool::PemPair readPair(const QString &certificatePath, const QString &keyPath)
{
    return {readFile(certificatePath), readFile(keyPath)};
}

} // namespace

bool OpenSslTool::PemPair::writeFiles(const QString &certificatePath, const QString &keyPath) const
{
    // The certificate is readable by everyone, the key by its owner alone. If the certificate
    // cannot be written, the key is not attempted.
    return writeAll(certificatePath, certificatePem, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                         | QFileDevice::ReadOther)
        && writeAll(keyPath, privateKeyPem, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

OpenSslTool::Result OpenSslTool::run(const QStringList &arguments, const QByteArray &input)
{
    return runTool(arguments, input);
}

OpenSslTool::PemPair OpenSslTool::selfSignedPair(const QString &commonName)
{
    return selfSignedPair(commonName, PairOptions());
}

OpenSslTool::PemPair OpenSslTool::selfSignedPair(const QString &commonName, const PairOptions &options)
{
    const QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QStringList arguments = QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKeyArguments(options, keyPath);
    arguments << QStringLiteral("/CN=") + commonName << QStringLiteral("-days") << QString::number(options.days)
              << QStringLiteral("-out") << certificatePath;
    for (const QString &extension : options.extensions)
        arguments << QStringLiteral("-addext") << extension;
    // The password goes to runTool() as well, because the arguments hold only the name of the
    // variable.
    if (!succeeded(runTool(arguments, QByteArray(), options.keyPassword), arguments))
        return {};
    // The files are read into the returned pair before the temporary directory is removed.
    return readPair(certificatePath, keyPath);
}

// The signing step passes no password, so the issuer's private key has to be unencrypted;
// options.keyPassword concerns the new key only.
OpenSslTool::PemPair OpenSslTool::caSignedPair(const PemPair &issuer, const QString &commonName,
                                               const PairOptions &options)
{
    const QTemporaryDir dir;
    if (!dir.isValid() || issuer.isNull())
        return {};
    const QString issuerCertificatePath = dir.filePath(QStringLiteral("issuer.pem"));
    const QString issuerKeyPath = dir.filePath(QStringLiteral("issuer.key"));
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString requestPath = dir.filePath(QStringLiteral("request.pem"));
    const QString extensionsPath = dir.filePath(QStringLiteral("extensions.cnf"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    // The extensions are written one per line: "a" and "b" become "a\nb\n", and an empty list
    // leaves a single newline, so the file named by -extfile exists in either case.
    if (!issuer.writeFiles(issuerCertificatePath, issuerKeyPath)
        || !writeAll(extensionsPath, options.extensions.join(QLatin1Char('\n')).toUtf8() + '\n',
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    const QStringList request = QStringList{QStringLiteral("req")} + newKeyArguments(options, keyPath)
        + QStringList{QStringLiteral("/CN=") + commonName, QStringLiteral("-out"), requestPath};
    // The extensions are supplied at signing, since openssl x509 does not take them over from a
    // request by default. -CAcreateserial lets it create the serial number file that a fresh
    // directory lacks.
    const QStringList sign{QStringLiteral("x509"),  QStringLiteral("-req"),   QStringLiteral("-in"),
                           requestPath,             QStringLiteral("-CA"),    issuerCertificatePath,
                           QStringLiteral("-CAkey"), issuerKeyPath,         QStringLiteral("-CAcreateserial"),
                           QStringLiteral("-days"), QString::number(options.days), QStringLiteral("-extfile"),
                           extensionsPath,          QStringLiteral("-out"),   certificatePath};
    // The order matters: signing reads the request file that the first command writes, and it is
    // skipped when that command fails.
    if (!succeeded(runTool(request, QByteArray(), options.keyPassword), request)
        || !succeeded(runTool(sign, QByteArray()), sign))
        return {};
    return readPair(certificatePath, keyPath);
}
