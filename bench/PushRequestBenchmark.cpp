/*
 * Times the main thread's work for push notifications: building one APNs request, building one FCM
 * request, and cancelling a queued notification once its message has been read. The requests are
 * built with their JSON bodies but never handed to a network manager here. The cancelling runs at
 * two queue sizes, to show how its cost depends on the number of pending entries. The three
 * benchmarks share the sample notification and the engine with push switched off.
 */
#include "AesCrypt.h"
#include "PushNotificationEngine.h"
#include "impl/ApnsClient.h"
#include "impl/FcmClient.h"
#include "impl/PushClock.h"
#include "impl/PushTokenManager.h"
#include "impl/TextMessagePushNotificationQueue.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

using namespace push_notification_sender_impl;

namespace {

// Push switched off, so that the token manager sends nothing while requests are built.
class DisabledPushEngine : public PushNotificationEngine
{
public:
    PushNotificationOptions pushNotificationOptions() const override { return PushNotificationOptions(false); }
};

PushServiceSettings benchSettings()
{
    PushServiceSettings settings = PushServiceSettings::defaults();
    settings.m_apnsTopic = QStringLiteral("com.example.torvex");
    settings.m_fcmProjectId = QStringLiteral("torvex");
    return settings;
}

TextMessagePushNotification benchTextMessage(ClientType clientType)
{
    TextMessagePushNotification notification;
    notification.m_clientType = clientType;
    notification.m_title = QStringLiteral("Ann in Project Lobby");
    notification.m_body = QStringLiteral("Shall we move the review to Thursday afternoon?");
    notification.m_deviceToken = QStringLiteral("0f3a9c44be170f3a9c44be170f3a9c44be170f3a9c44be170f3a9c44be17abcd");
    notification.m_serverId = QByteArray::fromHex("0a0b0c0d0e0f10111213141516171819");
    notification.m_userId = 1234;
    notification.m_roomId = 56;
    notification.m_textMessageId = 987654;
    // A fresh key for each call. The benchmarks call this before their timed loops, so key
    // generation is not measured.
    notification.m_pushNotificationEncryptionKey = AesCrypt::generateKey();
    return notification;
}

} // namespace

// Everything that happens on the main thread before an APNs request is handed to the network stack.
static void BM_BuildApnsRequest(benchmark::State &state)
{
    // The engine goes to the token manager and the token manager to the client, so they are
    // declared in this order: locals are destroyed in reverse, and neither pointer outlives its
    // target.
    DisabledPushEngine engine;
    PushTokenManager tokenManager(&engine, benchSettings(), &PushClock::system, nullptr);
    ApnsClient client(&tokenManager, benchSettings(), nullptr);
    const TextMessagePushNotification notification = benchTextMessage(ClientType::iOS);
    for (auto _ : state) {
        const QNetworkRequest request =
            client.createRequest(QStringLiteral("alert"), client.topic(), notification.m_deviceToken, true);
        // The payload is made anew in each iteration, so its construction and the JSON text are
        // both part of the measured time.
        const QByteArray body = QJsonDocument(ApnsClient::payload(notification)).toJson(QJsonDocument::Indented);
        benchmark::DoNotOptimize(request);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildApnsRequest);

static void BM_BuildFcmRequest(benchmark::State &state)
{
    DisabledPushEngine engine;
    PushTokenManager tokenManager(&engine, benchSettings(), &PushClock::system, nullptr);
    FcmClient client(&tokenManager, benchSettings(), nullptr);
    const TextMessagePushNotification notification = benchTextMessage(ClientType::Android);
    for (auto _ : state) {
        // Unlike the APNs request, this one takes nothing from the notification, which goes into
        // the body alone, under the "message" key that FCM expects.
        const QNetworkRequest request = client.createRequest();
        const QByteArray body =
            QJsonDocument(QJsonObject{{QStringLiteral("message"), FcmClient::message(notification)}})
                .toJson(QJsonDocument::Indented);
        benchmark::DoNotOptimize(request);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildFcmRequest);

// One read of one message among many pending notifications; each read cancels one entry, which is queued
// again so that the queue keeps its size.
static void BM_CancelReadNotificationAmongPending(benchmark::State &state)
{
    const qint64 pendingCount = state.range(0);
    DisabledPushEngine engine;
    TextMessagePushNotificationQueue queue(&engine, [](const TextMessagePushNotification &) {}, &PushClock::system,
                                           nullptr);
    TextMessagePushNotification notification = benchTextMessage(ClientType::Android);
    // The entries differ only in their message id, 0 to pendingCount - 1, so one read message
    // matches one entry.
    for (qint64 id = 0; id < pendingCount; ++id) {
        notification.m_textMessageId = id;
        queue.enqueue(notification);
    }
    TextMessageProperties properties;
    // The reader must be the user the notifications are addressed to, or the read would not
    // concern them.
    properties.m_textMessageReadTimestamps.insert(notification.m_userId, 1);
    qint64 next = 0;
    for (auto _ : state) {
        const TextMessage read(next, 1, 2, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QString(),
                               properties, 0, 0);
        queue.onEngineEvent(PushNotificationEngine::kTextMessagesUpdatedEngineEventType, {read});
        // Queueing the entry again is kept out of the timing, which covers building the message
        // and handling the event.
        state.PauseTiming();
        notification.m_textMessageId = next;
        queue.enqueue(notification);
        // 7919 shares no factor with 1000 or 100000, so the ids are all visited once before one
        // repeats, in scattered order: with 1000 pending they run 0, 919, 838.
        next = (next + 7919) % pendingCount;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
// With 100 times as many entries, a search through the whole queue would take about 100 times as
// long, while a direct lookup would stay nearly level.
BENCHMARK(BM_CancelReadNotificationAmongPending)->Arg(1000)->Arg(100'000);

int main(int argc, char **argv)
{
    // The application object comes before the benchmarks because they create Qt objects. Its event
    // loop is never started here, so the timed work is what the direct calls do.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
