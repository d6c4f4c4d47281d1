/*
 * Gives the path of the test server script and runs the mail parser, whose JSON output becomes an
 * object.
 */
#include "SmtpTestScripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

QString SmtpTestScripts::aiosmtpdServerPath()
{
    return QStringLiteral(SMTP_CLIENT_TEST_FIXTURE_DIR "/aiosmtpd_server.py");
}

QJsonObject SmtpTestScripts::parseMail(const QString &mailFilePath)
{
    QProcess process;
    process.start(QStringLiteral(TORVEX_PYTHON3),
                  {QStringLiteral(SMTP_CLIENT_TEST_FIXTURE_DIR "/parse_mail.py"), mailFilePath});
    // A script that does not start, runs over 30 seconds or exits with an error gives an empty
    // object.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QString SmtpTestScripts::firstName(const QJsonObject &mail, const QString &field)
{
    // A missing field or an empty list gives an empty string.
    return mail.value(field).toArray().first().toObject().value(QStringLiteral("name")).toString();
}
