// The socket workers' speed goals: the echo path against a bare TLS echo of the same frames, the memory of an
// idle TLS connection, and one event sent to a thousand connections (against a copy and a call for each).
#include "BenchMain.h"
#include "BenchMemory.h"
#include "SelfSignedSslCertificateCreator.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TlsServerSocket.h"
#include "impl/TcpSocketWorkerThread.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "serialization/DataFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <sys/resource.h>
#include <memory>
#include <mutex>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

using client_server_protocol::NetworkMessage;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace {

constexpr int kPipelinedMessages = 1000;
constexpr int kMessageBytes = 200;
constexpr int kWaitMillis = 60000;

const SslCertificate &certificate()
{
    static const SslCertificate value = SelfSignedSslCertificateCreator::createSelfSigned(nullptr);
    return value;
}

// A message of exactly kMessageBytes bytes: type, byte-array tag, length, key.
QByteArray messageBytes(int size)
{
    return UdpCryptKeyChangedEvent(QByteArray(size - 7, 'm')).toByteArray(false);
}

// Runs the main thread's event loop until the condition holds.
bool pumpUntil(const std::function<bool()> &condition)
{
    return bench_main::pumpUntil(condition, kWaitMillis);
}

// A TLS client on a thread of its own, with blocking calls, that sends a batch of frames at once and reads
// until as many bytes came back.
class PipelinedClient
{
public:
    explicit PipelinedClient(quint16 port)
        : m_thread([this, port] { run(port); })
    {
    }

    ~PipelinedClient()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    bool isConnected() { return pumpUntil([this] { return m_state.load() != 0; }) && m_state.load() == 1; }

    // Sends the bytes and returns once they have come back; the main thread's loop runs meanwhile.
    bool roundTrip(const QByteArray &bytes)
    {
        m_done.store(false);
        {
            std::lock_guard lock(m_mutex);
            m_batch = bytes;
            m_hasBatch = true;
        }
        m_wake.notify_all();
        return pumpUntil([this] { return m_done.load(); }) && m_ok.load();
    }

private:
    void run(quint16 port)
    {
        QSslSocket socket;
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        m_state.store(socket.waitForEncrypted(kWaitMillis) ? 1 : 2);
        for (;;) {
            QByteArray batch;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || m_hasBatch; });
                if (m_stop)
                    return;
                batch = m_batch;
                m_hasBatch = false;
            }
            socket.write(batch);
            qint64 received = 0;
            bool ok = true;
            while (received < batch.size()) {
                if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kWaitMillis)) {
                    ok = false;
                    break;
                }
                received += socket.readAll().size();
            }
            m_ok.store(ok);
            m_done.store(true);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QByteArray m_batch;
    bool m_hasBatch = false;
    bool m_stop = false;
    std::atomic<int> m_state{0};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_ok{false};
    std::thread m_thread;
};

// The echo of the request processing stand-in: every message back to its connection.
void connectEcho(TcpConnectionPool *pool)
{
    QObject::connect(pool, &TcpConnectionPool::networkMessage, pool,
                     [](const NetworkMessage &message, TcpConnection *connection) { connection->sendToClient(message); });
}

// Accepted TLS sockets go to the pool once encrypted, as after the sniffing.
std::unique_ptr<TcpListener> listenInto(TcpConnectionPool *pool)
{
    auto listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                                  certificate().certificate(), certificate().privateKey());
    QObject::connect(listener.get(), &TcpListener::newConnection, pool, [pool](QTcpSocket *socket) {
        auto *const tlsSocket = static_cast<TlsServerSocket *>(socket);
        // On a later turn, as the sniffing does: the socket must not change threads inside its own signal.
        QObject::connect(tlsSocket, &TlsServerSocket::encrypted, pool, [pool, tlsSocket] {
            tlsSocket->disconnect(pool);
            QTimer::singleShot(0, pool, [pool, tlsSocket] { pool->newConnection(tlsSocket); });
        });
    });
    return listener;
}

QByteArray pipelinedFrames()
{
    const QByteArray frame = DataFrame(messageBytes(kMessageBytes)).toByteArray();
    QByteArray frames;
    for (int i = 0; i < kPipelinedMessages; ++i)
        frames += frame;
    return frames;
}

void BM_SocketWorkerEcho(benchmark::State &state)
{
    TcpConnectionPool pool;
    connectEcho(&pool);
    const auto listener = listenInto(&pool);
    PipelinedClient client(listener->serverPort());
    if (!client.isConnected()) {
        state.SkipWithError("no connection");
        return;
    }
    const QByteArray frames = pipelinedFrames();
    for (auto _ : state) {
        if (!client.roundTrip(frames)) {
            state.SkipWithError("echo incomplete");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPipelinedMessages);
}
BENCHMARK(BM_SocketWorkerEcho)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The baseline: a TLS socket on the main thread that cuts the same frames and writes each straight back.
class BareEchoServer : public QTcpServer
{
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *const socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate().certificate());
        socket->setPrivateKey(certificate().privateKey());
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QIODevice::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            for (DataFrame frame = DataFrame::readFrom(buffer.get(), DataFrame::MaxDataLength); !frame.isNull();
                 frame = DataFrame::readFrom(buffer.get(), DataFrame::MaxDataLength)) {
                socket->write(frame.toByteArray());
                socket->flush();
            }
        });
        socket->startServerEncryption();
    }
};

void BM_BareTlsEcho(benchmark::State &state)
{
    BareEchoServer server;
    server.listen(QHostAddress::LocalHost, 0);
    PipelinedClient client(server.serverPort());
    if (!client.isConnected()) {
        state.SkipWithError("no connection");
        return;
    }
    const QByteArray frames = pipelinedFrames();
    for (auto _ : state) {
        if (!client.roundTrip(frames)) {
            state.SkipWithError("echo incomplete");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPipelinedMessages);
}
BENCHMARK(BM_BareTlsEcho)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Opens the connections, reports "ready" once every TLS handshake is done, and holds them until stdin closes.
const char kIdleClients[] = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
context.check_hostname = False
context.verify_mode = ssl.CERT_NONE
held = []
for _ in range(int(sys.argv[2])):
    held.append(context.wrap_socket(socket.create_connection(("127.0.0.1", int(sys.argv[1])))))
print("ready", flush=True)
sys.stdin.read()
)";

void BM_IdleTlsConnectionMemory(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        TcpConnectionPool pool;
        const auto listener = listenInto(&pool);
        tcp_connection_impl::TcpSocketWorkerThread::pool();
        const qint64 before = bench_memory::residentBytes();
        const qint64 heapBefore = bench_memory::heapBytesInUse();
        QProcess clients;
        clients.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromLatin1(kIdleClients),
                       QString::number(listener->serverPort()), QString::number(count)});
        const bool ready = pumpUntil([&] { return pool.connectionCount() == count; })
            && pumpUntil([&] { return clients.canReadLine(); });
        const qint64 after = bench_memory::residentBytes();
        const qint64 heapAfter = bench_memory::heapBytesInUse();
        clients.closeWriteChannel();
        clients.waitForFinished(kWaitMillis);
        if (!ready) {
            state.SkipWithError("connections incomplete");
            return;
        }
        state.counters["server_rss_kB_per_connection"] = double(after - before) / 1024.0 / count;
        state.counters["server_heap_kB_per_connection"] = double(heapAfter - heapBefore) / 1024.0 / count;
    }
}
BENCHMARK(BM_IdleTlsConnectionMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU time of the calling thread: under load the wall time of a call also counts the turns that other
// threads took from it.
std::chrono::duration<double> threadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// How often the scheduler has taken the CPU from the calling thread: each such turn adds to the wall time.
long threadPreemptions()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// The client sides of the fan-out, on a thread of their own: the time at which each has a whole frame.
class ArrivalRecorder : public QObject
{
public:
    void connectAll(quint16 port, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *const socket = new QTcpSocket(this);
            const size_t index = m_sockets.size();
            m_sockets.push_back(socket);
            m_received.push_back(0);
            connect(socket, &QIODevice::readyRead, this, [this, socket, index] {
                m_received[index] += socket->readAll().size();
                if (m_received[index] == m_expected) {
                    m_arrivals[index] = std::chrono::steady_clock::now();
                    ++m_arrived;
                }
            });
            socket->connectToHost(QHostAddress::LocalHost, port);
        }
    }

    void expect(qint64 bytes)
    {
        m_expected = bytes;
        m_arrived = 0;
        std::fill(m_received.begin(), m_received.end(), 0);
        m_arrivals.assign(m_sockets.size(), {});
    }

    int arrived() const { return m_arrived.load(); }
    const std::vector<std::chrono::steady_clock::time_point> &arrivals() const { return m_arrivals; }

private:
    std::vector<QTcpSocket *> m_sockets;
    std::vector<qint64> m_received;
    std::vector<std::chrono::steady_clock::time_point> m_arrivals;
    qint64 m_expected = 0;
    std::atomic<int> m_arrived{0};
};

using FanOut = void (*)(const TcpConnectionList &connections, const NetworkMessage &event);

void sendToClients(const TcpConnectionList &connections, const NetworkMessage &event)
{
    connections.sendToClients(event);
}

// The baseline: a copy of the message and a queued call for each connection.
void sendToEachClientApart(const TcpConnectionList &connections, const NetworkMessage &event)
{
    for (TcpConnection *const connection : connections)
        connection->sendToClient(event);
}

void BM_EventToThousandConnections(benchmark::State &state, FanOut fanOut)
{
    constexpr int kConnections = 1000;
    TcpConnectionPool pool;
    QTcpServer server;
    // All clients connect at once; a short backlog would leave some to the kernel's slow SYN retries.
    server.setListenBacklogSize(2 * kConnections);
    server.listen(QHostAddress::LocalHost, 0);
    TcpConnectionList connections;
    QObject::connect(&server, &QTcpServer::newConnection, &pool, [&] {
        while (QTcpSocket *const socket = server.nextPendingConnection()) {
            socket->setParent(nullptr);
            TcpConnection *const connection = pool.newConnection(socket);
            connection->setClientProtocolVersion(1);
            connections.append(connection);
        }
    });
    QThread clientThread;
    clientThread.start();
    const auto stopClientThread = qScopeGuard([&clientThread] {
        clientThread.quit();
        clientThread.wait();
    });
    auto *const recorder = new ArrivalRecorder;
    recorder->moveToThread(&clientThread);
    const quint16 port = server.serverPort();
    QMetaObject::invokeMethod(recorder, [recorder, port] { recorder->connectAll(port, kConnections); });
    if (!pumpUntil([&] { return connections.size() == kConnections; })) {
        state.SkipWithError("connections incomplete");
        return;
    }
    const UdpCryptKeyChangedEvent event(QByteArray(2048, 'e'));
    const qint64 frameSize = DataFrame(event.toByteArray(false)).toByteArray().size();
    std::vector<double> p95s;
    std::chrono::duration<double> cpuTime{0};
    long preemptions = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(recorder, [recorder, frameSize] { recorder->expect(frameSize); },
                                  Qt::BlockingQueuedConnection);
        const long preemptionsBefore = threadPreemptions();
        const auto cpuStart = threadCpuTime();
        const auto start = std::chrono::steady_clock::now();
        fanOut(connections, event);
        const auto sent = std::chrono::steady_clock::now();
        cpuTime += threadCpuTime() - cpuStart;
        preemptions += threadPreemptions() - preemptionsBefore;
        state.SetIterationTime(std::chrono::duration<double>(sent - start).count());
        if (!pumpUntil([&] { return recorder->arrived() == kConnections; })) {
            state.SkipWithError("events incomplete");
            break;
        }
        std::vector<double> latencies;
        for (const auto &arrival : recorder->arrivals())
            latencies.push_back(std::chrono::duration<double, std::milli>(arrival - start).count());
        std::sort(latencies.begin(), latencies.end());
        p95s.push_back(latencies[size_t(latencies.size() * 95 / 100)]);
    }
    if (!p95s.empty()) {
        std::sort(p95s.begin(), p95s.end());
        state.counters["p95_arrival_ms_median"] = p95s[p95s.size() / 2];
        state.counters["main_thread_cpu_us"] = cpuTime.count() * 1e6 / double(p95s.size());
        state.counters["main_thread_preemptions"] = double(preemptions) / double(p95s.size());
    }
    QMetaObject::invokeMethod(recorder, [recorder] { delete recorder; }, Qt::BlockingQueuedConnection);
}
BENCHMARK_CAPTURE(BM_EventToThousandConnections, sendToClients, &sendToClients)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EventToThousandConnections, eachClientApart, &sendToEachClientApart)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_main::run(argc, argv,
                           {.shutdown = [] { tcp_connection_impl::TcpSocketWorkerThread::shutdownPool(); }});
}
