/*
 * Measures what pushing one text message costs when the engine, the session lookup and the sender
 * all live in memory. Each benchmark builds its room and message before the timed loop, so just
 * the push work counts. In the trigger's benchmark one call per message fetches the room's
 * sessions and hands the records to the counting sender. The per-session benchmark walks the same
 * sessions itself, asks the trigger about each one and builds a complete record for each that
 * passes. The body benchmark times the shared text step alone.
 */
#include "PushNotificationSender.h"
#include "push_texts/PushNotificationTexts.h"
#include "push_texts/PushTextEngine.h"
#include "push_texts/RoomSessionsLookup.h"
#include "push_texts/TextMessagePushTrigger.h"
#include "services/UserSessionView.h"
#include "text_messages/TextMessage.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>

#include <benchmark/benchmark.h>

#include <cstdio>

// The push step of one Markdown message in a room of 1,000 (and 2,000) eligible mobile sessions: under 20 ms
// on one core, the body built once per message, linear in sessions. Beside it the per-session builder, which
// converts the body for every session, over the same sessions.

namespace {

constexpr qint64 kRoomId = 20;
constexpr qint64 kAuthorUserId = 1;

const QString &markdownText()
{
    // A function-local static, so the string is set up once and later calls return the same
    // object.
    static const QString text = QStringLiteral(
        "**Release notes** for _today_:\n\n"
        "- the [build](https://example.org/build?id=7&x=1) is green\n"
        "- `make check` passes & the benchmarks run\n"
        "- see the attached report, which has a lot more detail than fits into a push notification body "
        "and so will be cut at the limit\n\n"
        "```\ncode block line one\ncode block line two\n```\n");
    return text;
}

// Users, relations and the push option in memory.
class MemoryPushTextEngine final : public PushTextEngine
{
public:
    explicit MemoryPushTextEngine(int memberCount)
    {
        // The author is the one user stored here. A lookup of another id gets the
        // default-constructed User that QHash::value returns for a missing key.
        m_users.insert(kAuthorUserId, User(kAuthorUserId, QStringLiteral("ann"), {}, UserStatus::Active, false, {},
                                           0, 0));
        // The author comes on top of the members: a count of 1,000 gives relations for ids 1 to
        // 1,001.
        for (qint64 userId = 1; userId <= memberCount + 1; ++userId)
            m_relations.insert({userId, kRoomId}, UserToRoomRelation(userId, kRoomId, {}));
    }

    User findUserByUserId(qint64 userId) const override { return m_users.value(userId); }
    QByteArray serverId() const override { return QByteArrayLiteral("server-0001"); }
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const override
    {
        return m_relations.value({userId, roomId});
    }
    PushNotificationOptions pushNotificationOptions() const override { return PushNotificationOptions(true); }

private:
    QHash<qint64, User> m_users;
    QHash<QPair<qint64, qint64>, UserToRoomRelation> m_relations;
};

// One phone per member (ids from 2), and the author's own phone first.
class MemoryRoomSessions final : public RoomSessionsLookup
{
public:
    explicit MemoryRoomSessions(int memberCount)
    {
        for (qint64 userId = 1; userId <= memberCount + 1; ++userId) {
            const QByteArray name = QByteArray::number(userId);
            // Padding to 32 characters keeps ids distinct and equally long: user 7 gets "7" and 31
            // dots. The two remainders mix the cases: id 2 is iOS with a false last flag, id 3
            // Android with true, id 6 iOS with true.
            m_sessions.append(UserSessionView(userId, name.leftJustified(32, '.'),
                                              userId % 2 == 0 ? ClientType::iOS : ClientType::Android,
                                              QStringLiteral("device-token-%1").arg(userId), {},
                                              "key-" + name.leftJustified(32, '.'), userId % 3 == 0));
        }
    }

    // The room ids are ignored, as there is just one room. QList shares its data implicitly, so
    // returning it copies no elements.
    QList<UserSessionView> userSessionsByRoomIds(const QList<qint64> &) const override { return m_sessions; }

private:
    QList<UserSessionView> m_sessions;
};

// Keeps the last record and a count, as cheap as a sender can be.
class CountingPushNotificationSender final : public PushNotificationSender
{
public:
    void send(const IncomingCallPushNotification &) override {}
    void enqueue(const TextMessagePushNotification &notification) override
    {
        // Each record overwrites the one before, so memory stays at one record however many
        // iterations run.
        m_last = notification;
        ++m_count;
    }
    void send(const TextMessagePushNotification &) override {}
    void send(const NudgePushNotification &) override {}

    qint64 count() const { return m_count; }

private:
    TextMessagePushNotification m_last;
    qint64 m_count = 0;
};

TextMessage benchMessage()
{
    // Author and room are the ids the in-memory engine holds a relation for.
    return TextMessage(1'000, kAuthorUserId, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextMarkdown,
                       markdownText(), {}, 0, 0);
}

void BM_PushCreatedTextMessage(benchmark::State &state)
{
    const int memberCount = int(state.range(0));
    // The trigger is built over these objects, so they are declared before it and outlive it.
    const MemoryPushTextEngine engine(memberCount);
    const MemoryRoomSessions sessions(memberCount);
    CountingPushNotificationSender sender;
    const TextMessagePushTrigger trigger(engine, sessions, sender);
    const TextMessage message = benchMessage();
    for (auto _ : state)
        trigger.pushCreatedTextMessage(message);
    // The lookup returns one session more than memberCount, and that one must yield no push. With
    // 1,000 members and 50 iterations exactly 50,000 records are expected, so a session wrongly
    // skipped or added fails the run instead of distorting the time.
    if (sender.count() != qint64(state.iterations()) * memberCount)
        state.SkipWithError("pushes missing");
    // Items are pushes, not messages, so a cost linear in sessions shows as the same items/s for
    // 1,000 and 2,000 members.
    state.SetItemsProcessed(state.iterations() * memberCount);
}
BENCHMARK(BM_PushCreatedTextMessage)->Arg(1'000)->Arg(2'000)->Unit(benchmark::kMillisecond);

// The same sessions and checks, with the whole record built for each session.
void BM_PerSessionBuilder(benchmark::State &state)
{
    const int memberCount = int(state.range(0));
    const MemoryPushTextEngine engine(memberCount);
    const MemoryRoomSessions sessions(memberCount);
    CountingPushNotificationSender sender;
    const TextMessagePushTrigger trigger(engine, sessions, sender);
    const TextMessage message = benchMessage();
    for (auto _ : state) {
        for (const UserSessionView &session : sessions.userSessionsByRoomIds({kRoomId})) {
            // Using the trigger's own check keeps the selection of sessions the same as in the
            // benchmark above, which leaves the building of records as the difference.
            if (!trigger.isEligibleForTextMessagePushNotification(session, message))
                continue;
            sender.enqueue(PushNotificationTexts::pushNotificationTextOfTextMessage(
                session.clientType(), engine, session.clientDeviceToken(), message, session.userId(),
                session.isClientSignedByProductionCertificate(), session.pushNotificationEncryptionKey()));
        }
    }
    // Counted as in the trigger's benchmark, so the two items/s figures can be compared directly.
    state.SetItemsProcessed(state.iterations() * memberCount);
}
BENCHMARK(BM_PerSessionBuilder)->Arg(1'000)->Unit(benchmark::kMillisecond);

// What one body costs: the Markdown conversion, the tag and reference pass and the cut.
void BM_BodyOfTextMessage(benchmark::State &state)
{
    const TextMessage message = benchMessage();
    // Without this the compiler could drop a result that nobody reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(PushNotificationTexts::bodyOfTextMessage(message));
}
BENCHMARK(BM_BodyOfTextMessage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Removes the benchmark library's own flags from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
