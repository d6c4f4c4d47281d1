#include "misc/RandomValues.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

class RandomBytesLengthTest : public testing::TestWithParam<int>
{
};

TEST_P(RandomBytesLengthTest, GivesExactlyTheAskedLength)
{
    EXPECT_EQ(randomBytes(GetParam()).size(), qMax(0, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Lengths, RandomBytesLengthTest, testing::Values(-5, 0, 1, 3, 4, 5, 16, 33, 4096),
                         [](const testing::TestParamInfo<int> &info) {
                             return (info.param < 0 ? "Minus" : "") + std::to_string(std::abs(info.param));
                         });

TEST(RandomBytesTest, CallsDiffer)
{
    EXPECT_NE(randomBytes(16), randomBytes(16));
}

// A fault that leaves part of the buffer unfilled (such as the tail past the last whole word) shows as
// a byte position that never changes across many draws.
TEST(RandomBytesTest, EveryPositionVaries)
{
    constexpr int length = 7;
    const QByteArray first = randomBytes(length);
    QList<bool> varied(length, false);
    for (int draw = 0; draw < 64; ++draw) {
        const QByteArray next = randomBytes(length);
        for (int i = 0; i < length; ++i)
            varied[i] = varied[i] || next[i] != first[i];
    }
    EXPECT_EQ(varied.count(true), length);
}

struct ChanceCase
{
    const char *name;
    double probability;
    bool always;
};

class RandomChanceTest : public testing::TestWithParam<ChanceCase>
{
};

TEST_P(RandomChanceTest, ClampedProbabilitiesAnswerAlwaysTheSame)
{
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(randomChance(GetParam().probability), GetParam().always);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomChanceTest,
    testing::Values(ChanceCase{"One", 1.0, true}, ChanceCase{"AboveOne", 1.5, true},
                    ChanceCase{"Infinity", std::numeric_limits<double>::infinity(), true},
                    ChanceCase{"Zero", 0.0, false}, ChanceCase{"Negative", -0.2, false},
                    ChanceCase{"NaN", std::numeric_limits<double>::quiet_NaN(), false}),
    rowName<ChanceCase>);

TEST(RandomChanceTest, HalfAnswersBoth)
{
    int yes = 0;
    for (int i = 0; i < 2000; ++i)
        yes += randomChance(0.5) ? 1 : 0;
    // Far outside any plausible spread of a fair draw (mean 1000, deviation about 22).
    EXPECT_GT(yes, 800);
    EXPECT_LT(yes, 1200);
}

TEST(RandomChanceTest, AGivenGeneratorDecidesTheDraws)
{
    QRandomGenerator first(7), second(7), replay(7);
    QList<bool> answers;
    for (int i = 0; i < 200; ++i) {
        const bool answer = randomChance(0.3, &first);
        answers.append(answer);
        EXPECT_EQ(answer, randomChance(0.3, &second)) << i;
    }
    // The draw is probability > the generator's next double, one double per call.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(answers[i], 0.3 > replay.generateDouble()) << i;
    EXPECT_FALSE(randomChance(0.0, &first));
    EXPECT_TRUE(randomChance(1.0, &first));
}

} // namespace
