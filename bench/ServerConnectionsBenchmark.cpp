// The running server program with many idle TLS clients of one python3 process: the resident memory each
// connection adds between 500 and 1000 of them, the server's CPU over 30 idle seconds at 1000, and the time from
// a new connection's handshake request to its answer; for clients that logged in, and for bare TLS connections.
#include "BenchMain.h"
#include "enums/ClientType.h"
#include "messages/connection/HandshakeRequest.h"
#include "messages/connection/LoginRequest.h"
#include "messages/connection/PingRequest.h"
#include "messages/created_ids/CreatePublicRoomResponse.h"
#include "messages/rooms/CreatePublicRoomRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "text_messages/TextMessageProperties.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

using client_server_protocol::HandshakeRequest;
using client_server_protocol::LoginRequest;
using client_server_protocol::CreatePublicRoomRequest;
using client_server_protocol::CreatePublicRoomResponse;
using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::PingRequest;

namespace {

constexpr int WaitMillis = 600000;
constexpr int IdleSeconds = 30;
constexpr int PingPongRounds = 500;
constexpr int FanOutMessages = 20;
constexpr int FanOutReceivers = 1000;
constexpr int DiskTurns = 10;
constexpr int DiskRoundsPerTurn = 25;

// Messages per second on the disk over bare commits per second, for the closing figure.
double diskRatio = 0;
const QString Password = QStringLiteral("bench-password-1");

// The program as `make run` starts it, its log (Debug by default) written to a file.
class ServerProgram
{
public:
    // The storage directory goes under the folder given: /dev/shm puts it on tmpfs.
    explicit ServerProgram(const QString &storageParent = QDir::tempPath())
        : m_storageDir(storageParent + QStringLiteral("/server-storage-XXXXXX"))
    {
        QFile accounts(m_dir.filePath(QStringLiteral("accounts.json")));
        accounts.open(QIODevice::WriteOnly);
        accounts.write(QStringLiteral(R"({"administrator": {"user_name": "admin", "nickname": "Admin", )"
                                      R"("password": "%1"}, "test_users": []})")
                           .arg(Password)
                           .toUtf8());
        accounts.close();
        m_process.setStandardOutputFile(logPath());
        m_process.setStandardErrorFile(logPath(), QIODevice::Append);
        // A profiler command line ("heaptrack -o FILE") may run the program; the figures are then the
        // profiler's.
        QStringList command = QString::fromLocal8Bit(qgetenv("TORVEX_BENCH_SERVER_WRAPPER"))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        command << QStringLiteral(TORVEX_SERVER_APP) << QStringLiteral("--listen") << QStringLiteral("127.0.0.1:0")
                << QStringLiteral("--storage-dir") << m_storageDir.path()
                << QStringLiteral("--initial-accounts") << accounts.fileName();
        // The program ends with the benchmark, even one that is killed.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(command.takeFirst(), command);
        static const QRegularExpression boundLine(QStringLiteral("Successfully bound to .*:(\\d+)\\. "));
        const QDeadlineTimer deadline(WaitMillis);
        while (m_port == 0 && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            QFile log(logPath());
            if (log.open(QIODevice::ReadOnly)) {
                const QRegularExpressionMatch match = boundLine.match(QString::fromUtf8(log.readAll()));
                if (match.hasMatch())
                    m_port = quint16(match.captured(1).toUInt());
            }
            QThread::msleep(50);
        }
    }

    ~ServerProgram()
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        m_process.waitForFinished(WaitMillis);
    }

    quint16 port() const { return m_port; }

    // VmRSS in kB.
    double residentKb() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
        return 0;
    }

    // User and system CPU seconds so far.
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        stat.open(QIODevice::ReadOnly);
        const QByteArray text = stat.readAll();
        // The fields after the command name in parentheses; utime and stime are the 14th and 15th.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
    }

private:
    QString logPath() const { return m_dir.filePath(QStringLiteral("server.log")); }

    QTemporaryDir m_dir;
    QTemporaryDir m_storageDir;
    QProcess m_process;
    quint16 m_port = 0;
};

// The python3 clients; each command's answer line is awaited.
class IdleClients
{
public:
    IdleClients(quint16 port, const QByteArray &pingHex)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(TORVEX_BENCH_DATA "/idle_tls_clients.py"), QString::number(port),
                         QString::fromLatin1(pingHex)});
        m_process.waitForStarted();
    }

    ~IdleClients()
    {
        m_process.write("quit\n");
        m_process.waitForFinished(WaitMillis);
    }

    // The answer's words after the command's name; empty when none came.
    QList<QByteArray> command(const QByteArray &line)
    {
        m_process.write(line + '\n');
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(WaitMillis))
                return {};
        }
        return m_process.readLine().trimmed().split(' ').mid(1);
    }

private:
    QProcess m_process;
};

QByteArray handshakeHex()
{
    return HandshakeRequest(1, 21, HostPort(), {}).toByteArray(false).toHex();
}

QByteArray loginHex()
{
    return LoginRequest(2, QStringLiteral("admin"), Password, ClientType::Windows, QString(), false)
        .toByteArray(false)
        .toHex();
}

QByteArray pingHex()
{
    return PingRequest(3, QDateTime::currentMSecsSinceEpoch(), 0).toByteArray(false).toHex();
}

QByteArray typeHex(NetworkMessageType type)
{
    const qint16 littleEndian = qToLittleEndian(type.value());
    return QByteArray(reinterpret_cast<const char *>(&littleEndian), sizeof littleEndian).toHex();
}

// A public room of the administrator's, and so of every client's session; 0 when it was not made.
qint64 createRoom(IdleClients &clients)
{
    const QList<QByteArray> answer =
        clients.command("request 0 " + typeHex(NetworkMessageType::CreatePublicRoomResponse) + " "
                        + CreatePublicRoomRequest(10, QStringLiteral("bench")).toByteArray(false).toHex());
    const std::unique_ptr<NetworkMessage> message(
        NetworkMessage::createFromByteArray(QByteArray::fromHex(answer.value(0))));
    return message ? static_cast<const CreatePublicRoomResponse &>(*message).createdRoomId() : 0;
}

QByteArray textMessageHex(qint64 roomId)
{
    return CreateTextMessageRequest(11, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                    QStringLiteral("Hello, how is it going?"), TextMessageProperties().toByteArray())
        .toByteArray(false)
        .toHex();
}

// Clients that logged in, in a room made by the first; false (the state told) when that failed.
bool prepareRoom(benchmark::State &state, ServerProgram &server, IdleClients &clients, int clientCount,
                 qint64 *roomId)
{
    if (server.port() == 0) {
        state.SkipWithError("the server did not bind");
        return false;
    }
    const QList<QByteArray> opened =
        clients.command("open " + QByteArray::number(clientCount) + " " + handshakeHex() + " " + loginHex());
    *roomId = opened.value(0).toInt() == clientCount ? createRoom(clients) : 0;
    if (*roomId == 0)
        state.SkipWithError("the clients could not log in or make their room");
    return *roomId != 0;
}

QByteArray pingPongCommand(qint64 roomId, int rounds)
{
    return "pingpong 0 1 " + QByteArray::number(rounds) + " " + typeHex(NetworkMessageType::TextMessageCreatedEvent)
           + " " + textMessageHex(roomId);
}

// Commits with the program's journal settings (SQLite's defaults: the rollback journal, full synchronous, the
// default page size), in a database of its own on the disk: each commit runs the statements given, in order.
class TimedCommits
{
public:
    TimedCommits(const char *schema, std::initializer_list<const char *> statementsPerCommit)
    {
        sqlite3_open(m_dir.filePath(QStringLiteral("commits.db")).toUtf8().constData(), &m_database);
        sqlite3_exec(m_database, schema, nullptr, nullptr, nullptr);
        for (const char *sql : statementsPerCommit) {
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr);
            m_statements.push_back(statement);
        }
    }

    TimedCommits(const TimedCommits &) = delete;
    TimedCommits &operator=(const TimedCommits &) = delete;
    ~TimedCommits()
    {
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_database);
    }

    // The seconds that the commits took.
    double commit(int count)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            for (sqlite3_stmt *statement : m_statements) {
                sqlite3_step(statement);
                sqlite3_reset(statement);
            }
        }
        return double(timer.nsecsElapsed()) / 1e9;
    }

private:
    QTemporaryDir m_dir;
    sqlite3 *m_database = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
};

// A single-row commit: a page of the table and the file's header.
constexpr char kBareSchema[] = "CREATE TABLE t(id INTEGER PRIMARY KEY, text TEXT)";
constexpr char kBareInsert[] = "INSERT INTO t(text) VALUES('Hello, how is it going?')";
// What a stored message writes in its transaction beside the header: the id counter's row, the message's row
// and an entry in each of its two indexes.
constexpr char kMessageShapedSchema[] =
    "CREATE TABLE c(k INTEGER PRIMARY KEY, v INTEGER); INSERT INTO c VALUES (3, 1); "
    "CREATE TABLE m(id INTEGER PRIMARY KEY, u INTEGER NOT NULL, r INTEGER NOT NULL, text TEXT); "
    "CREATE INDEX mu ON m(u); CREATE INDEX mr ON m(r)";
constexpr char kMessageShapedCounter[] = "UPDATE c SET v = v + 1 WHERE k = 3";
constexpr char kMessageShapedInsert[] = "INSERT INTO m(u, r, text) VALUES (1, 1, 'Hello, how is it going?')";

// One message in flight between two sessions, storage on tmpfs: each stored, then announced to both.
void BM_StoredMessagesOnTmpfs(benchmark::State &state)
{
    for (auto _ : state) {
        ServerProgram server(QStringLiteral("/dev/shm"));
        IdleClients clients(server.port(), pingHex());
        qint64 roomId = 0;
        if (!prepareRoom(state, server, clients, 2, &roomId))
            return;
        // The first messages warm the caches up.
        clients.command(pingPongCommand(roomId, 20));
        const double cpuBefore = server.cpuSeconds();
        const double seconds = clients.command(pingPongCommand(roomId, PingPongRounds)).value(0).toDouble();
        const double messages = 2.0 * PingPongRounds;
        state.counters["server_cpu_us_per_message"] = (server.cpuSeconds() - cpuBefore) / messages * 1e6;
        state.counters["messages_per_s"] = seconds > 0 ? messages / seconds : 0;
    }
}
BENCHMARK(BM_StoredMessagesOnTmpfs)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same on the disk, in turns with bare commits of as many rows, so that both meet the same load of the
// shared disk; and with commits of a message's shape, which tell the share of the rows a message writes from
// that of the work around its commit.
void BM_StoredMessagesOnDiskAgainstBareCommits(benchmark::State &state)
{
    for (auto _ : state) {
        ServerProgram server(QDir::tempPath());
        IdleClients clients(server.port(), pingHex());
        qint64 roomId = 0;
        if (!prepareRoom(state, server, clients, 2, &roomId))
            return;
        TimedCommits bare(kBareSchema, {kBareInsert});
        TimedCommits messageShaped(kMessageShapedSchema,
                                   {"BEGIN", kMessageShapedCounter, kMessageShapedInsert, "COMMIT"});
        clients.command(pingPongCommand(roomId, 5));
        bare.commit(10);
        messageShaped.commit(10);
        double messageSeconds = 0;
        double bareSeconds = 0;
        double messageShapedSeconds = 0;
        for (int turn = 0; turn < DiskTurns; ++turn) {
            messageSeconds += clients.command(pingPongCommand(roomId, DiskRoundsPerTurn)).value(0).toDouble();
            bareSeconds += bare.commit(2 * DiskRoundsPerTurn);
            messageShapedSeconds += messageShaped.commit(2 * DiskRoundsPerTurn);
        }
        const double count = 2.0 * DiskTurns * DiskRoundsPerTurn;
        state.counters["messages_per_s"] = messageSeconds > 0 ? count / messageSeconds : 0;
        state.counters["bare_commits_per_s"] = bareSeconds > 0 ? count / bareSeconds : 0;
        state.counters["message_shaped_commits_per_s"] = messageShapedSeconds > 0 ? count / messageShapedSeconds : 0;
        diskRatio = messageSeconds > 0 ? bareSeconds / messageSeconds : 0;
    }
}
BENCHMARK(BM_StoredMessagesOnDiskAgainstBareCommits)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One message at a time to a room whose every member's session is connected.
void BM_RoomFanOut(benchmark::State &state)
{
    for (auto _ : state) {
        ServerProgram server;
        IdleClients clients(server.port(), pingHex());
        qint64 roomId = 0;
        if (!prepareRoom(state, server, clients, FanOutReceivers + 1, &roomId))
            return;
        const double cpuBefore = server.cpuSeconds();
        const QList<QByteArray> delays =
            clients.command("fanout 0 " + QByteArray::number(FanOutMessages) + " "
                            + typeHex(NetworkMessageType::TextMessageCreatedEvent) + " " + textMessageHex(roomId));
        const double deliveries = double(FanOutMessages) * (FanOutReceivers + 1);
        state.counters["server_cpu_us_per_delivery"] = (server.cpuSeconds() - cpuBefore) / deliveries * 1e6;
        state.counters["delivery_median_ms"] = delays.value(0).toDouble();
        state.counters["delivery_p95_ms"] = delays.value(1).toDouble();
    }
}
BENCHMARK(BM_RoomFanOut)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 500 clients, then 500 more, then 30 idle seconds; each client pings every 10 s.
void runIdleConnections(benchmark::State &state, bool handshakeAndLogin)
{
    for (auto _ : state) {
        ServerProgram server;
        if (server.port() == 0) {
            state.SkipWithError("the server did not bind");
            return;
        }
        IdleClients clients(server.port(), pingHex());
        const QByteArray open = handshakeAndLogin ? " " + handshakeHex() + " " + loginHex() : QByteArray(" - -");
        QList<QByteArray> opened = clients.command("open 500" + open);
        QThread::sleep(2);
        const double residentAt500 = server.residentKb();
        opened = clients.command("open 500" + open);
        QThread::sleep(2);
        const double residentAt1000 = server.residentKb();
        if (opened.value(0).toInt() != 1000) {
            state.SkipWithError("not every client connected");
            return;
        }
        const double cpuBefore = server.cpuSeconds();
        QThread::sleep(IdleSeconds);
        state.counters["kB_per_connection"] = (residentAt1000 - residentAt500) / 500;
        state.counters["idle_cpu_s"] = server.cpuSeconds() - cpuBefore;
        if (handshakeAndLogin) {
            state.counters["handshake_median_ms"] = opened.value(1).toDouble();
            state.counters["handshake_p95_ms"] = opened.value(2).toDouble();
        }
    }
}

void BM_IdleLoggedInConnections(benchmark::State &state)
{
    runIdleConnections(state, true);
}
BENCHMARK(BM_IdleLoggedInConnections)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_IdleTlsOnlyConnections(benchmark::State &state)
{
    runIdleConnections(state, false);
}
BENCHMARK(BM_IdleTlsOnlyConnections)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    std::printf("Goals: at most 18 kB per idle logged-in connection and 0.3 CPU s over 30 idle s at 1000; the "
                "handshake answered within 2 ms (median and p95 over 1000 new connections); at most 250 us of "
                "server CPU per stored message on tmpfs; at most 25 us of server CPU per room delivery\n");
    bench_main::RunOptions options;
    options.printFigures = [] {
        if (diskRatio > 0)
            std::printf("Stored messages per second on the disk / bare single-row commits per second: %.2f "
                        "(goal: at least 0.8)\n",
                        diskRatio);
    };
    return bench_main::run(argc, argv, options);
}
