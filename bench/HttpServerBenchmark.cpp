// The HTTP server's speed goals: keep-alive requests for a small JSON answer against nginx serving a file of the
// same bytes (plain and TLS, the same client), and a 32 KiB header section sent a byte per TLS record against a
// consumer that only reads and drops the same records.
#include "BenchMain.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "SelfSignedSslCertificateCreator.h"
#include "TcpListener.h"
#include "TlsServerSocket.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <time.h>

namespace {

// Connecting and the TLS handshake are inside the measured time; spreading them over 2000 requests
// keeps their share small.
constexpr int kRequestsPerIteration = 2000;
constexpr int kWaitMillis = 10000;
constexpr qsizetype kHeaderSectionBytes = 32 * 1024;

// Both servers take their answer from here, which keeps the compared bodies identical. The static
// object also makes it valid to return a reference.
const QByteArray &jsonBody()
{
    static const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("httpStatusCode"), 200}}).toJson();
    return body;
}

// Created once and shared by the TLS listeners and nginx, so key generation is not repeated for
// each of them.
const SslCertificate &certificate()
{
    static const SslCertificate value = SelfSignedSslCertificateCreator::createSelfSigned(nullptr);
    return value;
}

// CPU time of the calling thread only: time spent blocked and the work of other threads, such as
// the client's, do not count. For example, 2 s and 500000000 ns give 2.5.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The client of both servers, on a thread of its own: one connection, requests one after another, each answer
// read whole (Content-Length framed) before the next request.
bool runKeepAliveClient(quint16 port, bool tls, int requests)
{
    std::unique_ptr<QTcpSocket> socket;
    if (tls) {
        auto sslSocket = std::make_unique<QSslSocket>();
        // The certificate is self-signed, so verifying it would make the handshake fail.
        sslSocket->setPeerVerifyMode(QSslSocket::VerifyNone);
        sslSocket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        if (!sslSocket->waitForEncrypted(kWaitMillis))
            return false;
        socket = std::move(sslSocket);
    } else {
        socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket->waitForConnected(kWaitMillis))
            return false;
    }
    // Turns off Nagle's algorithm, so a small request is sent at once instead of waiting for an
    // acknowledgement.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The path names the file that nginx serves from its root; JsonServer gives the same answer
    // for any path.
    const QByteArray request = "GET /status.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
    QByteArray received;
    for (int i = 0; i < requests; ++i) {
        socket->write(request);
        qsizetype headEnd = -1;
        qint64 length = -1;
        // An answer is complete when its head, the four bytes of the blank line and the body have
        // arrived. With the head ending at 150 and a length of 30, that takes 184 bytes. Until the
        // head has been parsed, length is -1 and keeps the loop reading.
        while (length < 0 || received.size() < headEnd + 4 + length) {
            // Buffered bytes are checked first, because waitForReadyRead() waits for new data and
            // could time out while a complete answer is already there.
            if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(kWaitMillis))
                return false;
            received += socket->readAll();
            if (length < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
                // Header names are case-insensitive, so the search uses a lower-case copy; its
                // positions are valid in the original too. The name and colon take 15 characters,
                // and the value runs from there to the next carriage return.
                const qsizetype at = received.toLower().indexOf("content-length:");
                length = received.mid(at + 15, received.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            }
        }
        // Removes just this answer, so the buffer starts with the next head, the place where the
        // search above expects it.
        received.remove(0, headEnd + 4 + length);
    }
    return true;
}

// Runs the client while the main thread's event loop serves; the client's time is the iteration's.
double timeClientAgainst(quint16 port, bool tls, int requests)
{
    // Written by the client thread and read by this one, hence atomic. ok is set before done, so
    // it already holds the outcome when done is seen.
    std::atomic<bool> done{false};
    std::atomic<bool> ok{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread client([&] {
        ok = runKeepAliveClient(port, tls, requests);
        done = true;
    });
    // JsonServer runs on this thread, so its events must be handled while the client works;
    // joining straight away would leave the client without answers.
    bench_main::pumpUntil([&] { return done.load(); }, kWaitMillis);
    // The client thread refers to locals of this function, so it must end before the function
    // returns.
    client.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1;
}

// Answers every request with the indented JSON document.
class JsonServer
{
public:
    // Listens either with TLS or in plain text, on a port chosen by the system, which is why
    // m_port is read only after listening has begun.
    explicit JsonServer(bool tls)
    {
        QObject::connect(&m_server, &HttpServer::httpRequest, &m_server, [](HttpRequestContext *context) {
            context->response()->setContentType(QStringLiteral("application/json"));
            context->response()->sendMessageBody(jsonBody());
        });
        if (tls) {
            m_tlsListener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                                          certificate().certificate(), certificate().privateKey());
            QObject::connect(m_tlsListener.get(), &TcpListener::newConnection, &m_server,
                             &HttpServer::handleIncomingConnection);
            m_port = m_tlsListener->serverPort();
            return;
        }
        m_plainListener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_plainListener, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *const socket = m_plainListener.nextPendingConnection()) {
                // nextPendingConnection() returns a socket that is a child of the listener.
                // Clearing the parent keeps the listener's destruction from deleting it.
                socket->setParent(nullptr);
                m_server.handleIncomingConnection(socket);
            }
        });
        m_port = m_plainListener.serverPort();
    }

    quint16 port() const { return m_port; }

private:
    // Declared first and so destroyed last: both listeners are gone before the server that their
    // connections call.
    HttpServer m_server;
    QTcpServer m_plainListener;
    std::unique_ptr<TcpListener> m_tlsListener;
    quint16 m_port = 0;
};

// nginx of its own: one worker, no access log, the JSON document as a file, a plain and a TLS port.
class Nginx
{
public:
    // The plain and the TLS benchmark share this process, which starts on the first call.
    static Nginx &instance()
    {
        static Nginx nginx;
        return nginx;
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    quint16 plainPort() const { return m_plainPort; }
    quint16 tlsPort() const { return m_tlsPort; }

    ~Nginx()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

private:
    Nginx()
    {
        m_plainPort = freePort();
        m_tlsPort = freePort();
        const QDir dir(m_directory.path());
        // The document, certificate and key must be on disk before nginx starts, because the
        // configuration refers to them.
        writeFile(dir.filePath(QStringLiteral("status.json")), jsonBody());
        writeFile(dir.filePath(QStringLiteral("cert.pem")), certificate().certificate().toPem());
        writeFile(dir.filePath(QStringLiteral("key.pem")), certificate().privateKey().toPem());
        // nginx closes a keep-alive connection after a set number of requests, by default fewer
        // than the 2000 the client sends over one connection. The high keepalive_requests prevents
        // that, as the client does not reconnect.
        const QString config = QStringLiteral(
                "worker_processes 1;\ndaemon off;\nmaster_process off;\npid %1/nginx.pid;\n"
                "error_log %1/error.log;\nevents { worker_connections 64; }\n"
                "http {\n access_log off;\n keepalive_requests 100000000;\n default_type application/json;\n"
                " client_body_temp_path %1;\n proxy_temp_path %1;\n fastcgi_temp_path %1;\n uwsgi_temp_path %1;\n"
                " scgi_temp_path %1;\n"
                " server {\n  listen 127.0.0.1:%2;\n  listen 127.0.0.1:%3 ssl;\n  ssl_certificate %1/cert.pem;\n"
                "  ssl_certificate_key %1/key.pem;\n  root %1;\n }\n}\n")
                                       .arg(m_directory.path())
                                       .arg(m_plainPort)
                                       .arg(m_tlsPort);
        writeFile(dir.filePath(QStringLiteral("nginx.conf")), config.toUtf8());
        // Passes nginx's own output through to the benchmark's console, where start-up errors can
        // be seen.
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("/usr/sbin/nginx"),
                        {QStringLiteral("-p"), m_directory.path(), QStringLiteral("-c"), dir.filePath(QStringLiteral("nginx.conf"))});
        m_process.waitForStarted(kWaitMillis);
        // Ends when the plain port accepts a connection or nginx has exited; isRunning() tells the
        // two apart afterwards.
        bench_main::pumpUntil([this] { return !isRunning() || accepts(m_plainPort); }, kWaitMillis);
    }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    static bool accepts(quint16 port)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(100);
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir m_directory;
    QProcess m_process;
    quint16 m_plainPort = 0;
    quint16 m_tlsPort = 0;
};

// A port of 0 from portOf means that the server is not running. Each iteration is a new connection
// with kRequestsPerIteration requests, and the item count turns the manual times into the requests
// per second that main compares.
void runKeepAlive(benchmark::State &state, const std::function<quint16()> &portOf, bool tls)
{
    const quint16 port = portOf();
    if (port == 0) {
        state.SkipWithError("server not running");
        return;
    }
    for (auto _ : state) {
        const double seconds = timeClientAgainst(port, tls, kRequestsPerIteration);
        if (seconds < 0) {
            state.SkipWithError("client failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kRequestsPerIteration);
}

void BM_ServerJsonPlain(benchmark::State &state)
{
    JsonServer server(false);
    runKeepAlive(state, [&] { return server.port(); }, false);
}

void BM_NginxJsonPlain(benchmark::State &state)
{
    runKeepAlive(state, [] { return Nginx::instance().isRunning() ? Nginx::instance().plainPort() : quint16(0); },
                 false);
}

void BM_ServerJsonTls(benchmark::State &state)
{
    JsonServer server(true);
    runKeepAlive(state, [&] { return server.port(); }, true);
}

void BM_NginxJsonTls(benchmark::State &state)
{
    runKeepAlive(state, [] { return Nginx::instance().isRunning() ? Nginx::instance().tlsPort() : quint16(0); }, true);
}

// Builds a request head of exactly the given size, blank line included. Filler lines are added up
// to the last 80 bytes, and X-Last fills the gap, 12 bytes of which are its name and line ends.
// For 32768, 432 filler lines bring the head to 32738 bytes, so X-Last gets 18 letters and takes
// the remaining 30. The read-and-drop consumer counts up to this size.
QByteArray headOfSize(qsizetype size)
{
    QByteArray head = "GET / HTTP/1.1\r\n";
    int line = 0;
    while (head.size() < size - 80)
        head += "X-Filler-" + QByteArray::number(line++) + ": " + QByteArray(60, 'v') + "\r\n";
    head += "X-Last: " + QByteArray(size - head.size() - 12, 'w') + "\r\n\r\n";
    return head;
}

// Sends the bytes a byte per TLS record: a flush after each one-byte write hands it to OpenSSL alone.
void sendBytePerRecord(quint16 port, const QByteArray &bytes)
{
    QSslSocket socket;
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForEncrypted(kWaitMillis))
        return;
    // Without this, Nagle's algorithm would hold back the tiny segments while earlier ones are
    // unacknowledged.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    for (char byte : bytes) {
        socket.write(&byte, 1);
        socket.flush();
    }
    socket.waitForBytesWritten(kWaitMillis);
    // Keeps the connection open until the other side ends it or the wait runs out, so the socket
    // is not destroyed while the receiver is still reading.
    socket.waitForDisconnected(kWaitMillis);
}

// The main thread's CPU time from the first connection to the end condition.
template<typename Setup>
void runBytePerRecord(benchmark::State &state, Setup setup)
{
    const QByteArray head = headOfSize(kHeaderSectionBytes);
    for (auto _ : state) {
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate().certificate(),
                             certificate().privateKey());
        // finished is set by the client thread and must be atomic; done is set by slots of objects
        // on this thread, so a plain bool is enough.
        std::atomic<bool> finished{false};
        bool done = false;
        // The consumer is connected before the client starts, so the first connection already
        // finds its slot.
        std::unique_ptr<QObject> owner = setup(&listener, head.size(), &done);
        const double start = threadCpuSeconds();
        std::thread client([&] {
            sendBytePerRecord(listener.serverPort(), head);
            finished = true;
        });
        bench_main::pumpUntil([&] { return done; }, kWaitMillis);
        // Read before the consumer is torn down and the client finishes, so neither counts.
        const double took = threadCpuSeconds() - start;
        owner.reset();
        // The client may still be waiting for its connection to end, which can need this thread's
        // events; joining first would block them.
        bench_main::pumpUntil([&] { return finished.load(); }, kWaitMillis);
        client.join();
        state.SetIterationTime(took);
    }
    state.SetBytesProcessed(state.iterations() * head.size());
}

void BM_HeadBytePerRecordServer(benchmark::State &state)
{
    runBytePerRecord(state, [](TcpListener *listener, qsizetype, bool *done) {
        auto server = std::make_unique<HttpServer>();
        QObject::connect(listener, &TcpListener::newConnection, server.get(), &HttpServer::handleIncomingConnection);
        // The signal marks the end of the measurement: by then the server has taken in the head
        // record by record and recognised a request. The byte count is not needed here.
        QObject::connect(server.get(), &HttpServer::httpRequest, server.get(), [done](HttpRequestContext *context) {
            *done = true;
            context->response()->sendMessageBody(QByteArray());
        });
        return std::unique_ptr<QObject>(std::move(server));
    });
}

void BM_HeadBytePerRecordDrop(benchmark::State &state)
{
    runBytePerRecord(state, [](TcpListener *listener, qsizetype size, bool *done) {
        auto owner = std::make_unique<QObject>();
        // The count must outlive the setup callback, which has returned before any byte arrives.
        // It is therefore on the heap and is freed when the owner is destroyed.
        auto *const received = new qint64(0);
        QObject::connect(owner.get(), &QObject::destroyed, [received] { delete received; });
        QObject::connect(listener, &TcpListener::newConnection, owner.get(), [owner = owner.get(), received, size,
                                                                              done](QTcpSocket *socket) {
            // Makes the socket go with the owner when runBytePerRecord() resets it.
            socket->setParent(owner);
            QObject::connect(socket, &QIODevice::readyRead, socket, [socket, received, size, done] {
                char buffer[4096];
                qint64 read = 0;
                // Reads until nothing is left, since one readyRead may cover several records. The
                // bytes are only counted, which makes this the floor for TLS receiving without
                // HTTP parsing.
                while ((read = socket->read(buffer, sizeof buffer)) > 0)
                    *received += read;
                if (*received >= size) {
                    *done = true;
                    // Closing ends the client's waitForDisconnected(), so its thread can finish.
                    socket->close();
                }
            });
        });
        return owner;
    });
}

BENCHMARK(BM_ServerJsonPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_NginxJsonPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ServerJsonTls)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_NginxJsonTls)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
// The iteration count is part of the names that main looks up for these two, so both places must
// change together.
BENCHMARK(BM_HeadBytePerRecordServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeadBytePerRecordDrop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv,
                           {true, &reporter, [&reporter] {
                                // The two JSON goals compare rates, where higher is better: 20000
                                // requests per second against 40000 give 0.5, which just meets the
                                // goal.
                                reporter.printRateRatio("JSON keep-alive, plain, server / nginx requests per second",
                                                        "BM_ServerJsonPlain", "BM_NginxJsonPlain", ">= 0.5");
                                reporter.printRateRatio("JSON keep-alive, TLS, server / nginx requests per second",
                                                        "BM_ServerJsonTls", "BM_NginxJsonTls", ">= 0.5");
                                // This goal compares CPU times, so lower is better: 60 ms for the
                                // server against 30 ms for the floor gives 2, the most allowed.
                                reporter.printTimeRatio(
                                        "32 KiB head a byte per record, server / read-and-drop CPU time",
                                        "BM_HeadBytePerRecordServer/iterations:3/manual_time",
                                        "BM_HeadBytePerRecordDrop/iterations:3/manual_time", "<= 2");
                            }});
}
