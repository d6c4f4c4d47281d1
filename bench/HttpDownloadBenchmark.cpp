// The download goal: a 256 MiB file streamed by the HTTP server to curl against nginx (sendfile off) sending
// the same file to the same client; the server's resident memory stays flat while it sends.
#include "BenchMain.h"
#include "BenchMemory.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 kFileBytes = 256 * 1024 * 1024;
constexpr int kWaitMillis = 120000;

// Shared by the test file and nginx, whose root it is. It is created on first use and removed at
// program exit.
QTemporaryDir &directory()
{
    static QTemporaryDir dir;
    return dir;
}

// The initialiser runs once, so both servers send the same file and later calls just return its
// path. It writes 256 blocks of 1 MiB, which is exactly kFileBytes; download() relies on that
// size.
QString filePath()
{
    static const QString path = [] {
        const QString name = QDir(directory().path()).filePath(QStringLiteral("big.bin"));
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char(i % 253);
        for (qint64 written = 0; written < kFileBytes; written += block.size())
            file.write(block);
        return name;
    }();
    return path;
}

// Port 0 lets the system choose a free port. The probing socket closes on return, which leaves the
// number for nginx to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The HTTP server answering every request with the file, as the attachment route does.
class FileServer
{
public:
    FileServer()
    {
        QObject::connect(&m_server, &HttpServer::httpRequest, &m_server, [](HttpRequestContext *context) {
            auto *const file = new QFile(filePath());
            file->open(QIODevice::ReadOnly);
            context->response()->setMessageBody(file);
        });
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left.
        QObject::connect(&m_listener, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket *const socket = m_listener.nextPendingConnection())
                m_server.handleIncomingConnection(socket);
        });
        m_listener.listen(QHostAddress::LocalHost, 0);
    }

    quint16 port() const { return m_listener.serverPort(); }

private:
    HttpServer m_server;
    QTcpServer m_listener;
};

// An nginx child process that lives as long as this object. The constructor returns once the port
// accepts a connection, the process has ended or the wait has run out, so callers check
// isRunning() before they use the port.
class Nginx
{
public:
    Nginx()
    {
        m_port = freePort();
        const QString root = directory().path();
        // With "daemon off" and "master_process off" the started process is the server itself, so
        // its QProcess state is meaningful and terminate() reaches it. The temporary paths point
        // into the test directory, so nginx needs no write access to the system ones.
        const QString config = QStringLiteral(
                "worker_processes 1;\ndaemon off;\nmaster_process off;\npid %1/nginx.pid;\nerror_log %1/error.log;\n"
                "events { worker_connections 64; }\nhttp {\n access_log off;\n sendfile off;\n"
                " client_body_temp_path %1;\n proxy_temp_path %1;\n fastcgi_temp_path %1;\n uwsgi_temp_path %1;\n"
                " scgi_temp_path %1;\n server {\n  listen 127.0.0.1:%2;\n  root %1;\n }\n}\n")
                                       .arg(root)
                                       .arg(m_port);
        QFile file(QDir(root).filePath(QStringLiteral("nginx.conf")));
        file.open(QIODevice::WriteOnly);
        file.write(config.toUtf8());
        // Closing flushes the configuration to disk before nginx reads it.
        file.close();
        m_process.start(QStringLiteral("/usr/sbin/nginx"), {QStringLiteral("-p"), root, QStringLiteral("-c"), file.fileName()});
        m_process.waitForStarted(kWaitMillis);
        // A started process may not be listening yet, so a connection is tried until one succeeds,
        // for up to 100 ms at a time. Checking the process state ends the wait early if nginx
        // exits, for example over a bad configuration.
        bench_main::pumpUntil([this] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            return m_process.state() != QProcess::Running || socket.waitForConnected(100);
        }, kWaitMillis);
    }
    ~Nginx()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// The largest growth over all watched downloads, kept outside the benchmark because main prints it
// after the runs.
qint64 peakResidentGrowth = 0;

// Seconds for curl to fetch the file whole; -1 when it failed.
double download(quint16 port, bool watchMemory)
{
    // Each download has its own baseline. The figure is for this process, so it says something
    // about FileServer, which runs here, but nothing about nginx.
    const qint64 residentBefore = bench_memory::residentBytes();
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    // The body goes to /dev/null and "-w" prints the number of bytes received, so standard output
    // holds that number alone. A full download prints 268435456; a shorter one, or no output at
    // all, gives -1 below. The timer already runs, so curl's start-up counts for both servers
    // alike.
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                        QStringLiteral("-w"), QStringLiteral("%{size_download}"),
                                        QStringLiteral("http://127.0.0.1:%1/big.bin").arg(port)});
    bench_main::pumpUntil([&] {
        if (watchMemory)
            peakResidentGrowth = qMax(peakResidentGrowth, bench_memory::residentBytes() - residentBefore);
        return curl.state() == QProcess::NotRunning;
    }, kWaitMillis);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return curl.readAllStandardOutput().toLongLong() == kFileBytes ? seconds : -1;
}

// The file is created before the loop, so writing it never falls into a measured download.
void runDownloads(benchmark::State &state, quint16 port, bool watchMemory)
{
    (void)filePath();
    for (auto _ : state) {
        const double seconds = download(port, watchMemory);
        if (seconds < 0) {
            state.SkipWithError("the download failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_ServerDownload(benchmark::State &state)
{
    FileServer server;
    runDownloads(state, server.port(), true);
}

void BM_NginxDownload(benchmark::State &state)
{
    (void)filePath();
    Nginx nginx;
    if (!nginx.isRunning()) {
        state.SkipWithError("nginx not running");
        return;
    }
    runDownloads(state, nginx.port(), false);
}

// The fixed iteration count becomes part of the benchmark's name, as "/iterations:3/manual_time".
// The names in main must change along with it.
BENCHMARK(BM_ServerDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NginxDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv,
                           {true, &reporter, [&reporter] {
                                // The ratio is nginx's time over the server's, so higher is
                                // better: 100 ms against 250 ms gives 0.4 and meets the goal of
                                // 0.3.
                                reporter.printTimeRatio("256 MiB download, nginx / server time",
                                                        "BM_NginxDownload/iterations:3/manual_time",
                                                        "BM_ServerDownload/iterations:3/manual_time", ">= 0.3");
                                std::printf("256 MiB download, server resident growth while sending: %lld KiB\n",
                                            static_cast<long long>(peakResidentGrowth / 1024));
                            }});
}
