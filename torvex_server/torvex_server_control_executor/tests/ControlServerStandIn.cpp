#include "ControlServerStandIn.h"

#include "OpenSslTool.h"
#include "TestFiles.h"
#include "WaitUntil.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Upper limit for each wait, including the one for the process to exit; a condition that holds
// earlier ends its wait at once.
constexpr int kWaitMillis = 20000;

// A test CA and two leaf certificates it signs: one for 127.0.0.1, one for another host name.
struct Certificates
{
    QTemporaryDir directory;
    QString ca;
    QString leaf[2];
    QString key[2];

    Certificates()
    {
        const QString dir = directory.path();
        ca = dir + QStringLiteral("/ca.crt");
        const OpenSslTool::PemPair caPair = OpenSslTool::selfSignedPair(
            QStringLiteral("Control Test CA"),
            {.keyType = OpenSslTool::KeyType::EcP256,
             .extensions = {QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}});
        // ASSERT macros return from the function and cannot be used in a constructor, so failures
        // are added without stopping.
        if (caPair.isNull() || !writeFile(ca, caPair.certificatePem))
            ADD_FAILURE() << "The test CA was not made";
        const char *names[2] = {"IP:127.0.0.1", "DNS:control.other.test"};
        for (int i = 0; i < 2; ++i) {
            leaf[i] = dir + QStringLiteral("/leaf%1.crt").arg(i);
            key[i] = dir + QStringLiteral("/leaf%1.key").arg(i);
            const OpenSslTool::PemPair pair = OpenSslTool::caSignedPair(
                caPair, QStringLiteral("control"),
                {.keyType = OpenSslTool::KeyType::EcP256,
                 .extensions = {QStringLiteral("subjectAltName=") + QLatin1String(names[i]),
                                QStringLiteral("basicConstraints=CA:FALSE"),
                                QStringLiteral("extendedKeyUsage=serverAuth")}});
            if (pair.isNull() || !pair.writeFiles(leaf[i], key[i]))
                ADD_FAILURE() << "The leaf certificate " << i << " was not made";
        }
    }
};

const Certificates &certificates()
{
    // Made on the first call and kept until the program ends, so keys are generated once and not
    // for every test.
    static const Certificates made;
    return made;
}

} // namespace

QString ControlServerStandIn::caCertificateFile()
{
    return certificates().ca;
}

ControlServerStandIn::ControlServerStandIn(Mode mode)
{
    QStringList arguments{QStringLiteral(TEST_DATA_DIR "/control_server_stand_in.py")};
    if (mode == Mode::PlainTcp) {
        arguments << QStringLiteral("--plain");
    } else {
        const int which = mode == Mode::Tls ? 0 : 1;
        arguments << QStringLiteral("--cert") << certificates().leaf[which] << QStringLiteral("--key")
                  << certificates().key[which];
    }
    // Standard output carries the events; errors of the script go straight to the test's own
    // output, where they can be read.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TORVEX_PYTHON3), arguments);
    // Waiting also ends when the process stops, so a script that fails early does not use up the
    // whole limit. The port is then still 0, which is what reports the failure.
    if (!waitFor([this] { return m_port != 0 || m_process.state() == QProcess::NotRunning; }) || m_port == 0)
        ADD_FAILURE() << "The control server stand-in did not start";
}

ControlServerStandIn::~ControlServerStandIn()
{
    m_process.kill();
    m_process.waitForFinished(kWaitMillis);
}

void ControlServerStandIn::send(const QByteArray &frameData)
{
    command({{QStringLiteral("op"), QStringLiteral("send")}, {QStringLiteral("data"), QString::fromLatin1(frameData.toHex())}});
}

void ControlServerStandIn::sendRaw(const QByteArray &bytes)
{
    // The bytes go out as given, so a caller can send a broken frame header. Hex is used because
    // JSON text cannot hold arbitrary bytes.
    command({{QStringLiteral("op"), QStringLiteral("raw")}, {QStringLiteral("data"), QString::fromLatin1(bytes.toHex())}});
}

void ControlServerStandIn::close()
{
    command({{QStringLiteral("op"), QStringLiteral("close")}});
}

void ControlServerStandIn::reset()
{
    command({{QStringLiteral("op"), QStringLiteral("reset")}});
}

// Waits until the stand-in has carried the command out, so that rows are ordered with what the link sees.
void ControlServerStandIn::command(const QJsonObject &command)
{
    // Counted before the command is written. With two commands done, the wait is for a third, so
    // an older event cannot be taken for this one.
    const qsizetype done = events(QStringLiteral("done")).size();
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    if (!waitForEvents(QStringLiteral("done"), int(done) + 1))
        ADD_FAILURE() << "The stand-in did not carry out " << command.value(QStringLiteral("op")).toString().toStdString();
}

QList<QJsonObject> ControlServerStandIn::events(const QString &name)
{
    // Events are never removed from the list, so counts run from the start of the process and not
    // from the last call.
    readOutput();
    QList<QJsonObject> found;
    for (const QJsonObject &event : std::as_const(m_events)) {
        if (event.value(QStringLiteral("event")).toString() == name)
            found.append(event);
    }
    return found;
}

QList<QByteArray> ControlServerStandIn::frames(int connectionId)
{
    QList<QByteArray> data;
    for (const QJsonObject &event : events(QStringLiteral("frame"))) {
        // Connection id 0 stands for all connections.
        if (event.value(QStringLiteral("good")).toBool()
            && (connectionId == 0 || event.value(QStringLiteral("id")).toInt() == connectionId))
            data.append(QByteArray::fromHex(event.value(QStringLiteral("data")).toString().toLatin1()));
    }
    return data;
}

bool ControlServerStandIn::waitFor(const std::function<bool()> &condition)
{
    return waitUntil(
        [this, &condition] {
            // Read on every pass, since the condition may look at m_port or m_events directly and
            // would otherwise never see them change.
            readOutput();
            return condition();
        },
        kWaitMillis);
}

bool ControlServerStandIn::waitForEvents(const QString &name, int count)
{
    return waitFor([this, &name, count] { return events(name).size() >= count; });
}

bool ControlServerStandIn::waitForFrames(int count, int connectionId)
{
    return waitFor([this, count, connectionId] { return frames(connectionId).size() >= count; });
}

void ControlServerStandIn::readOutput()
{
    // A read can end in the middle of a line. The rest stays in m_pendingOutput until its newline
    // arrives, so only whole lines are parsed.
    m_pendingOutput += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pendingOutput.indexOf('\n')) >= 0) {
        const QJsonObject event = QJsonDocument::fromJson(m_pendingOutput.left(end)).object();
        m_pendingOutput.remove(0, end + 1);
        if (event.value(QStringLiteral("event")).toString() == QLatin1String("listening"))
            m_port = quint16(event.value(QStringLiteral("port")).toInt());
        m_events.append(event);
    }
}
