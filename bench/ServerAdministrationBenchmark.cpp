// The speed goals of the administrators' and the registration requests, each handler run on the server object
// with its real engine over a database in a temporary folder, against a baseline in the same run: health from
// the probe's cache at most twice a ping; the code pool's add and find at 10,000 entries at most 1.5 times their
// time at 1,000; 100 crash reports of 64 KiB read within 1.2 times reading the files alone; TLS options with an
// RSA 2048 pair stored within 1.1 times loading the pair alone.
#include "BenchMain.h"
#include "BenchServerConfig.h"
#include "Engine.h"
#include "OpenSslTool.h"
#include "SelfSignedSslCertificateCreator.h"
#include "SharedBench.h"
#include "StorageImpl.h"
#include "application_logger/ApplicationLogger.h"
#include "impl/EngineImpl.h"
#include "impl/handlers/PingRequestHandler.h"
#include "impl/handlers/diagnostics/ServerCrashReportsRequestHandler.h"
#include "impl/handlers/diagnostics/ServerHealthRequestHandler.h"
#include "impl/handlers/options/SetServerSslOptionsRequestHandler.h"
#include "impl/handlers/registration/EmailAddressVerificationDataPool.h"
#include "server/TorvexServer.h"
#include "storage_cache/StorageCache.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace client_server_protocol;
using namespace network_message_processor_impl;

namespace {

constexpr int kReportCount = 100;
constexpr int kReportSize = 65536;

// The server object over its own engine, made once: it loads or makes its certificate on construction.
class AdministrationBench
{
public:
    AdministrationBench()
        : m_engine(StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr),
                                        nullptr),
                   nullptr)
        , m_server(loopbackBenchServerConfig(m_folder), &m_engine, nullptr)
    {
    }

    TorvexServer *server() { return &m_server; }
    const QTemporaryDir &folder() const { return m_folder; }

private:
    QTemporaryDir m_folder;
    engine_impl::EngineImpl m_engine;
    TorvexServer m_server;
};

SharedBench<AdministrationBench> sharedBench;

AdministrationBench &bench()
{
    return sharedBench.get();
}

// The handler's answer as the processor would start it, without a connection to send it to.
template<class Handler>
void answer(const typename Handler::Request &request, TorvexServer *server)
{
    Handler handler(request);
    handler.init(1, server, QByteArray(), QByteArray());
    delete handler.handle();
}

void BM_Ping(benchmark::State &state)
{
    TorvexServer *const server = bench().server();
    const PingRequest request(1, 1234, 5);
    for (auto _ : state)
        answer<PingRequestHandler>(request, server);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ping);

void BM_HealthFromCache(benchmark::State &state)
{
    TorvexServer *const server = bench().server();
    const ServerHealthRequest request(1);
    for (auto _ : state)
        answer<ServerHealthRequestHandler>(request, server);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HealthFromCache);

// One add of a new name and address and one find, with the pool holding range(0) entries.
void BM_PoolAddAndFind(benchmark::State &state)
{
    QObject owner;
    EmailAddressVerificationDataPool *const pool = EmailAddressVerificationDataPool::instance(&owner);
    const qint64 size = state.range(0);
    for (qint64 index = 0; index < size; ++index)
        pool->add(QStringLiteral("user%1").arg(index), QStringLiteral("user%1@example.org").arg(index));
    qint64 next = 0;
    for (auto _ : state) {
        // Replaces the entry of the same name and address, so that the pool keeps its size.
        const qint64 index = next++ % size;
        pool->add(QStringLiteral("user%1").arg(index), QStringLiteral("user%1@example.org").arg(index));
        benchmark::DoNotOptimize(pool->find(QStringLiteral("user%1").arg((index * 7919) % size)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolAddAndFind)->Arg(1000)->Arg(10000);

// 100 report files of 64 KiB in the logger's crash directory, named as the logger names them.
QFileInfoList writeReports()
{
    const QDir directory = ApplicationLogger::instance()->crashReportsDirectory();
    ApplicationLogger::instance()->removeAllCrashReports();
    const QByteArray content(kReportSize, 'r');
    for (int index = 0; index < kReportCount; ++index) {
        QFile file(directory.filePath(QStringLiteral("crash-01-01-2026-00-%1-%2.log")
                                          .arg(index / 60, 2, 10, QLatin1Char('0'))
                                          .arg(index % 60, 2, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    return ApplicationLogger::instance()->crashReports();
}

// The baseline: the files read, their contents kept together as the answer keeps them. Dropping each content
// before the next read would time one warm buffer used over and over, which no answer of 100 reports can be.
void BM_ReadReportFilesAlone(benchmark::State &state)
{
    const QFileInfoList files = writeReports();
    for (auto _ : state) {
        QList<QByteArray> contents;
        contents.reserve(files.size());
        for (const QFileInfo &info : files) {
            QFile file(info.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly))
                contents.append(file.readAll());
        }
        benchmark::DoNotOptimize(contents);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadReportFilesAlone)->Unit(benchmark::kMillisecond);

void BM_CrashReportsRequest(benchmark::State &state)
{
    writeReports();
    TorvexServer *const server = bench().server();
    const ServerCrashReportsRequest request(1, kReportCount);
    for (auto _ : state)
        answer<ServerCrashReportsRequestHandler>(request, server);
    state.SetItemsProcessed(state.iterations());
    ApplicationLogger::instance()->removeAllCrashReports();
}
BENCHMARK(BM_CrashReportsRequest)->Unit(benchmark::kMillisecond);

// An RSA 2048 certificate and key made by the openssl tool; null when it failed.
const OpenSslTool::PemPair &rsaPair()
{
    static const OpenSslTool::PemPair pair = OpenSslTool::selfSignedPair(QStringLiteral("bench"));
    return pair;
}

void BM_FromPemAlone(benchmark::State &state)
{
    const OpenSslTool::PemPair &pair = rsaPair();
    for (auto _ : state) {
        QStringList errors;
        benchmark::DoNotOptimize(SelfSignedSslCertificateCreator::fromPem(pair.certificatePem, pair.privateKeyPem, {}, &errors));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FromPemAlone)->Unit(benchmark::kMicrosecond);

// The certificate switched on: the pair is loaded, checked and stored; the certificate manager follows the stored
// change on its own.
void BM_SetServerSslOptions(benchmark::State &state)
{
    const OpenSslTool::PemPair &pair = rsaPair();
    TorvexServer *const server = bench().server();
    bool flip = false;
    for (auto _ : state) {
        // Alternating passwords make every write a change, as an administrator's would be.
        flip = !flip;
        const SetServerSslOptionsRequest request(
            1,
            ServerSslOptions(true, QString::fromUtf8(pair.certificatePem), QString::fromUtf8(pair.privateKeyPem),
                             flip ? QString() : QStringLiteral("unused")),
            flip);
        answer<SetServerSslOptionsRequestHandler>(request, server);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetServerSslOptions)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The crash reports go to Qt's test locations, never to a real user's.
    QStandardPaths::setTestModeEnabled(true);
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv,
                           {.dropDebugLines = true,
                            .reporter = &reporter,
                            .printFigures =
                                [&reporter] {
                                    reporter.printRateRatio("Ping rate / health rate", "BM_Ping",
                                                            "BM_HealthFromCache", "<= 2");
                                    reporter.printRateRatio("Pool at 1k rate / at 10k rate", "BM_PoolAddAndFind/1000",
                                                            "BM_PoolAddAndFind/10000", "<= 1.5");
                                    reporter.printRateRatio("Files alone rate / request rate",
                                                            "BM_ReadReportFilesAlone", "BM_CrashReportsRequest",
                                                            "<= 1.2");
                                    reporter.printRateRatio("fromPem rate / TLS options write rate",
                                                            "BM_FromPemAlone", "BM_SetServerSslOptions", "<= 1.1");
                                },
                            .shutdown = [] { sharedBench.reset(); }});
}
