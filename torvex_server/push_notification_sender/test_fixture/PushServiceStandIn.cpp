#include "PushServiceStandIn.h"

#include "PushTestCertificates.h"
#include "WaitUntil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

constexpr int kStandInWaitMillis = 20000;

} // namespace

PushServiceStandIn::PushServiceStandIn(Protocol protocol, const QByteArray &contentKey, Certificate certificate)
{
    const PushTestCertificates &certificates = PushTestCertificates::instance();
    const bool trusted = certificate == Certificate::Trusted;
    // The reply file has to exist before the process that is given its path starts.
    setReply(200);
    // Errors of the script go to the test's own error stream, which leaves standard output to the
    // lines readOutput parses.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TORVEX_PYTHON3),
                    {QStringLiteral(PUSH_TEST_FIXTURE_DIR "/push_service_stand_in.py"), QStringLiteral("--protocol"),
                     protocol == Protocol::Http2 ? QStringLiteral("h2") : QStringLiteral("https"),
                     QStringLiteral("--cert"),
                     trusted ? certificates.m_serverCertificateFile : certificates.m_untrustedCertificateFile,
                     QStringLiteral("--key"), trusted ? certificates.m_serverKeyFile : certificates.m_untrustedKeyFile,
                     QStringLiteral("--reply-file"), m_directory.filePath(QStringLiteral("reply.json")),
                     QStringLiteral("--content-key"), QString::fromLatin1(contentKey.toHex())});
    (void)waitUntil(
        [this] {
            // A process that fails to start or exits early ends the wait at once instead of after
            // the full 20 seconds.
            readOutput();
            return m_port != 0 || m_process.state() == QProcess::NotRunning;
        },
        kStandInWaitMillis);
    if (m_port == 0)
        ADD_FAILURE() << "The push service stand-in did not start";
}

PushServiceStandIn::~PushServiceStandIn()
{
    m_process.kill();
    m_process.waitForFinished(kStandInWaitMillis);
}

QString PushServiceStandIn::origin() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

void PushServiceStandIn::setReply(int status, const QByteArray &body, bool stall)
{
    const QJsonObject reply{{QStringLiteral("status"), status},
                            {QStringLiteral("body"), QString::fromUtf8(body)},
                            {QStringLiteral("stall"), stall}};
    // Opening with WriteOnly truncates, so a short reply leaves no tail of a longer one before it.
    QFile file(m_directory.filePath(QStringLiteral("reply.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(reply).toJson()) < 0)
        ADD_FAILURE() << "Cannot write the stand-in's reply";
}

QList<QJsonObject> PushServiceStandIn::requests()
{
    readOutput();
    return m_requests;
}

bool PushServiceStandIn::waitForRequests(int count)
{
    return waitUntil(
        [this, count] {
            readOutput();
            return m_requests.size() >= count;
        },
        kStandInWaitMillis);
}

QString PushServiceStandIn::header(const QJsonObject &request, const QString &name)
{
    const QJsonArray headers = request.value(QStringLiteral("headers")).toArray();
    for (const QJsonValue &pair : headers) {
        // Each entry is a [name, value] array, which keeps repeated headers and their order where
        // an object could not.
        if (pair[0].toString().compare(name, Qt::CaseInsensitive) == 0)
            return pair[1].toString();
    }
    return QString();
}

QStringList PushServiceStandIn::headerNames(const QJsonObject &request)
{
    QStringList names;
    const QJsonArray headers = request.value(QStringLiteral("headers")).toArray();
    for (const QJsonValue &pair : headers)
        names.append(pair[0].toString().toLower());
    return names;
}

void PushServiceStandIn::readOutput()
{
    // A read can end in the middle of a line, so the rest waits here for its newline: "PORT 80"
    // followed by "80\n" gives port 8080, not 80.
    m_pendingOutput += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pendingOutput.indexOf('\n')) >= 0) {
        const QByteArray line = m_pendingOutput.left(end);
        m_pendingOutput.remove(0, end + 1);
        // The prefix is five characters long, hence mid(5). Any other line counts as one request,
        // and one that is not a JSON object is added as an empty object.
        if (line.startsWith("PORT "))
            m_port = line.mid(5).toInt();
        else
            m_requests.append(QJsonDocument::fromJson(line).object());
    }
}
