#include "BenchMain.h"
#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "StorageImpl.h"
#include "directory/DirectoryServerSyncRun.h"
#include "directory/DirectoryServerSynchronizer.h"
#include "impl/EngineImpl.h"
#include "storage_cache/StorageCache.h"
#include "users/PasswordVerifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

// The main-thread work of a synchronisation after the directory's answer has been read: the user map built from
// the entries, then every entry applied and the suspension pass. The CPU column is the main thread's alone: the
// verifiers of new users are made on the verifier pool (while a first run waits for them, the probe timer below
// keeps the main thread spinning, so its CPU column there is the probe's, not the run's).

namespace {

constexpr int kPhotoBytes = 10 * 1024;
// Every tenth entry has a photo.
constexpr int kPhotoEvery = 10;

DirectoryFieldMapping benchMapping()
{
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(UserPropertyKey::FirstName, QStringLiteral("givenName"));
    mapping.setAttributeName(UserPropertyKey::LastName, QStringLiteral("sn"));
    mapping.setAttributeName(UserPropertyKey::DateOfBirth, QStringLiteral("carLicense"));
    mapping.setAttributeName(UserPropertyKey::JobTitle, QStringLiteral("title"));
    mapping.setAttributeName(UserPropertyKey::PhoneNumbers, QStringLiteral("telephoneNumber"));
    mapping.setAttributeName(UserPropertyKey::EmailAddresses, QStringLiteral("mail"));
    mapping.setAttributeName(UserPropertyKey::UserAvatar, QStringLiteral("jpegPhoto"));
    return mapping;
}

QList<LdapSearchResultEntry> benchEntries(int count)
{
    QList<LdapSearchResultEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "user" + QByteArray::number(i);
        QList<LdapAttribute> attributes{
            LdapAttribute(QStringLiteral("uid"), {name}),
            LdapAttribute(QStringLiteral("givenName"), {"Given " + name}),
            LdapAttribute(QStringLiteral("sn"), {"Family " + name}),
            LdapAttribute(QStringLiteral("carLicense"), {"19800102"}),
            LdapAttribute(QStringLiteral("title"), {"Engineer"}),
            LdapAttribute(QStringLiteral("telephoneNumber"), {"+1 555 0100", "+1 555 0101"}),
            LdapAttribute(QStringLiteral("mail"), {name + "@example.test", name + ".second@example.test"}),
        };
        if (i % kPhotoEvery == 0) {
            QByteArray photo(kPhotoBytes, char(i % 251));
            photo.prepend(name);
            attributes.append(LdapAttribute(QStringLiteral("jpegPhoto"), {photo}));
        }
        entries.append(LdapSearchResultEntry("uid=" + QString::fromLatin1(name) + ",ou=people,dc=example,dc=test",
                                             attributes));
    }
    return entries;
}

qint64 threadCpuNanos()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct TurnFigures
{
    double longestWallMillis = 0;
    double longestCpuMillis = 0;
};

class BenchDirectoryEngine
{
public:
    BenchDirectoryEngine()
        : m_folder(QDir::tempPath() + QStringLiteral("/directory-sync-bench-XXXXXX"))
    {
        auto *storage = new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(StorageCache::create(storage, nullptr), nullptr);
        m_engine->serverPropertyEngine()->setDirectoryServerOptions(
            DirectoryServerOptions(true, HostPort(QStringLiteral("127.0.0.1"), 389), false, QStringLiteral("cn=a"),
                                   QStringLiteral("secret"), QStringLiteral("ou=people"), QStringLiteral("uid"), true,
                                   60000, benchMapping()));
        QObject::connect(m_engine.get(), &Engine::engineEvent, [this] { ++m_engineEvents; });
    }

    Engine *engine() { return m_engine.get(); }
    qint64 engineEvents() const { return m_engineEvents; }

    // Applies the entries as a run does after a complete search. A zero-interval probe timer fires on every pass
    // of the event loop: the longest stretch between two of its firings is the longest turn, as wall time (which
    // on a loaded machine includes waiting for a core) and as the main thread's own CPU time.
    TurnFigures sync(const QList<LdapSearchResultEntry> &entries)
    {
        bool finished = false;
        DirectoryServerSyncRun run(
            m_engine.get(), benchMapping(),
            DirectoryServerSynchronizer::directoryUsersFromEntries(entries, QStringLiteral("uid")),
            [&finished] { finished = true; }, nullptr);
        TurnFigures figures;
        QElapsedTimer sinceLastTurn;
        qint64 cpuAtLastTurn = threadCpuNanos();
        const auto endTurn = [&] {
            figures.longestWallMillis = std::max(figures.longestWallMillis, sinceLastTurn.nsecsElapsed() / 1e6);
            const qint64 cpu = threadCpuNanos();
            figures.longestCpuMillis = std::max(figures.longestCpuMillis, (cpu - cpuAtLastTurn) / 1e6);
            cpuAtLastTurn = cpu;
            sinceLastTurn.restart();
        };
        QTimer turnProbe;
        turnProbe.setInterval(0);
        QObject::connect(&turnProbe, &QTimer::timeout, endTurn);
        sinceLastTurn.start();
        turnProbe.start();
        run.start();
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        endTurn();
        // The last turn's writes are committed before the run is measured again.
        QCoreApplication::processEvents();
        return figures;
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    qint64 m_engineEvents = 0;
};

void BM_UnchangedRun(benchmark::State &state)
{
    const QList<LdapSearchResultEntry> entries = benchEntries(int(state.range(0)));
    BenchDirectoryEngine directory;
    // The users are made once, cheaply; the measured runs find them all unchanged.
    const PasswordVerifier::CostParameters costs = PasswordVerifier::costParameters();
    PasswordVerifier::setCostParameters({8, 1, 1});
    directory.sync(entries);
    PasswordVerifier::setCostParameters(costs);
    const qint64 eventsBefore = directory.engineEvents();
    TurnFigures longest;
    for (auto _ : state) {
        const TurnFigures figures = directory.sync(entries);
        longest.longestWallMillis = std::max(longest.longestWallMillis, figures.longestWallMillis);
        longest.longestCpuMillis = std::max(longest.longestCpuMillis, figures.longestCpuMillis);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["engine_writes"] = double(directory.engineEvents() - eventsBefore);
    state.counters["longest_turn_ms"] = longest.longestWallMillis;
    state.counters["longest_turn_cpu_ms"] = longest.longestCpuMillis;
}
BENCHMARK(BM_UnchangedRun)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstRunCreatingUsers(benchmark::State &state)
{
    const QList<LdapSearchResultEntry> entries = benchEntries(int(state.range(0)));
    TurnFigures longest;
    for (auto _ : state) {
        state.PauseTiming();
        auto directory = std::make_unique<BenchDirectoryEngine>();
        state.ResumeTiming();
        const TurnFigures figures = directory->sync(entries);
        longest.longestWallMillis = std::max(longest.longestWallMillis, figures.longestWallMillis);
        longest.longestCpuMillis = std::max(longest.longestCpuMillis, figures.longestCpuMillis);
        state.PauseTiming();
        directory.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["longest_turn_ms"] = longest.longestWallMillis;
    state.counters["longest_turn_cpu_ms"] = longest.longestCpuMillis;
}
BENCHMARK(BM_FirstRunCreatingUsers)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

TORVEX_BENCHMARK_MAIN()
