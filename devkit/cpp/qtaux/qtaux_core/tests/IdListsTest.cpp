/*
 * Checks, over one table of id lists, that an intersection keeps the first list's order without
 * repeats and that containsAny agrees with whether that intersection is empty.
 */
#include "misc/IdLists.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct IdListCase
{
    const char *name;
    QList<qint64> first;
    QList<qint64> second;
    QList<qint64> intersection;
};

class IdListsTest : public testing::TestWithParam<IdListCase>
{
};

TEST_P(IdListsTest, IntersectionKeepsFirstOccurrenceOrderOnce)
{
    EXPECT_EQ(intersection(GetParam().first, GetParam().second), GetParam().intersection);
}

// Takes its expectation from the same column as the test above, so a new row covers both
// functions.
TEST_P(IdListsTest, ContainsAnyExactlyWhenTheIntersectionIsNotEmpty)
{
    EXPECT_EQ(containsAny(GetParam().first, GetParam().second), !GetParam().intersection.isEmpty());
}

// {5, 3, 5, 7} with {7, 5} gives {5, 7}: the second list decides only membership, so 3 drops out,
// and the later 5 is not repeated.
INSTANTIATE_TEST_SUITE_P(Cases, IdListsTest,
    testing::Values(IdListCase{"RepeatsCollapse", {5, 3, 5, 7}, {7, 5}, {5, 7}},
                    IdListCase{"OrderOfFirstList", {9, 1, 4}, {4, 9, 1}, {9, 1, 4}},
                    IdListCase{"Disjoint", {1, 2}, {3, 4}, {}},
                    IdListCase{"EmptyFirst", {}, {1, 2}, {}},
                    IdListCase{"EmptySecond", {1, 2}, {}, {}},
                    IdListCase{"BothEmpty", {}, {}, {}},
                    IdListCase{"NegativeAndExtremeIds",
                               {-1, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()},
                               {std::numeric_limits<qint64>::min(), -1},
                               {-1, std::numeric_limits<qint64>::min()}}),
    rowName<IdListCase>);

} // namespace
