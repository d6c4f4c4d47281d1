#include "ServerProgramTest.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslSocket>
#include <QTest>

#include <csignal>

namespace {

class WebApiProgramTest : public ServerProgramTest
{
protected:
    // The answer's body, curl -k --http1.1 run to its end: the server is a process of its own.
    static QJsonObject curl(quint16 port, const QString &path, const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("curl"),
                      QStringList{QStringLiteral("-k"), QStringLiteral("--http1.1"), QStringLiteral("-s")} + arguments
                          + QStringList{QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path)});
        if (!process.waitForFinished(60000))
            return QJsonObject();
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }
};

// A memory figure of a process in bytes, "VmRSS" now or "VmHWM" its peak; -1 when it cannot be read.
qint64 memoryBytes(qint64 processId, const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return -1;
}

// The bytes the kernel holds for the program on its side of the loopback connection to the client's port, not
// yet read by it; -1 when the connection is not found.
qint64 unreadBytesOnTheServerSide(quint16 serverPort, quint16 clientPort)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local = ':' + QByteArray::number(serverPort, 16).toUpper().rightJustified(4, '0');
    const QByteArray remote = ':' + QByteArray::number(clientPort, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields.at(1).endsWith(local) && fields.at(2).endsWith(remote))
            return fields.at(4).split(':').value(1).toLongLong(nullptr, 16);
    }
    return -1;
}

} // namespace

// Behind a 20 MB page that the client does not take, pipelined 8 MiB login bodies are read only up to what one
// connection may hold unanswered: the program's memory grows by at most that bound, the body in reading and a
// margin, not by every body sent, and every answer still comes once the client reads.
TEST_F(WebApiProgramTest, BodiesBehindAnUnreadAnswerHoldTheProgramsMemoryToTheirBound)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    constexpr qint64 pageSize = 20000000;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("web"))));
    QFile page(path(QStringLiteral("web/big.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly) && page.write(QByteArray(pageSize, 'a')) == pageSize);
    page.close();
    // Memory freed by the sanitizer's allocator would otherwise stay resident in its quarantine.
    const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizerOptions + ":quarantine_size_mb=0");
    const auto server = startBoundServer({QStringLiteral("--web-root-dir"), path(QStringLiteral("web"))});
    qputenv("ASAN_OPTIONS", sanitizerOptions);
    ASSERT_TRUE(server);
    const quint16 port = server->waitForPort();

    QSslSocket client;
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    // The client takes almost nothing of the page until the test says.
    client.setReadBufferSize(65536);
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(waitUntil([&] { return client.isEncrypted(); }, 60000));
    client.write("GET /big.html HTTP/1.1\r\nHost: x\r\nConnection: keep-alive\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return client.bytesAvailable() > 0; }, 60000));
    const qint64 before = memoryBytes(server->processId(), "VmRSS");
    ASSERT_GT(before, 0);

    constexpr qint64 bodySize = 8388608;
    constexpr int bodyCount = 10;
    const QByteArray login = "POST /api/v1/login HTTP/1.1\r\nHost: x\r\nConnection: keep-alive\r\nContent-Length: "
                             + QByteArray::number(bodySize) + "\r\n\r\n" + QByteArray(bodySize, ' ');
    const qint64 sentBytes = qint64(login.size()) * bodyCount;
    for (int i = 0; i < bodyCount; ++i)
        client.write(login);
    constexpr qint64 heldBound = 16777216;
    // The program has taken its bound's worth and stopped taking bytes: the kernel fills its side of the
    // connection (a window of a few hundred kilobytes, since it never grows for a reader that takes nothing).
    ASSERT_TRUE(waitUntil(
            [&] {
                return sentBytes - (client.bytesToWrite() + client.encryptedBytesToWrite()) >= heldBound
                       && unreadBytesOnTheServerSide(port, client.localPort()) >= 262144;
            },
            60000));

    QByteArray received;
    client.setReadBufferSize(0);
    const auto answers = [&] {
        received += client.readAll();
        return received.count("HTTP/1.1 ");
    };
    EXPECT_TRUE(waitUntil([&] { return answers() == 1 + bodyCount; }, 120000)) << answers();
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK\r\n"));
    // The peak over the whole exchange: the bound, the body in reading and a margin for the rest.
    constexpr qint64 margin = 16777216;
    const qint64 peakGrowth = memoryBytes(server->processId(), "VmHWM") - before;
    RecordProperty("peakGrowthBytes", QByteArray::number(peakGrowth).toStdString());
    EXPECT_LE(peakGrowth, heldBound + bodySize + margin);

    server->sendSignal(SIGTERM);
    EXPECT_TRUE(server->waitForFinished());
}

// The program gives its HTTP connections to the Web API: a login opens a session that authenticates later
// requests by its cookie.
TEST_F(WebApiProgramTest, TheRunningProgramLogsAWebClientIn)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir(), {{QStringLiteral("alice"), QStringLiteral("Pa55word!")}}));
    const auto server = startBoundServer();
    ASSERT_TRUE(server);
    const quint16 port = server->waitForPort();

    const QJsonObject login = curl(port, QStringLiteral("/api/v1/login"),
                                   {QStringLiteral("--data-binary"),
                                    QStringLiteral(R"({"userName": "alice", "password": "Pa55word!"})")});
    ASSERT_EQ(login.value("httpStatusCode").toInt(), 200) << server->output().toStdString();
    const QString userSessionId = login.value("userSessionId").toString();
    EXPECT_EQ(userSessionId.size(), 64);

    const QJsonObject authenticated =
        curl(port, QStringLiteral("/api/v1/none"), {QStringLiteral("-b"), "TorvexUserSessionId=" + userSessionId});
    EXPECT_EQ(authenticated, (QJsonObject{{"httpStatusCode", 400}, {"errorText", "Wrong request path"}}));

    server->sendSignal(SIGTERM);
    EXPECT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 0);
}
