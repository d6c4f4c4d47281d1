#include "BenchSessionServer.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "intercom/IntercomSummaryManager.h"
#include "notification/DataSyncRequiredEventSender.h"
#include "notification/EngineEventHandler.h"
#include "presence/PresenceStatusManager.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSessionPool.h"
#include "text_messages/TextMessage.h"
#include "sets/TextMessageSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// The main roads from engine changes to clients, through the real engine over a database in a temporary
// folder: a text message created in a room of N connected members (the room lookup alone as the baseline),
// a presence refresh of a user who shares rooms with 1,000 of 10,000 users, and one debounce window naming
// N users.

namespace {

constexpr qint64 kRoomId = 1;
constexpr qint64 kOtherRoomId = 2;

using Server = BenchSessionServer;

void roomOfConnectedMembers(Server &server, int memberCount)
{
    for (qint64 userId = 1; userId <= memberCount; ++userId)
        server.addUser(userId, kRoomId, true);
}

void BM_TextMessageCreatedInRoom(benchmark::State &state)
{
    Server server;
    roomOfConnectedMembers(server, int(state.range(0)));
    EngineEventHandler handler(&server.pool(), nullptr, nullptr);
    const TextMessage message(1, 1, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                              QStringLiteral("Hello, room"), {}, 1, 1);
    const TextMessagesCreatedEngineEvent event(TextMessageSet(QList<TextMessage>{message}), true);
    int sent = 0;
    for (auto _ : state) {
        emit server.engine().engineEvent(event);
        if (++sent % 64 == 0) {
            state.PauseTiming();
            server.drainClients();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoomConnectionsLookupOnly(benchmark::State &state)
{
    Server server;
    roomOfConnectedMembers(server, int(state.range(0)));
    for (auto _ : state) {
        const TcpConnectionList connections = TorvexServerUtil(&server.pool()).tcpConnectionsByRoomId(kRoomId);
        benchmark::DoNotOptimize(connections.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PresenceRefresh(benchmark::State &state)
{
    // User 1 shares the room with 1,000 users; the other 9,000 are in another room. None is connected, so
    // the figure is the decision and the audience lookup, not the sending.
    Server server;
    server.addUser(1, kRoomId, false);
    for (qint64 userId = 2; userId <= 10000; ++userId)
        server.addUser(userId, userId <= 1001 ? kRoomId : kOtherRoomId, false);
    PresenceStatusManager presence(&server.pool(), nullptr);
    IntercomSummaryManager intercom(&server.pool(), nullptr);
    presence.setIntercomSummaryManager(&intercom);
    QCoreApplication::processEvents();
    bool sleeping = false;
    for (auto _ : state) {
        // Each refresh finds a new value, so each one publishes.
        state.PauseTiming();
        sleeping = !sleeping;
        presence.setPresenceStatus(1, sleeping ? PresenceStatus::Sleeping : PresenceStatus::BusyWorking);
        state.ResumeTiming();
        presence.refreshFinalPresenceStatus(1);
    }
    QCoreApplication::processEvents();
}

// Users 1..N, every second one with a session; none is connected.
QList<qint64> addDataSyncUsers(Server *server, int userCount)
{
    QList<qint64> userIds;
    for (qint64 userId = 1; userId <= userCount; ++userId) {
        if (userId % 2 == 0)
            server->addUser(userId, 0, false);
        userIds.append(userId);
    }
    return userIds;
}

void BM_DataSyncWindow(benchmark::State &state)
{
    Server server;
    const int userCount = int(state.range(0));
    const QList<qint64> userIds = addDataSyncUsers(&server, userCount);
    DataSyncRequiredEventSender sender(&server.pool(), nullptr);
    for (auto _ : state) {
        sender.addUserIds(userIds);
        QMetaObject::invokeMethod(&sender, "onService", Qt::DirectConnection);
    }
    state.SetItemsProcessed(state.iterations() * userCount);
}

// Baseline: the session pool's lookup of each named user alone, whose cost per id grows as the sessions outgrow
// the caches; the window's time over this one shows its own share staying flat.
void BM_DataSyncWindowSessionLookupsOnly(benchmark::State &state)
{
    Server server;
    const int userCount = int(state.range(0));
    const QList<qint64> userIds = addDataSyncUsers(&server, userCount);
    for (auto _ : state) {
        qsizetype sessions = 0;
        for (qint64 userId : userIds)
            sessions += server.pool().userSessionsByUserId(userId).size();
        benchmark::DoNotOptimize(sessions);
    }
    state.SetItemsProcessed(state.iterations() * userCount);
}

} // namespace

BENCHMARK(BM_TextMessageCreatedInRoom)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomConnectionsLookupOnly)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresenceRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSyncWindow)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSyncWindowSessionLookupsOnly)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // A line per session created would measure the terminal.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
