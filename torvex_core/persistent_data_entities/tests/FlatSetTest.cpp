/*
 * Checks that FlatSet keeps its values ascending and without repeats, whether they come from one
 * list or through insert and remove. Most tests compare values() with a whole expected list, so a
 * misplaced, lost or repeated value fails the same check. Copies are taken before changes to show
 * that neither side sees the other's edits.
 */
#include "sets/FlatSet.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

QList<qint64> valuesOf(const FlatSet<qint64> &set)
{
    return set.values();
}

struct FlatSetBuildCase
{
    const char *name;
    QList<qint64> input;
    QList<qint64> expected;
};

class FlatSetBuildTest : public testing::TestWithParam<FlatSetBuildCase>
{
};

TEST_P(FlatSetBuildTest, SortsAndDropsRepeats)
{
    const FlatSet<qint64> set(GetParam().input);
    EXPECT_EQ(valuesOf(set), GetParam().expected);
}

// The row with min() needs a true signed comparison: ordering by subtraction would overflow for
// min() against 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlatSetBuildTest,
    testing::Values(FlatSetBuildCase{"Empty", {}, {}}, FlatSetBuildCase{"RepeatedValueKeptOnce", {3, 1, 3}, {1, 3}},
                    FlatSetBuildCase{"NegativeBeforePositive", {5, -2, 0, std::numeric_limits<qint64>::min()},
                              {std::numeric_limits<qint64>::min(), -2, 0, 5}},
                    FlatSetBuildCase{"AllEqual", {7, 7, 7, 7}, {7}}),
    rowName<FlatSetBuildCase>);

TEST(FlatSetTest, InsertPlacesValuesInOrderAndIgnoresPresentOnes)
{
    FlatSet<qint64> set;
    // 7 must land between 5 and 9, -1 in front and 8 between 7 and 9, while the second 9 and
    // second 5 change nothing.
    for (const qint64 value : {5, 9, 7, 9, -1, 5, 8}) {
        set.insert(value);
    }
    EXPECT_EQ(valuesOf(set), (QList<qint64>{-1, 5, 7, 8, 9}));
}

TEST(FlatSetTest, RemoveDropsOnlyPresentValues)
{
    FlatSet<qint64> set(QList<qint64>{1, 3});
    // 2 falls between the members and, below, 4 lies past the end; a removal that trusts the
    // search position without comparing would drop a neighbour.
    set.remove(2);
    EXPECT_EQ(valuesOf(set), (QList<qint64>{1, 3}));
    set.remove(4);
    set.remove(1);
    EXPECT_EQ(valuesOf(set), (QList<qint64>{3}));
    EXPECT_TRUE(set.contains(3));
    EXPECT_FALSE(set.contains(1));
    EXPECT_FALSE(FlatSet<qint64>().contains(0));
}

// Removal from the front half moves the values before the gap, from the back half those after it.
TEST(FlatSetTest, RemovingEveryValueInAnyOrderLeavesTheRestInOrder)
{
    const QList<qint64> all{1, 2, 3, 4, 5, 6, 7};
    const QList<QList<qint64>> orders{{1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}, {4, 2, 6, 1, 7, 3, 5}};
    for (const QList<qint64> &order : orders) {
        FlatSet<qint64> set(all);
        // Taken before the first removal, so it must still hold all seven values at the end.
        const FlatSet<qint64> shared = set;
        QList<qint64> expected = all;
        for (const qint64 value : order) {
            set.remove(value);
            expected.removeOne(value);
            EXPECT_EQ(valuesOf(set), expected) << "after removing " << value;
            // Larger than any member, so it goes to the back right after a gap was closed; in the
            // last round it enters an emptied set.
            set.insert(value + 100);
            set.remove(value + 100);
        }
        EXPECT_EQ(valuesOf(shared), all);
    }
}

// Every size up to a few search rounds, every value below, between, on and above the members.
TEST(FlatSetTest, ContainsFindsExactlyTheMembersAtEverySize)
{
    for (qint64 size = 0; size <= 33; ++size) {
        QList<qint64> evens;
        for (qint64 i = 0; i < size; ++i)
            evens.append(2 * i);
        const FlatSet<qint64> set(evens);
        // For size 3 the members are 0, 2, 4 and the probes run from -2 to 7; size 0 probes -2 to
        // 1 and expects nothing found.
        for (qint64 value = -2; value <= 2 * size + 1; ++value)
            EXPECT_EQ(set.contains(value), value >= 0 && value % 2 == 0 && value < 2 * size)
                << "size " << size << ", value " << value;
    }
}

TEST(FlatSetTest, CopiesAreIndependent)
{
    FlatSet<qint64> original(QList<qint64>{1, 2});
    FlatSet<qint64> copy = original;
    copy.insert(3);
    copy.remove(1);
    EXPECT_EQ(valuesOf(original), (QList<qint64>{1, 2}));
    EXPECT_EQ(valuesOf(copy), (QList<qint64>{2, 3}));
}

} // namespace
