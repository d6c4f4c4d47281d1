#include "BenchMain.h"
#include "BenchSessionServer.h"
#include "PushNotificationSender.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "notification/EngineEventHandler.h"
#include "push_texts/TextMessagePushTrigger.h"
#include "server/EnginePushTextEngine.h"
#include "server/PoolRoomSessionsLookup.h"
#include "settings/PushNotificationOptions.h"

// A text message created through the real engine in a room of 1,000 members: 800 connected desktops and 200
// offline phones with device tokens. With the push trigger over the real engine and session pool the main
// thread may take at most 1.5 times what the same creation takes without it.

namespace {

constexpr qint64 kRoomId = 1;
constexpr int kMemberCount = 1000;
constexpr int kPhoneCount = 200;

// Counts what it is handed: the sender's own queue is measured by the push sender's benchmarks.
class CountingPushNotificationSender final : public PushNotificationSender
{
public:
    void send(const IncomingCallPushNotification &) override {}
    void enqueue(const TextMessagePushNotification &) override { ++m_count; }
    void send(const TextMessagePushNotification &) override {}
    void send(const NudgePushNotification &) override {}

    qint64 count() const { return m_count; }

private:
    qint64 m_count = 0;
};

void roomWithOfflinePhones(BenchSessionServer &server)
{
    server.engine().serverPropertyEngine()->setPushNotificationOptions(PushNotificationOptions(true));
    for (qint64 userId = 1; userId <= kMemberCount; ++userId) {
        if (userId > kMemberCount - kPhoneCount)
            server.addOfflinePhoneUser(userId, kRoomId);
        else
            server.addUser(userId, kRoomId, true);
    }
    server.drainClients();
}

void createTextMessages(benchmark::State &state, BenchSessionServer &server)
{
    const QString text = QStringLiteral("**Lunch** at noon? The usual place, unless it rains & we stay in.");
    int created = 0;
    for (auto _ : state) {
        server.engine().textMessageEngine()->createNewTextMessage(1, kRoomId, 0, TextMessageType::Regular,
                                                                  TextMarkupType::TextMarkdown, text, {});
        if (++created % 32 == 0) {
            state.PauseTiming();
            server.drainClients();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Baseline: the message stored and its event sent to the 800 connected members.
void BM_CreatedTextMessageWithoutPushTrigger(benchmark::State &state)
{
    BenchSessionServer server;
    roomWithOfflinePhones(server);
    EngineEventHandler handler(&server.pool(), nullptr, nullptr);
    createTextMessages(state, server);
}
BENCHMARK(BM_CreatedTextMessageWithoutPushTrigger)->Unit(benchmark::kMicrosecond);

// The same, with the pushes of the 200 phones decided, built and handed to the sender.
void BM_CreatedTextMessageWithPushTrigger(benchmark::State &state)
{
    BenchSessionServer server;
    roomWithOfflinePhones(server);
    const EnginePushTextEngine pushTextEngine(&server.engine());
    const PoolRoomSessionsLookup roomSessions(&server.pool());
    CountingPushNotificationSender sender;
    const TextMessagePushTrigger trigger(pushTextEngine, roomSessions, sender);
    EngineEventHandler handler(&server.pool(), &trigger, nullptr);
    createTextMessages(state, server);
    if (sender.count() != qint64(state.iterations()) * kPhoneCount)
        state.SkipWithError("pushes missing");
}
BENCHMARK(BM_CreatedTextMessageWithPushTrigger)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    bench_main::RunOptions options;
    options.dropDebugLines = true;
    options.reporter = &reporter;
    // From the rates, which count the main thread's processor time: the socket workers' share is not the
    // trigger's, and the wall clock of a shared machine measures the neighbours.
    options.printFigures = [&reporter] {
        reporter.printRateRatio("Created text message, main-thread time with push trigger / without",
                                "BM_CreatedTextMessageWithoutPushTrigger", "BM_CreatedTextMessageWithPushTrigger",
                                "at most 1.5");
    };
    return bench_main::run(argc, argv, options);
}
