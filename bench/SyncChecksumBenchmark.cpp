#include "dao/AttachmentDao.h"
#include "storage_cache/AttachmentSyncTraits.h"
#include "storage_cache/EntityIdToLastModifiedCache.h"
#include "storage_cache/SummaryChecksum.h"
#include "storage_cache/SummaryChecksumCache.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <benchmark/benchmark.h>

// Client synchronisation asks, per room, for the id-to-last-modified map and the summary checksum of its pages.
// The data-access object here only hands out generated maps: what is measured is the caches' own work.

using namespace storage_cache_impl;

namespace {

EntityIdToLastModifiedMap generatedMap(qint64 entries)
{
    EntityIdToLastModifiedMap map;
    map.reserve(entries);
    for (qint64 id = 1; id <= entries; ++id)
        map.insert(id * 3, 1'700'000'000'000 + id * 7);
    return map;
}

// Answers the room maps only; every room holds the same number of entries.
class GeneratedMapDao : public AttachmentDao
{
public:
    explicit GeneratedMapDao(qint64 entriesPerRoom)
        : m_map(generatedMap(entriesPerRoom))
    {
    }

    qint64 nextAttachmentId() override { return 0; }
    void insertAttachment(const Attachment &) override {}
    void updateAttachment(const Attachment &) override {}
    void deleteAttachmentByAttachmentId(qint64) override {}
    void deleteAttachmentsByRoomId(qint64) override {}
    Attachment findAttachmentByAttachmentId(qint64) override { return {}; }
    AttachmentSet selectAttachmentsByTextMessageId(qint64) override { return {}; }
    AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &) override { return {}; }
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64, const EntityIdRange &) override { return {}; }
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64) override { return m_map; }
    FlatSet<qint64> attachmentIdsByUserId(qint64) override { return {}; }
    FlatSet<qint64> attachmentIdsByState(const AttachmentState &) override { return {}; }
    void deleteAttachmentsByTextMessageId(qint64) override {}
    void deleteAttachmentsByUserId(qint64) override {}
    QByteArray attachmentPageListHash(qint64, int) override { return {}; }
    qint64 attachmentCount() override { return 0; }

private:
    EntityIdToLastModifiedMap m_map;
};

void BM_CachedChecksum(benchmark::State &state)
{
    GeneratedMapDao dao(100);
    SummaryChecksumCache<AttachmentSyncTraits> cache(&dao);
    cache.summaryChecksum(1, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.summaryChecksum(1, 20));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedChecksum);

// A sync storm after a restart of the network: 1000 clients each ask for the checksums of their 50 rooms, all
// of them cached.
void BM_SyncStormOf1000ClientsAnd50Rooms(benchmark::State &state)
{
    constexpr int kClients = 1000;
    constexpr int kRooms = 50;
    GeneratedMapDao dao(100);
    SummaryChecksumCache<AttachmentSyncTraits> cache(&dao);
    for (qint64 roomId = 1; roomId <= kRooms; ++roomId)
        cache.summaryChecksum(roomId, 20);
    for (auto _ : state) {
        for (int client = 0; client < kClients; ++client) {
            for (qint64 roomId = 1; roomId <= kRooms; ++roomId)
                benchmark::DoNotOptimize(cache.summaryChecksum((roomId + client) % kRooms + 1, 20));
        }
    }
    state.SetItemsProcessed(state.iterations() * kClients * kRooms);
}
BENCHMARK(BM_SyncStormOf1000ClientsAnd50Rooms)->Unit(benchmark::kMillisecond);

// The first checksum of a loaded room of 100k entries, at a page size given as the argument.
void BM_FirstChecksumOf100kEntries(benchmark::State &state)
{
    const EntityIdToLastModifiedMap map = generatedMap(100'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(SummaryChecksum::ofMap(map, state.range(0)));
    state.SetBytesProcessed(state.iterations() * map.size() * 16);
}
BENCHMARK(BM_FirstChecksumOf100kEntries)->Arg(1)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The baseline of the same run: one SHA-1 over the same entry bytes, already laid out.
void BM_Sha1OfTheSameEntryBytes(benchmark::State &state)
{
    const EntityIdToLastModifiedMap map = generatedMap(100'000);
    QByteArray bytes(map.size() * 16, Qt::Uninitialized);
    char *out = bytes.data();
    for (const EntityIdToLastModifiedMap::Entry &entry : map) {
        qToLittleEndian<qint64>(entry.entityId, out);
        qToLittleEndian<qint64>(entry.lastModifiedUtcMillis, out + 8);
        out += 16;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Sha1OfTheSameEntryBytes)->Unit(benchmark::kMillisecond);

// The page list as the entity classes build it, for comparison with the checksum's own pass.
void BM_PageListHashOf100kEntries(benchmark::State &state)
{
    const EntityIdToLastModifiedMap map = generatedMap(100'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.toEntityPageList(state.range(0)).calcHash());
    state.SetBytesProcessed(state.iterations() * map.size() * 16);
}
BENCHMARK(BM_PageListHashOf100kEntries)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// Handing out a held room of 100k entries shares it; no entry is copied.
void BM_HandOutA100kMap(benchmark::State &state)
{
    GeneratedMapDao dao(100'000);
    EntityIdToLastModifiedCache<AttachmentSyncTraits> cache(&dao);
    cache.idToLastModifiedMap(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.idToLastModifiedMap(1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandOutA100kMap);

// Every entry of a held room deleted one by one, then the room read: the cost per deletion stays the same
// whether the room holds N or 2N entries.
void BM_DeleteEveryEntryOfAHeldRoomThenRead(benchmark::State &state)
{
    const qint64 entries = state.range(0);
    GeneratedMapDao dao(entries);
    EntityIdToLastModifiedCache<AttachmentSyncTraits> cache(&dao);
    QList<Attachment> attachments;
    for (const EntityIdToLastModifiedMap::Entry &entry : generatedMap(entries)) {
        attachments.append(Attachment(entry.entityId, 1, 1, AttachmentState::UploadFromClientToServerInProgress,
                                      QStringLiteral("file"), 1, QByteArray(), {}, 1, entry.lastModifiedUtcMillis));
    }
    for (auto _ : state) {
        state.PauseTiming();
        cache.clear();
        cache.idToLastModifiedMap(1);
        state.ResumeTiming();
        for (const Attachment &attachment : std::as_const(attachments))
            cache.remove(attachment);
        benchmark::DoNotOptimize(cache.idToLastModifiedMap(1));
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_DeleteEveryEntryOfAHeldRoomThenRead)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
