// The speed goals of the account requests, over the real engine on a database in a temporary folder and the
// server object around it:
// - a user search over 100,000 accounts at most 1.5 times a bare loop of the two case-insensitive searches;
// - the presence of 10,000 visible users at most 1.2 times their 10,000 presence lookups alone;
// - an import of 10,000 records of three rooms each: its main-thread part at most 1.3 times the same engine calls
//   with the verifiers made before, and the verifiers made at no less than 0.8 times the pool's own rate.
#include "BenchMain.h"
#include "EngineBench.h"
#include "RequestHandler.h"
#include "RoomEngine.h"
#include "SharedBench.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/TcpSocketWorkerThread.h"
#include "impl/handlers/users/ImportUsersRequestHandler.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/user_search/SearchUserRequest.h"
#include "messages/users/ImportUsersRequest.h"
#include "presence/PresenceStatusManager.h"
#include "server/TorvexServer.h"
#include "sets/UserSet.h"
#include "users/PasswordVerifier.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <memory>

using client_server_protocol::ImportUsersRequest;
using client_server_protocol::PresenceStatusesRequest;
using client_server_protocol::SearchUserRequest;
using client_server_protocol::UserToImport;
using network_message_processor_impl::createPostLoginRequestHandler;
using network_message_processor_impl::ImportUsersRequestHandler;

namespace {

constexpr qint64 kAccounts = 100000;
constexpr qint64 kVisibleUsers = 10000;
constexpr int kImportedRecords = 10000;
constexpr int kVerifiedRecords = 64;
// Matches no account, so that every account costs both searches.
const QString kSearchPhrase = QStringLiteral("zq");

// 100,000 accounts; user 1 shares room 1 with the first 10,000; rooms 2 to 4 take the imports.
class UserRequestsBench
{
public:
    UserRequestsBench()
        : m_data("user-requests")
    {
        // Ids from the counter, so that the imports' ids come after them.
        for (qint64 i = 0; i < kAccounts; ++i)
            m_data.addUser(m_data.storage().userDao()->nextUserId());
        for (qint64 roomId = 1; roomId <= 4; ++roomId)
            m_data.addRoom(roomId);
        for (qint64 userId = 1; userId <= kVisibleUsers; ++userId)
            m_data.addMember(userId, 1);
        for (qint64 roomId = 2; roomId <= 4; ++roomId)
            m_data.addMember(1, roomId);
        m_data.startEngine();
        TorvexServerConfig config;
        config.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
        config.m_attachmentsDir = m_folder.filePath(QStringLiteral("attachments"));
        m_server = std::make_unique<TorvexServer>(config, &m_data.engine(), nullptr);
    }

    Engine &engine() { return m_data.engine(); }
    TorvexServer &server() { return *m_server; }

    // The handler as the processor makes and starts it for user 1; nobody takes its response.
    void handle(const client_server_protocol::Request &request)
    {
        RequestHandler *const handler = createPostLoginRequestHandler(request, 1, QByteArray(), m_server.get(), {});
        handler->start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QTemporaryDir m_folder;
    EngineBench m_data;
    std::unique_ptr<TorvexServer> m_server;
};

SharedBench<UserRequestsBench> sharedBench;

UserRequestsBench &bench()
{
    UserRequestsBench &b = sharedBench.get();
    QCoreApplication::sendPostedEvents();
    return b;
}

void BM_SearchUserHandler(benchmark::State &state)
{
    UserRequestsBench &b = bench();
    const SearchUserRequest request(1, kSearchPhrase);
    for (auto _ : state)
        b.handle(request);
    state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_SearchUserHandler)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The baseline: the two searches over the names taken out beforehand.
void BM_BareCaseInsensitiveSearches(benchmark::State &state)
{
    UserRequestsBench &b = bench();
    QStringList userNames;
    QStringList displayNames;
    for (const User &user : b.engine().userEngine()->selectAllUsers()) {
        userNames.append(user.userName());
        displayNames.append(user.displayName());
    }
    for (auto _ : state) {
        qsizetype found = 0;
        for (qsizetype i = 0; i < userNames.size(); ++i) {
            qsizetype position = userNames.at(i).indexOf(kSearchPhrase, 0, Qt::CaseInsensitive);
            if (position < 0)
                position = displayNames.at(i).indexOf(kSearchPhrase, 0, Qt::CaseInsensitive);
            found += position >= 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_BareCaseInsensitiveSearches)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PresenceStatusesHandler(benchmark::State &state)
{
    UserRequestsBench &b = bench();
    const PresenceStatusesRequest request(1, {});
    for (auto _ : state)
        b.handle(request);
    state.SetItemsProcessed(state.iterations() * kVisibleUsers);
}
BENCHMARK(BM_PresenceStatusesHandler)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The baseline: the presence lookups of the same users alone.
void BM_PresenceLookupsAlone(benchmark::State &state)
{
    UserRequestsBench &b = bench();
    PresenceStatusManager *const presence = b.server().presenceStatusManager();
    for (auto _ : state) {
        for (qint64 userId = 1; userId <= kVisibleUsers; ++userId)
            benchmark::DoNotOptimize(presence->presenceStatus(userId));
    }
    state.SetItemsProcessed(state.iterations() * kVisibleUsers);
}
BENCHMARK(BM_PresenceLookupsAlone)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Fresh names for every run, each record in rooms 2 to 4, moderating room 2.
QList<UserToImport> importRecords(int count)
{
    static int run = 0;
    ++run;
    QList<UserToImport> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        records.append(UserToImport(QStringLiteral("import%1-%2").arg(run).arg(i), QStringLiteral("p"),
                                    UserStatus::Active, false, UserProperties(), {3, 4}, {2}));
    }
    return records;
}

// The baseline: the engine calls an import of those records makes, written out. It runs first, on the smaller
// database.
void BM_ImportEngineCallsAlone(benchmark::State &state)
{
    UserRequestsBench &b = bench();
    const QString verifier = PasswordVerifier::fromPassword(QStringLiteral("p"));
    UserEngine *const users = b.engine().userEngine();
    RoomEngine *const rooms = b.engine().roomEngine();
    UserToRoomRelationEngine *const relations = b.engine().userToRoomRelationEngine();
    UserToRoomRelationProperties moderator;
    moderator.m_isModerator = true;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<UserToImport> records = importRecords(kImportedRecords);
        state.ResumeTiming();
        const QSignalBlocker blocker(&b.engine());
        for (const UserToImport &record : records) {
            benchmark::DoNotOptimize(users->findUserByUserName(record.userName()));
            const qint64 userId = users->nextUserId();
            users->createUser(User(userId, record.userName(), verifier, UserStatus::Active, false, UserProperties(),
                                   1, 1));
            benchmark::DoNotOptimize(rooms->findRoomByRoomId(2));
            relations->createUserToRoomRelation(UserToRoomRelation(userId, 2, moderator));
            for (const qint64 roomId : {3, 4}) {
                benchmark::DoNotOptimize(rooms->findRoomByRoomId(roomId));
                relations->createUserToRoomRelation(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kImportedRecords);
}
BENCHMARK(BM_ImportEngineCallsAlone)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void BM_ImportMainThreadPart(benchmark::State &state)
{
    UserRequestsBench &b = bench();
    const QStringList verifiers(kImportedRecords, PasswordVerifier::fromPassword(QStringLiteral("p")));
    for (auto _ : state) {
        state.PauseTiming();
        const QList<UserToImport> records = importRecords(kImportedRecords);
        state.ResumeTiming();
        ImportUsersRequestHandler::doImport(records, verifiers, &b.engine());
    }
    state.SetItemsProcessed(state.iterations() * kImportedRecords);
}
BENCHMARK(BM_ImportMainThreadPart)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// The whole import request at the default Argon2 costs: its verifiers dominate.
void BM_ImportRequestVerifiers(benchmark::State &state)
{
    UserRequestsBench &b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        const ImportUsersRequest request(1, importRecords(kVerifiedRecords));
        RequestHandler *const handler =
            createPostLoginRequestHandler(request, 1, QByteArray(), &b.server(), QByteArray());
        bool isAnswered = false;
        QObject::connect(handler, &RequestHandler::responseCreated,
                         [&isAnswered](client_server_protocol::Response *response) {
                             delete response;
                             isAnswered = true;
                         });
        state.ResumeTiming();
        handler->start();
        bench_main::pumpUntil([&isAnswered] { return isAnswered; }, 600000);
    }
    state.SetItemsProcessed(state.iterations() * kVerifiedRecords);
}
BENCHMARK(BM_ImportRequestVerifiers)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->UseRealTime();

// The baseline: as many bare verifiers on the pool, waited for.
void BM_BareVerifiersOnThePool(benchmark::State &state)
{
    QThreadPool *const pool = PasswordVerifierThreadPool::instance();
    for (auto _ : state) {
        for (int i = 0; i < kVerifiedRecords; ++i)
            pool->start([] { benchmark::DoNotOptimize(PasswordVerifier::fromPassword(QStringLiteral("p"))); });
        pool->waitForDone();
    }
    state.SetItemsProcessed(state.iterations() * kVerifiedRecords);
}
BENCHMARK(BM_BareVerifiersOnThePool)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->UseRealTime();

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
                 reporter.printRateRatio("Search over 100k accounts: time / bare searches",
                                         "BM_BareCaseInsensitiveSearches", "BM_SearchUserHandler", "at most 1.50");
                 reporter.printRateRatio("Presence of 10k users: time / lookups alone", "BM_PresenceLookupsAlone",
                                         "BM_PresenceStatusesHandler", "at most 1.20");
                 reporter.printRateRatio("Import of 10k records, main thread: time / engine calls alone",
                                         "BM_ImportEngineCallsAlone", "BM_ImportMainThreadPart", "at most 1.30");
                 reporter.printRateRatio("Import verifiers: rate / bare verifiers on the pool",
                                         "BM_ImportRequestVerifiers", "BM_BareVerifiersOnThePool", "at least 0.80");
             },
         .shutdown =
             [] {
                 sharedBench.reset();
                 PasswordVerifierThreadPool::instance()->waitForDone();
                 tcp_connection_impl::TcpSocketWorkerThread::shutdownPool();
             }});
}
