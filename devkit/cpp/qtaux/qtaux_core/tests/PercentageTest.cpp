/*
 * Checks how a part of a total is printed as a percentage with two decimals, including zero
 * totals, negative values and numbers too large for plain notation.
 */
#include "misc/Percentage.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct PercentageCase
{
    const char *name;
    double part;
    double total;
    const char *text;
};

class FormatPercentageTest : public testing::TestWithParam<PercentageCase>
{
};

TEST_P(FormatPercentageTest, PrintsTwoDecimals)
{
    EXPECT_EQ(formatPercentage(GetParam().part, GetParam().total).toStdString(), GetParam().text);
}

// Halves round away from zero: 1 of 20000 is 0.005% and prints 0.01%, and -1 gives -0.01%. A zero
// total, also -0.0, prints "00.00%", which differs from the "0.00%" of a zero part. Only six
// significant digits are kept, so 123456.78 becomes 123457 and ".00" follows. From a million
// percent on, the same ending follows the exponent form.
INSTANTIATE_TEST_SUITE_P(Cases, FormatPercentageTest,
    testing::Values(PercentageCase{"OneEighth", 1, 8, "12.50%"},
                    PercentageCase{"OneThird", 1, 3, "33.33%"},
                    PercentageCase{"TwoThirdsRoundUp", 2, 3, "66.67%"},
                    PercentageCase{"Whole", 1, 1, "100.00%"},
                    PercentageCase{"Nothing", 0, 5, "0.00%"},
                    PercentageCase{"ZeroTotal", 1, 0, "00.00%"},
                    PercentageCase{"ZeroOfZero", 0, 0, "00.00%"},
                    PercentageCase{"NegativeZeroTotal", 1, -0.0, "00.00%"},
                    PercentageCase{"NegativePart", -1, 8, "-12.50%"},
                    PercentageCase{"NegativeTotal", 1, -3, "-33.33%"},
                    PercentageCase{"HalfHundredthRoundsUp", 1, 20000, "0.01%"},
                    PercentageCase{"BelowHalfHundredthRoundsDown", 1, 200000, "0.00%"},
                    PercentageCase{"NegativeHalfHundredthRoundsAway", -1, 20000, "-0.01%"},
                    PercentageCase{"OneDecimal", 1, 10, "10.00%"},
                    PercentageCase{"ThreeDigitsOverWhole", 5, 2, "250.00%"},
                    PercentageCase{"SixSignificantDigitsOnly", 123456.78, 100, "123457.00%"},
                    PercentageCase{"MillionPercentInExponentForm", 10000, 1, "1e+06.00%"},
                    PercentageCase{"BeyondThirtyTwoBitHundredths", 1e6, 1, "1e+08.00%"}),
    rowName<PercentageCase>);

} // namespace
