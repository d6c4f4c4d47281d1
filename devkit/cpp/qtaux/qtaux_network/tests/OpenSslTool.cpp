/*
 * Runs one openssl command to its end: start, write the input, close the channel, wait, then
 * collect the exit code and both outputs.
 */
#include "OpenSslTool.h"

#include <QProcess>

namespace {

constexpr int kTimeoutMillis = 60000;

} // namespace

OpenSslTool::Result OpenSslTool::run(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    Result result;
    // A tool that cannot be started leaves the defaults, finished false and exit code -1, so
    // succeeded() is false.
    if (!process.waitForStarted(kTimeoutMillis))
        return result;
    process.write(input);
    process.closeWriteChannel();
    result.finished = process.waitForFinished(kTimeoutMillis) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}
