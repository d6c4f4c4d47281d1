/*
 * Feeds durations in nanoseconds into a per-key accumulator and checks the order and contents of
 * the entries it hands back. Samples with the same key add up into one entry, and entries come out
 * by falling total, then by rising key. The tests compare plain value copies of the entries, so
 * that one equality check covers key, count and both totals.
 */
#include "misc/DurationStats.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct EntryView
{
    int key;
    qint64 count;
    qint64 totalNanos;
    qint64 totalMillis;

    bool operator==(const EntryView &other) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and prints entries with it when a
// comparison fails.
void PrintTo(const EntryView &entry, std::ostream *out)
{
    *out << "{key " << entry.key << ", count " << entry.count << ", " << entry.totalNanos << " ns, "
         << entry.totalMillis << " ms}";
}

std::vector<EntryView> view(const DurationStats &stats)
{
    std::vector<EntryView> entries;
    for (const DurationStatsEntry *entry : stats.sortedEntries())
        entries.push_back({entry->key(), entry->count(), entry->totalNanos(), entry->totalMillis()});
    return entries;
}

TEST(DurationStatsTest, LargestTotalComesFirstWhateverTheCount)
{
    DurationStats stats;
    stats.add(12, 1500000);
    stats.add(3, 4000000);
    stats.add(12, 1500000);
    EXPECT_EQ(view(stats), (std::vector<EntryView>{{3, 1, 4000000, 4}, {12, 2, 3000000, 3}}));
}

TEST(DurationStatsTest, OrdersManyKeysByTotal)
{
    DurationStats stats;
    for (int key = 0; key < 50; ++key) {
        // 17 and 50 share no factor, so the keys 0 to 49 come up once each but out of order: 0,
        // 17, 34, 1 and so on. The totals are then all different, and the loop below can ask for
        // strictly falling ones.
        const int sampleKey = (key * 17) % 50;
        stats.add(sampleKey, qint64(sampleKey) * 1000);
    }
    const std::vector<EntryView> entries = view(stats);
    ASSERT_EQ(entries.size(), 50u);
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_GT(entries[i - 1].totalNanos, entries[i].totalNanos);
}

TEST(DurationStatsTest, EqualTotalsComeByKey)
{
    DurationStats stats;
    stats.add(9, 100);
    stats.add(2, 100);
    stats.add(5, 100);
    EXPECT_EQ(view(stats), (std::vector<EntryView>{{2, 1, 100, 0}, {5, 1, 100, 0}, {9, 1, 100, 0}}));
}

TEST(DurationStatsTest, ClearStartsOver)
{
    DurationStats stats;
    stats.add(1, 5000000);
    stats.clear();
    EXPECT_TRUE(stats.sortedEntries().isEmpty());
    stats.add(1, 2000000);
    EXPECT_EQ(view(stats), (std::vector<EntryView>{{1, 1, 2000000, 2}}));
}

struct MillisCase
{
    const char *name;
    qint64 nanos;
    qint64 millis;
};

class DurationStatsEntryMillisTest : public testing::TestWithParam<MillisCase>
{
};

TEST_P(DurationStatsEntryMillisTest, TruncatesTowardZero)
{
    DurationStatsEntry entry(1);
    entry.add(GetParam().nanos);
    EXPECT_EQ(entry.totalMillis(), GetParam().millis);
}

// The negative row tells truncation from flooring: -999999 ns has to give 0, where flooring would
// give -1.
INSTANTIATE_TEST_SUITE_P(Cases, DurationStatsEntryMillisTest,
    testing::Values(MillisCase{"JustBelowOne", 999999, 0}, MillisCase{"ExactlyOne", 1000000, 1},
                    MillisCase{"NegativeJustAboveMinusOne", -999999, 0}, MillisCase{"Large", 86400000000000, 86400000}),
    rowName<MillisCase>);

} // namespace
