/*
 * Runs a command-line program as a peer, feeding it all its input at once and collecting its
 * standard output. The fingerprint query chains two such runs: the output of the first openssl
 * call is the input of the second.
 */
#include "PeerProcess.h"

#include "WaitUntil.h"

#include <QProcess>

PeerProcess::Result PeerProcess::run(const QString &program, const QStringList &arguments, const QByteArray &input,
                                     int timeoutMillis)
{
    QProcess process;
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(timeoutMillis))
        return result;
    process.write(input);
    process.closeWriteChannel();
    // Waiting this way keeps this thread's events running, so a server living in it can answer the
    // peer meanwhile.
    result.finished = waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMillis);
    if (!result.finished) {
        process.kill();
        // Collects the killed process before the QProcess is destroyed.
        process.waitForFinished(timeoutMillis);
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    return result;
}

QByteArray PeerProcess::presentedFingerprint(quint16 port)
{
    const Result shown = run(QStringLiteral("openssl"),
                             {QStringLiteral("s_client"), QStringLiteral("-connect"),
                              QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-showcerts")});
    // The exit code of s_client is left out of the decision; the x509 run fails if the output
    // holds no certificate.
    if (!shown.finished || shown.standardOutput.isEmpty())
        return {};
    const Result fingerprint = run(QStringLiteral("openssl"),
                                   {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                                    QStringLiteral("-sha256")},
                                   shown.standardOutput);
    if (!fingerprint.finished || fingerprint.exitCode != 0)
        return {};
    const QByteArray line = fingerprint.standardOutput.trimmed();
    const qsizetype equals = line.indexOf('=');
    // Keeps what follows the first '=': "Fingerprint=AB:CD" gives "AB:CD".
    return equals < 0 ? QByteArray() : line.mid(equals + 1);
}
