/*
 * Checks an inclusive range of signed entity ids: membership at and around its ends, the null and
 * reversed states, and the printed text. Membership is driven by a table of rows, the rest by
 * direct assertions. The null range needs care: it contains id 0 just as the range 0 to 0 does,
 * yet the two do not compare equal.
 */
#include "sync/EntityIdRange.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct ContainsCase
{
    const char *name;
    EntityIdRange range;
    qint64 id;
    bool expected;
};

class EntityIdRangeContainsTest : public testing::TestWithParam<ContainsCase>
{
};

TEST_P(EntityIdRangeContainsTest, IncludesBothEnds)
{
    EXPECT_EQ(GetParam().range.contains(GetParam().id), GetParam().expected);
}

// A reversed range such as 9..3 is empty because no id is both at least 9 and at most 3.
INSTANTIATE_TEST_SUITE_P(Cases, EntityIdRangeContainsTest,
                         testing::Values(ContainsCase{"FirstEnd", EntityIdRange(4, 8), 4, true},
                                         ContainsCase{"LastEnd", EntityIdRange(4, 8), 8, true},
                                         ContainsCase{"BelowFirst", EntityIdRange(4, 8), 3, false},
                                         ContainsCase{"AboveLast", EntityIdRange(4, 8), 9, false},
                                         ContainsCase{"NegativeInside", EntityIdRange(-8, -4), -5, true},
                                         ContainsCase{"ReversedContainsNothing", EntityIdRange(9, 3), 5, false},
                                         ContainsCase{"NullContainsZero", EntityIdRange(), 0, true},
                                         ContainsCase{"NullContainsOnlyZero", EntityIdRange(), 1, false}),
                         rowName<ContainsCase>);

TEST(EntityIdRangeTest, NullAndValueStates)
{
    EXPECT_TRUE(EntityIdRange().isNull());
    EXPECT_FALSE(EntityIdRange(0, 0).isNull());
    EXPECT_NE(EntityIdRange(), EntityIdRange(0, 0));
    // Construction keeps the ends in the order given; 9 and 3 are not swapped, which is what lets
    // isReversed() detect them.
    EXPECT_EQ(EntityIdRange(9, 3).firstEntityId(), 9);
    EXPECT_TRUE(EntityIdRange(9, 3).isReversed());
}

TEST(EntityIdRangeTest, Texts)
{
    EXPECT_EQ(EntityIdRange().toString(), QStringLiteral("EntityIdRange[Null]"));
    EXPECT_EQ(EntityIdRange(4, 8).toString(), QStringLiteral("EntityIdRange[4..8]"));
    EXPECT_EQ(EntityIdRange(-8, -4).toString(), QStringLiteral("EntityIdRange[-8..-4]"));
}

} // namespace
