/*
 * Checks that pairs of users drawn for private rooms are distinct, have the smaller id first,
 * reach the expected number and favour no pair. The small cases empty a drawer through drawAll,
 * which calls next() for as long as remaining() is above zero. The large case calls next() itself,
 * for the first 100,000 pairs only. Seeds are fixed, so a run can be repeated.
 */
#include "impl/PrivateRoomPairDrawer.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QRandomGenerator>

#include <vector>

using namespace initial_data_filler_impl;

namespace {

QList<UserIdPair> drawAll(const FlatSet<qint64> &userIds, qint32 roomsPerUser, QRandomGenerator *random)
{
    PrivateRoomPairDrawer drawer(userIds, roomsPerUser, random);
    QList<UserIdPair> pairs;
    while (drawer.remaining() > 0)
        pairs.append(drawer.next());
    return pairs;
}

// The expected number is the smaller of users * roomsPerUser / 2, rounded down, and the pairs
// there are, users * (users - 1) / 2. Ten users at 7 each give 35 of 45 pairs; at 100 each they
// stop at 45. A negative roomsPerUser counts as none.
struct GraphCase
{
    const char *name;
    qint64 users;
    qint32 roomsPerUser;
    qsizetype expectedPairs;
};

class PrivateRoomPairDrawerTest : public testing::TestWithParam<GraphCase>
{
};

TEST_P(PrivateRoomPairDrawerTest, GivesExactlyTheTargetOfDistinctOrderedPairs)
{
    QList<qint64> ids;
    // Gaps in the ids, as a database with deleted users has.
    for (qint64 i = 0; i < GetParam().users; ++i)
        ids.append(3 * i + 5);
    const FlatSet<qint64> userIds(ids);
    QRandomGenerator random(GetParam().users);
    const QList<UserIdPair> pairs = drawAll(userIds, GetParam().roomsPerUser, &random);
    ASSERT_EQ(pairs.size(), GetParam().expectedPairs);
    // Each pair once, smaller id first, both ids of the set (ids are 3 i + 5).
    const qint64 n = GetParam().users;
    // One flag per ordered pair of indexes, at first * n + second. With no users it is empty, and
    // the loop below has no pair to look up.
    std::vector<bool> seen(size_t(n * n), false);
    qsizetype badPairs = 0;
    for (const UserIdPair &pair : pairs) {
        const qint64 first = (pair.first - 5) / 3, second = (pair.second - 5) / 3;
        // The remainder is checked because division alone would hide a wrong id: 6 gives index 0,
        // just as 5 does.
        const bool isOfTheSet = (pair.first - 5) % 3 == 0 && (pair.second - 5) % 3 == 0 && first >= 0 && second < n;
        // The range test must come first, since an index outside the set would read past the
        // flags. Failures are counted, not reported one by one, as a case can have almost two
        // million pairs.
        if (!isOfTheSet || first >= second || seen[size_t(first * n + second)]) {
            ++badPairs;
            continue;
        }
        seen[size_t(first * n + second)] = true;
    }
    EXPECT_EQ(badPairs, 0);
    // A second generator with the same seed must lead to the same pairs in the same order.
    QRandomGenerator replay(GetParam().users);
    EXPECT_EQ(drawAll(userIds, GetParam().roomsPerUser, &replay), pairs);
}

const GraphCase graphCases[] = {
    {"OneUser", 1, 5, 0},
    {"NoUser", 0, 5, 0},
    {"TwoUsersOneRoomEach", 2, 1, 1},
    {"TenUsersThreeEach", 10, 3, 15},
    {"TenUsersMoreThanPairs", 10, 100, 45},
    {"TenUsersSevenEachBeyondHalfThePairs", 10, 7, 35},
    {"NegativeRoomsPerUser", 10, -3, 0},
    {"EveryPairOf2000", 2000, 1999, 1999000},
};

INSTANTIATE_TEST_SUITE_P(Graph, PrivateRoomPairDrawerTest, testing::ValuesIn(graphCases), rowName<GraphCase>);

struct UniformityCase
{
    const char *name;
    // Of the six pairs of four users: 1 each gives 2 (drawn at random), 2 each gives 4 (passed in order).
    qint32 roomsPerUser;
    // Rounds times pairs per round over six: 3000 * 2 / 6 = 1000 and 3000 * 4 / 6 = 2000. The
    // tolerance of 150 is nearly six standard deviations of such a count, about 26.
    int expectedPerPair;
};

class PrivateRoomPairDrawerUniformityTest : public testing::TestWithParam<UniformityCase>
{
};

TEST_P(PrivateRoomPairDrawerUniformityTest, EveryPairIsChosenAlike)
{
    const FlatSet<qint64> userIds(QList<qint64>{1, 2, 3, 4});
    // One generator serves all rounds; seeding it anew in each would repeat the same pairs 3000
    // times.
    QRandomGenerator random(5);
    QHash<UserIdPair, int> counts;
    for (int round = 0; round < 3000; ++round) {
        for (const UserIdPair &pair : drawAll(userIds, GetParam().roomsPerUser, &random))
            ++counts[pair];
    }
    // A pair that was never drawn has no entry, so the loop below would miss it.
    ASSERT_EQ(counts.size(), 6);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        EXPECT_NEAR(it.value(), GetParam().expectedPerPair, 150) << it.key().first << "-" << it.key().second;
}

INSTANTIATE_TEST_SUITE_P(Rows, PrivateRoomPairDrawerUniformityTest,
                         testing::Values(UniformityCase{"DrawnAtRandom", 1, 1000},
                                         UniformityCase{"PassedInOrder", 2, 2000}),
                         rowName<UniformityCase>);

// 70,000 users with a room for every pair ask for 2^31 - 1 rooms of 2.4 billion pairs: the first ones come at
// once, without the pairs being listed first.
TEST(PrivateRoomPairDrawerLargeTest, FirstPairsOfManyUsersComeWithoutListingAllPairs)
{
    QList<qint64> ids;
    for (qint64 id = 1; id <= 70000; ++id)
        ids.append(id);
    QRandomGenerator random(3);
    PrivateRoomPairDrawer drawer(FlatSet<qint64>(ids), 70000, &random);
    EXPECT_EQ(drawer.remaining(), qint64(2147483647));
    // Sorts before the first real pair, as ids start at 1.
    UserIdPair previous(0, 0);
    for (int i = 0; i < 100000; ++i) {
        const UserIdPair pair = drawer.next();
        ASSERT_LT(pair.first, pair.second);
        ASSERT_LT(previous, pair) << "passed in order, each pair once";
        previous = pair;
    }
    EXPECT_EQ(drawer.remaining(), qint64(2147483647) - 100000);
}

} // namespace
