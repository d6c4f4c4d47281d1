#include "attachments/Attachment.h"
#include "storage_cache/LruCache.h"

#include <benchmark/benchmark.h>

// Reads of recently used attachments and text messages are answered by the least-recently-used store.

using storage_cache_impl::LruCache;

namespace {

Attachment benchAttachment(qint64 attachmentId)
{
    return Attachment(attachmentId, attachmentId / 4, 1, AttachmentState::Initial, QStringLiteral("report.pdf"), 12345,
                      QByteArray(20, 'c'), AttachmentProperties(), 1, 2);
}

// A hit in a full store of 1024 attachments, each read making its entry the most recently used.
void BM_HitInAFullStore(benchmark::State &state)
{
    LruCache<qint64, Attachment> cache(1024);
    for (qint64 id = 1; id <= 1024; ++id)
        cache.insert(id, benchAttachment(id));
    qint64 id = 0;
    for (auto _ : state) {
        id = id % 1024 + 1;
        benchmark::DoNotOptimize(cache.value(id));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitInAFullStore);

// A miss followed by its insert, which evicts the least recently used entry.
void BM_InsertEvictingTheOldest(benchmark::State &state)
{
    LruCache<qint64, Attachment> cache(1024);
    qint64 id = 0;
    for (; id < 1024; ++id)
        cache.insert(id, benchAttachment(id));
    const Attachment attachment = benchAttachment(1);
    for (auto _ : state)
        cache.insert(id++, attachment);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertEvictingTheOldest);

} // namespace

BENCHMARK_MAIN();
