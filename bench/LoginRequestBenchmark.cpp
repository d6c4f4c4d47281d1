// The speed goals of the login, over the real engine on a database in a temporary folder and the server object
// around it, through the handler the processor makes for a login request:
// - a local login's main-thread time, the password check left out, at most 3 times one findUserByUserName plus
//   one createUserSession;
// - 64 logins of 64 users at once at no less than 0.8 times the rate of the pool's threads running the bare check;
// - a correct login while one client's 400 pipelined wrong logins wait, at most 2 times one on an idle server;
// - a directory login, against a slapd of its own, at most three Argon2 runs: the first, a repeated one and one
//   after the password changed in the directory, counted at libargon2's two entry points.
#include "BenchMain.h"
#include "BenchMemory.h"
#include "EngineBench.h"
#include "ServerPropertyEngine.h"
#include "SharedBench.h"
#include "SlapdServer.h"
#include "RequestHandler.h"
#include "UserEngine.h"
#include "dao/UserDao.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/TcpSocketWorkerThread.h"
#include "messages/connection/LoginRequest.h"
#include "messages/login/LoginResponse.h"
#include "server/TorvexServer.h"
#include "settings/DirectoryFieldMapping.h"
#include "settings/DirectoryServerOptions.h"
#include "sessions/LoginThrottle.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"
#include "users/PasswordVerifier.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <argon2.h>
#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using network_message_processor_impl::createPreLoginRequestHandler;

// Every Argon2 run of the process passes one of these two, which hand over to libargon2's own.
std::atomic<int> argon2Runs{0};

extern "C" int argon2id_hash_encoded(uint32_t t_cost, uint32_t m_cost, uint32_t parallelism, const void *pwd,
                                     size_t pwdlen, const void *salt, size_t saltlen, size_t hashlen, char *encoded,
                                     size_t encodedlen)
{
    static const auto real = reinterpret_cast<decltype(&argon2id_hash_encoded)>(
        dlsym(RTLD_NEXT, "argon2id_hash_encoded"));
    ++argon2Runs;
    return real(t_cost, m_cost, parallelism, pwd, pwdlen, salt, saltlen, hashlen, encoded, encodedlen);
}

extern "C" int argon2id_verify(const char *encoded, const void *pwd, size_t pwdlen)
{
    static const auto real = reinterpret_cast<decltype(&argon2id_verify)>(dlsym(RTLD_NEXT, "argon2id_verify"));
    ++argon2Runs;
    return real(encoded, pwd, pwdlen);
}

namespace {

constexpr int kConcurrentLogins = 64;
constexpr int kFloodLogins = 400;
const QString kPassword = QStringLiteral("login password 1");

// 1,000 accounts; "fast" has a verifier at the smallest costs, "slow" one at the default costs.
class LoginBench
{
public:
    LoginBench()
        : m_data("login")
    {
        // Ids from the counter, so that the new accounts' ids come after them.
        for (int i = 0; i < 1000; ++i)
            m_data.addUser(m_data.storage().userDao()->nextUserId());
        m_data.startEngine();
        PasswordVerifier::setCostParameters({8, 1, 1});
        m_fastUserId = addUser(QStringLiteral("fast"));
        PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
        m_slowUserId = addUser(QStringLiteral("slow"));
        // A name has no more checks in flight than the login throttle lets fail: one name per concurrent login.
        const QString slowVerifier = m_data.engine().userEngine()->findUserByUserId(m_slowUserId).passwordHash();
        for (int i = 0; i < kConcurrentLogins; ++i)
            addUser(QStringLiteral("slow%1").arg(i), slowVerifier);
        addUser(QStringLiteral("flooded"), slowVerifier);
        TorvexServerConfig config;
        config.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
        config.m_attachmentsDir = m_folder.filePath(QStringLiteral("attachments"));
        m_server = std::make_unique<TorvexServer>(config, &m_data.engine(), nullptr);
    }

    Engine &engine() { return m_data.engine(); }
    TorvexServer &server() { return *m_server; }
    qint64 fastUserId() const { return m_fastUserId; }

    // Starts a login as the Web API does (no connection; the requester stands for the client); a successful
    // answer counts into answered.
    void startLogin(const QString &userName, int *answered, const QString &password = kPassword,
                    QObject *requester = nullptr)
    {
        const LoginRequest request(++m_requestId, userName, password, ClientType::Windows, QString(), true);
        RequestHandler *const handler = createPreLoginRequestHandler(request, m_server.get(), QByteArray());
        if (requester)
            handler->setRequester(requester);
        QObject::connect(handler, &RequestHandler::responseCreated,
                         [answered](client_server_protocol::Response *response) {
                             if (static_cast<LoginResponse *>(response)->status() == LoginResponseStatus::Success)
                                 ++*answered;
                             delete response;
                         });
        handler->start();
    }

    // Ends every session, so that each run starts from the same pool.
    void dropSessions()
    {
        qDeleteAll(m_server->userSessionPool()->allUserSessions());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    qint64 addUser(const QString &userName, const QString &verifier = QString())
    {
        UserEngine *const users = m_data.engine().userEngine();
        const qint64 userId = users->nextUserId();
        users->createUser(User(userId, userName, verifier.isEmpty() ? PasswordVerifier::fromPassword(kPassword) : verifier,
                               UserStatus::Active, false, UserProperties(), 1, 1));
        return userId;
    }

    QTemporaryDir m_folder;
    EngineBench m_data;
    std::unique_ptr<TorvexServer> m_server;
    qint64 m_fastUserId = 0;
    qint64 m_slowUserId = 0;
    qint32 m_requestId = 0;
};

SharedBench<LoginBench> sharedBench;

LoginBench &bench()
{
    LoginBench &b = sharedBench.get();
    QCoreApplication::sendPostedEvents();
    return b;
}

// The main thread's part of a local login: the handler's turn, then the answer's; the wait for the check on the
// pool is left out.
void BM_LocalLoginMainThread(benchmark::State &state)
{
    LoginBench &b = bench();
    QThreadPool *const pool = PasswordVerifierThreadPool::instance();
    int answered = 0;
    for (auto _ : state) {
        b.startLogin(QStringLiteral("fast"), &answered);
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        pool->waitForDone();
        state.ResumeTiming();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.PauseTiming();
        b.dropSessions();
        state.ResumeTiming();
    }
    if (answered != state.iterations())
        state.SkipWithError("a login failed");
}
BENCHMARK(BM_LocalLoginMainThread)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The baseline: the lookup of the name and the new session alone.
void BM_FindUserAndCreateSession(benchmark::State &state)
{
    LoginBench &b = bench();
    UserEngine *const users = b.engine().userEngine();
    UserSessionPool *const sessions = b.server().userSessionPool();
    for (auto _ : state) {
        const User user = users->findUserByUserName(QStringLiteral("fast"));
        benchmark::DoNotOptimize(sessions->createUserSession(user.userId(), newUserSessionId(), ClientType::Windows,
                                                             QString(), QString(), QByteArray(), true));
        state.PauseTiming();
        b.dropSessions();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindUserAndCreateSession)->Unit(benchmark::kMicrosecond)->Repetitions(5);

qint64 peakHeapOfConcurrentLogins = 0;

// 64 logins at the default costs, all started at once, until all are answered.
void BM_ConcurrentLogins(benchmark::State &state)
{
    LoginBench &b = bench();
    for (auto _ : state) {
        const qint64 heapBefore = bench_memory::heapBytesInUse();
        int answered = 0;
        for (int i = 0; i < kConcurrentLogins; ++i)
            b.startLogin(QStringLiteral("slow%1").arg(i), &answered);
        qint64 peak = 0;
        bench_main::pumpUntil(
            [&] {
                peak = std::max(peak, bench_memory::heapBytesInUse() - heapBefore);
                return answered == kConcurrentLogins;
            },
            600000);
        peakHeapOfConcurrentLogins = std::max(peakHeapOfConcurrentLogins, peak);
        if (answered != kConcurrentLogins)
            state.SkipWithError("a login failed");
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        b.dropSessions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kConcurrentLogins);
}
BENCHMARK(BM_ConcurrentLogins)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->UseRealTime();

// The baseline: as many bare checks of the same verifier on the pool, waited for.
void BM_BareChecksOnThePool(benchmark::State &state)
{
    QThreadPool *const pool = PasswordVerifierThreadPool::instance();
    const QString verifier = bench().engine().userEngine()->findUserByUserName(QStringLiteral("slow")).passwordHash();
    for (auto _ : state) {
        for (int i = 0; i < kConcurrentLogins; ++i)
            pool->start([&verifier] { benchmark::DoNotOptimize(PasswordVerifier::check(kPassword, verifier)); });
        pool->waitForDone();
    }
    state.SetItemsProcessed(state.iterations() * kConcurrentLogins);
}
BENCHMARK(BM_BareChecksOnThePool)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->UseRealTime();

// A correct login at the default costs, timed from its request to its answer; with flood set, one client's
// pipelined wrong logins of another name have been read just before.
void correctLogin(benchmark::State &state, bool flood)
{
    LoginBench &b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        QObject floodClient;
        int floodAnswered = 0;
        if (flood) {
            for (int i = 0; i < kFloodLogins; ++i)
                b.startLogin(QStringLiteral("flooded"), &floodAnswered, QStringLiteral("guess %1").arg(i), &floodClient);
            QCoreApplication::sendPostedEvents();
        }
        state.ResumeTiming();
        int answered = 0;
        b.startLogin(QStringLiteral("slow"), &answered);
        bench_main::pumpUntil([&answered] { return answered == 1; }, 60000);
        state.PauseTiming();
        if (answered != 1)
            state.SkipWithError("the login failed");
        PasswordVerifierThreadPool::instance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each run starts with a name that has failed nothing.
        b.server().loginThrottle()->recordSuccess(QStringLiteral("flooded"));
        b.dropSessions();
        state.ResumeTiming();
    }
}

void BM_LoginOnAnIdleServer(benchmark::State &state)
{
    correctLogin(state, false);
}
BENCHMARK(BM_LoginOnAnIdleServer)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();

void BM_LoginDuringAFloodOfPipelinedLogins(benchmark::State &state)
{
    correctLogin(state, true);
}
BENCHMARK(BM_LoginDuringAFloodOfPipelinedLogins)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->UseRealTime();

const char kDirectoryPeople[] = R"(dn: uid=dora,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: dora
cn: Dora
sn: Dale
userPassword: dora-pw-1

)";

// The Argon2 runs of each directory login: the first (the account is made), the same again, and one after the
// password changed in the directory; empty when slapd could not start.
QList<int> directoryLoginRuns;

void BM_DirectoryLogin(benchmark::State &state)
{
    LoginBench &b = bench();
    SlapdServer slapd{QByteArray(kDirectoryPeople)};
    QString error;
    if (!slapd.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    b.engine().serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
        true, HostPort(QStringLiteral("127.0.0.1"), slapd.port()), false, QString::fromLatin1(SlapdServer::RootDn),
        QString::fromLatin1(SlapdServer::RootPassword), QString::fromLatin1(SlapdServer::PeopleDn),
        QStringLiteral("uid"), false, 0, DirectoryFieldMapping::defaultMapping()));
    const auto login = [&b](const QString &password) {
        int answered = 0;
        const int before = argon2Runs;
        b.startLogin(QStringLiteral("dora"), &answered, password);
        bench_main::pumpUntil([&answered] { return answered == 1; }, 60000);
        PasswordVerifierThreadPool::instance()->waitForDone();
        b.dropSessions();
        return answered == 1 ? argon2Runs - before : -1;
    };
    for (auto _ : state) {
        directoryLoginRuns = {login(QStringLiteral("dora-pw-1")), login(QStringLiteral("dora-pw-1"))};
        state.PauseTiming();
        if (!slapd.ldapmodify("dn: uid=dora,ou=people,dc=example,dc=test\nchangetype: modify\nreplace: "
                              "userPassword\nuserPassword: dora-pw-2\n\n",
                              &error))
            state.SkipWithError(qPrintable(error));
        state.ResumeTiming();
        directoryLoginRuns.append(login(QStringLiteral("dora-pw-2")));
    }
    b.engine().serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions());
}
BENCHMARK(BM_DirectoryLogin)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {.dropDebugLines = true,
         .reporter = &reporter,
         .printFigures =
             [&reporter] {
                 reporter.printTimeRatio("Local login, main thread: time / findUserByUserName + createUserSession",
                                         "BM_LocalLoginMainThread/repeats:5",
                                         "BM_FindUserAndCreateSession/repeats:5", "at most 3.00");
                 reporter.printTimeRatio("Correct login during 400 pipelined wrong logins of another client / on an "
                                         "idle server",
                                         "BM_LoginDuringAFloodOfPipelinedLogins/iterations:10/repeats:3/real_time",
                                         "BM_LoginOnAnIdleServer/iterations:10/repeats:3/real_time", "at most 2.00");
                 reporter.printRateRatio("64 concurrent logins: rate / bare checks on the pool",
                                         "BM_ConcurrentLogins", "BM_BareChecksOnThePool", "at least 0.80");
                 std::printf("64 concurrent logins: peak heap growth %.1f MiB over %d pool threads\n",
                             double(peakHeapOfConcurrentLogins) / (1 << 20),
                             PasswordVerifierThreadPool::instance()->maxThreadCount());
                 if (directoryLoginRuns.size() == 3)
                     std::printf("Directory login, Argon2 runs: first %d, again %d, after a password change %d "
                                 "(goal: at most 3; -1: the login failed)\n",
                                 directoryLoginRuns.at(0), directoryLoginRuns.at(1), directoryLoginRuns.at(2));
             },
         .shutdown =
             [] {
                 sharedBench.reset();
                 PasswordVerifierThreadPool::instance()->waitForDone();
                 tcp_connection_impl::TcpSocketWorkerThread::shutdownPool();
             }});
}
