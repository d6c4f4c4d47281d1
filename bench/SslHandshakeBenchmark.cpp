// The certificate management's speed goal: full TLS handshakes per second through the server's listener and the
// sniffing of new sockets, against a bare QSslServer with the same certificate in the same run, for the RSA 4096
// self-signed pair and an RSA 2048 one.
#include "BenchMain.h"
#include "Engine.h"
#include "OpenSslTool.h"
#include "SelfSignedSslCertificateCreator.h"
#include "ServerPropertyEngine.h"
#include "StorageImpl.h"
#include "impl/EngineImpl.h"
#include "impl/TcpSocketWorkerThread.h"
#include "server/TorvexServer.h"
#include "storage_cache/StorageCache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kWaitMillis = 60000;

OpenSslTool::PemPair rsa4096Pair()
{
    static const OpenSslTool::PemPair pair = [] {
        const SslCertificate created = SelfSignedSslCertificateCreator::createSelfSigned(nullptr);
        return OpenSslTool::PemPair{created.certificate().toPem(), created.privateKey().toPem()};
    }();
    return pair;
}

OpenSslTool::PemPair rsa2048Pair()
{
    static const OpenSslTool::PemPair pair = OpenSslTool::selfSignedPair(QStringLiteral("bench"));
    return pair;
}

OpenSslTool::PemPair pairOf(int keyBits)
{
    return keyBits == 4096 ? rsa4096Pair() : rsa2048Pair();
}

bool pumpUntil(const std::function<bool()> &condition)
{
    return bench_main::pumpUntil(condition, kWaitMillis);
}

// A TLS client on a thread of its own that makes one full handshake per request, each with a new socket (no
// session is resumed), and closes it again.
class HandshakeClient
{
public:
    explicit HandshakeClient(quint16 port)
        : m_thread([this, port] { run(port); })
    {
    }

    ~HandshakeClient()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Returns once the handshake is done; the main thread's loop serves it meanwhile.
    bool handshake()
    {
        m_done.store(false);
        {
            std::lock_guard lock(m_mutex);
            m_hasRequest = true;
        }
        m_wake.notify_all();
        return pumpUntil([this] { return m_done.load(); }) && m_ok.load();
    }

private:
    void run(quint16 port)
    {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || m_hasRequest; });
                if (m_stop)
                    return;
                m_hasRequest = false;
            }
            QSslSocket socket;
            socket.setPeerVerifyMode(QSslSocket::VerifyNone);
            socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
            m_ok.store(socket.waitForEncrypted(kWaitMillis));
            socket.abort();
            m_done.store(true);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_hasRequest = false;
    bool m_stop = false;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_ok{false};
    std::thread m_thread;
};

void runHandshakes(benchmark::State &state, quint16 port)
{
    HandshakeClient client(port);
    for (auto _ : state) {
        if (!client.handshake()) {
            state.SkipWithError("handshake failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The server object with its real engine, the stored self-signed pair being the one measured.
void BM_ServerListenerAndSniffing(benchmark::State &state)
{
    const OpenSslTool::PemPair pair = pairOf(int(state.range(0)));
    QTemporaryDir storageDir;
    auto *const storageCache = StorageCache::create(
        new StorageImpl(storageDir.filePath(QStringLiteral("torvex_server_database_v9.db")), nullptr), nullptr);
    engine_impl::EngineImpl engine(storageCache, nullptr);
    engine.serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(pair.certificatePem, pair.privateKeyPem));
    TorvexServerConfig config;
    config.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
    config.m_attachmentsDir = storageDir.filePath(QStringLiteral("attachments"));
    TorvexServer server(config, &engine, nullptr);
    server.restartTcpUdpListeners();
    runHandshakes(state, server.tcpListenHostPort().port());
}
BENCHMARK(BM_ServerListenerAndSniffing)->Arg(4096)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The baseline: a bare QSslServer with the same pair, whose sockets are dropped once they disconnect.
void BM_BareQSslServer(benchmark::State &state)
{
    const OpenSslTool::PemPair pair = pairOf(int(state.range(0)));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(pair.certificatePem, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(pair.privateKeyPem, QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer server;
    server.setSslConfiguration(configuration);
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&server] {
        while (QTcpSocket *const socket = server.nextPendingConnection())
            QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    });
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("no listener");
        return;
    }
    runHandshakes(state, server.serverPort());
}
BENCHMARK(BM_BareQSslServer)->Arg(4096)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return bench_main::run(argc, argv,
                           {.shutdown = [] { tcp_connection_impl::TcpSocketWorkerThread::shutdownPool(); }});
}
