/*
 * Checks the sorting helper against a table of lists, and the application check against the kind
 * of application object this run was started with.
 */
#include "EngineUtil.h"

#include <gtest/gtest.h>

namespace {

struct SortRow
{
    const char *name;
    std::vector<qint64> input;
    std::vector<qint64> expected;
};

// GoogleTest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const SortRow &row, std::ostream *out)
{
    *out << row.name;
}

class SortAndRemoveDuplicatesTest : public testing::TestWithParam<SortRow>
{
};

TEST_P(SortAndRemoveDuplicatesTest, AscendingEachOnce)
{
    // A copy, because the function changes its argument in place.
    QList<qint64> ids(GetParam().input.begin(), GetParam().input.end());
    sortAndRemoveDuplicates(ids);
    EXPECT_EQ(std::vector<qint64>(ids.begin(), ids.end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, SortAndRemoveDuplicatesTest,
                         testing::Values(SortRow{"empty", {}, {}}, SortRow{"one", {4}, {4}},
                                         SortRow{"repeats", {3, 1, 3, 2}, {1, 2, 3}},
                                         SortRow{"allEqual", {5, 5, 5}, {5}},
                                         SortRow{"negative", {0, -2, 7, -2, 0}, {-2, 0, 7}}));

TEST(IsGuiApplicationTest, FalseUnderACoreApplication)
{
    // Expects the opposite answer when the variable is set, so the test holds in both kinds of
    // run.
    if (qEnvironmentVariableIsSet("TORVEX_ENGINE_TESTS_GUI_APPLICATION"))
        EXPECT_TRUE(isGuiApplication());
    else
        EXPECT_FALSE(isGuiApplication());
}

} // namespace
