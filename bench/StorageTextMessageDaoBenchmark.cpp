#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "issues/IssueChart.h"
#include "issues/IssueFilter.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sync/EntityIdToLastModifiedMap.h"
#include "sync/EntityPageList.h"
#include "text_message_summaries/UnreadTextMessagesSummary.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

// The message table's sync, summary and chart reads over rooms of 100k and 200k messages, marking 10k messages
// read, and 10k inserts in one turn. Goals on one core: the whole-room map of 100k within 150 ms and of 200k
// within 2.2 times that, the page hash at most 5 ms more than the map, the unread summary within 300 ms, the
// marking within 150 ms, the issue chart of 100k issues under 500 ms, the inserts within 250 ms with the commit.

namespace {

constexpr qint64 kAuthorUserId = 1;
constexpr qint64 kReaderUserId = 2;
constexpr qint64 kRoomOf100k = 1;
constexpr qint64 kRoomOf200k = 2;
constexpr qint64 kIssueRoom = 3;
constexpr qint64 kMarkingRoom = 4;
constexpr qint64 kInsertRoom = 5;
constexpr qint64 kMarkingMessages = 10'000;
constexpr qint64 kInsertsPerTurn = 10'000;
// Readers of the marking room get ids from here on, one per marking run.
constexpr qint64 kFirstMarkingReaderId = 100;
constexpr qint64 kMarkingReaders = 200;

User benchUser(qint64 userId)
{
    return User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("verifier"), UserStatus::Active, false,
                UserProperties(), 1'700'000'000'000, 1'700'000'000'000);
}

Room benchRoom(qint64 roomId)
{
    return Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), RoomProperties(), 1'700'000'000'000,
                1'700'000'000'000);
}

TextMessage benchMessage(qint64 textMessageId, qint64 roomId, const TextMessageProperties &properties,
                         TextMessageType type = TextMessageType::Regular)
{
    return TextMessage(textMessageId, kAuthorUserId, roomId, 0, type, TextMarkupType::TextMarkdown,
                       QStringLiteral("Message number %1 with **some** text").arg(textMessageId), properties,
                       1'700'000'000'000 + textMessageId, 1'700'000'000'000 + 2 * textMessageId);
}

// Messages read by the author and, when asked, by the reader.
TextMessageProperties readProperties(qint64 textMessageId, bool isReadByReader = false)
{
    TextMessageProperties properties;
    properties.m_textMessageReadTimestamps.insert(kAuthorUserId, 1'700'000'000'000 + textMessageId);
    if (isReadByReader)
        properties.m_textMessageReadTimestamps.insert(kReaderUserId, 1'700'000'000'000 + textMessageId);
    return properties;
}

TextMessageProperties issueProperties(qint64 textMessageId)
{
    TextMessageProperties properties = readProperties(textMessageId, textMessageId % 2 == 0);
    static const IssueStatus statuses[] = {IssueStatus::Backlog, IssueStatus::ToDo, IssueStatus::InProgress,
                                           IssueStatus::ToVerify, IssueStatus::Done, IssueStatus::Declined};
    properties.m_issueStatus = statuses[textMessageId % 6];
    properties.m_issueAssignees = {kReaderUserId + textMessageId % 50};
    return properties;
}

// One file for the whole run: 100k messages in one room, 200k in another, 100k issues, 10k to mark read.
class MessageDatabase
{
public:
    static MessageDatabase &instance()
    {
        static MessageDatabase database;
        return database;
    }

    StorageImpl *storage() const { return m_storage.get(); }
    TextMessageDao *dao() const { return m_storage->textMessageDao(); }

private:
    MessageDatabase()
        : m_folder(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"))
        , m_storage(std::make_unique<StorageImpl>(m_folder.filePath(QStringLiteral("bench.db")), nullptr))
    {
        for (qint64 userId = 1; userId < kFirstMarkingReaderId + kMarkingReaders; ++userId)
            m_storage->userDao()->insertUser(benchUser(userId));
        for (qint64 roomId = kRoomOf100k; roomId <= kInsertRoom; ++roomId)
            m_storage->roomDao()->insertRoom(benchRoom(roomId));
        m_storage->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(kReaderUserId, kRoomOf100k, UserToRoomRelationProperties()));
        StorageBench::runOneTurn();
        // Interleaved, so that no room's rows sit together in the file.
        qint64 textMessageId = 0;
        for (qint64 step = 0; step < 200'000; ++step) {
            if (step < 100'000) {
                ++textMessageId;
                // The reader has read every other message of the room.
                dao()->insertTextMessage(
                    benchMessage(textMessageId, kRoomOf100k, readProperties(textMessageId, step % 2 == 0)));
                ++textMessageId;
                dao()->insertTextMessage(benchMessage(textMessageId, kIssueRoom, issueProperties(textMessageId),
                                                      TextMessageType::Issue));
            }
            if (step < kMarkingMessages) {
                ++textMessageId;
                dao()->insertTextMessage(benchMessage(textMessageId, kMarkingRoom, readProperties(textMessageId)));
            }
            ++textMessageId;
            dao()->insertTextMessage(benchMessage(textMessageId, kRoomOf200k, readProperties(textMessageId)));
            if (step % 10'000 == 0)
                StorageBench::runOneTurn();
        }
        StorageBench::runOneTurn();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<StorageImpl> m_storage;
};

void BM_TextMessageIdToLastModifiedMap(benchmark::State &state)
{
    const qint64 roomId = state.range(0) == 100'000 ? kRoomOf100k : kRoomOf200k;
    TextMessageDao *dao = MessageDatabase::instance().dao();
    for (auto _ : state) {
        const EntityIdToLastModifiedMap map = dao->textMessageIdToLastModifiedMap(roomId);
        if (map.size() != state.range(0))
            state.SkipWithError("messages missing");
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextMessageIdToLastModifiedMap)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The map's statement through SQLite's C API on the same file: what the storage adds to the reading.
void BM_RawSqliteTextMessageIdToLastModifiedMap(benchmark::State &state)
{
    sqlite3 *connection = nullptr;
    sqlite3_open_v2(QFile::encodeName(MessageDatabase::instance().storage()->databaseFilePathName()).constData(),
                    &connection, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY "
                       "TEXT_MESSAGE_ID DESC",
                       -1, &select, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int64(select, 1, kRoomOf100k);
        QList<EntityIdToLastModifiedMap::Entry> entries;
        while (sqlite3_step(select) == SQLITE_ROW)
            entries.append({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1)});
        sqlite3_reset(select);
        EntityIdToLastModifiedMap map;
        map.reserve(entries.size());
        for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
            map.insert(entry->entityId, entry->lastModifiedUtcMillis);
        benchmark::DoNotOptimize(map);
    }
    sqlite3_finalize(select);
    sqlite3_close(connection);
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_RawSqliteTextMessageIdToLastModifiedMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// Compared with the 100k map above: the pages and their hash are what this adds.
void BM_TextMessagePageListHash(benchmark::State &state)
{
    TextMessageDao *dao = MessageDatabase::instance().dao();
    for (auto _ : state)
        benchmark::DoNotOptimize(dao->textMessagePageListHash(kRoomOf100k, int(state.range(0))));
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_TextMessagePageListHash)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pages and their hash alone, over the 100k map read once: what the page hash adds to the map.
void BM_PageListHashOfMap(benchmark::State &state)
{
    const EntityIdToLastModifiedMap map = MessageDatabase::instance().dao()->textMessageIdToLastModifiedMap(kRoomOf100k);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.toEntityPageList(state.range(0)).calcHash());
    state.SetItemsProcessed(state.iterations() * map.size());
}
BENCHMARK(BM_PageListHashOfMap)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reader's one room holds 100k messages, half of them unread; the other rooms' 310k messages are not read.
void BM_UnreadTextMessagesSummaryByUserId(benchmark::State &state)
{
    TextMessageDao *dao = MessageDatabase::instance().dao();
    for (auto _ : state) {
        const UnreadTextMessagesSummary summary = dao->unreadTextMessagesSummaryByUserId(kReaderUserId);
        if (summary.unreadTextMessageIds().value(kRoomOf100k).size() != 50'000)
            state.SkipWithError("unexpected unread count");
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_UnreadTextMessagesSummaryByUserId)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each run is another reader, for whom all 10k messages of the room are unread; the commit is timed too.
void BM_SetReadTimestampsForUnreadTextMessagesInRoom(benchmark::State &state)
{
    static qint64 nextReaderId = kFirstMarkingReaderId;
    TextMessageDao *dao = MessageDatabase::instance().dao();
    for (auto _ : state) {
        if (nextReaderId == kFirstMarkingReaderId + kMarkingReaders) {
            state.SkipWithError("out of readers");
            break;
        }
        const FlatSet<qint64> marked =
            dao->setReadTimestampsForUnreadTextMessagesInRoom(kMarkingRoom, nextReaderId++, 1'800'000'000'000);
        StorageBench::runOneTurn();
        if (marked.size() != kMarkingMessages)
            state.SkipWithError("unexpected marked count");
    }
    state.SetItemsProcessed(state.iterations() * kMarkingMessages);
}
BENCHMARK(BM_SetReadTimestampsForUnreadTextMessagesInRoom)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_IssueChart(benchmark::State &state)
{
    TextMessageDao *dao = MessageDatabase::instance().dao();
    for (auto _ : state) {
        const IssueChart chart = dao->issueChart(IssueFilter());
        qsizetype issues = 0;
        for (const FlatSet<qint64> &ids : chart.textMessageIdsByIssueStatus())
            issues += ids.size();
        if (issues != 100'000)
            state.SkipWithError("issues missing");
        benchmark::DoNotOptimize(chart);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_IssueChart)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10k messages into one room of a new file, then the turn's commit.
void BM_InsertTextMessageOneTurn(benchmark::State &state)
{
    QList<TextMessage> messages;
    for (qint64 textMessageId = 1; textMessageId <= kInsertsPerTurn; ++textMessageId)
        messages.append(benchMessage(textMessageId, kInsertRoom, readProperties(textMessageId)));
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"));
        auto storage = std::make_unique<StorageImpl>(folder->filePath(QStringLiteral("bench.db")), nullptr);
        storage->userDao()->insertUser(benchUser(kAuthorUserId));
        storage->roomDao()->insertRoom(benchRoom(kInsertRoom));
        StorageBench::runOneTurn();
        TextMessageDao *dao = storage->textMessageDao();
        state.ResumeTiming();
        for (const TextMessage &message : messages)
            dao->insertTextMessage(message);
        StorageBench::runOneTurn();
        state.PauseTiming();
        storage.reset();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInsertsPerTurn);
}
BENCHMARK(BM_InsertTextMessageOneTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Database folder: %s\n", qPrintable(StorageBench::folder()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
