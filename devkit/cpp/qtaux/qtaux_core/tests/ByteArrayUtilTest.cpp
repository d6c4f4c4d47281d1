/*
 * Checks the strict hex decoding of ByteArrayUtil in its two forms. Both accept only whole pairs
 * of hex digits in either case, and both leave the output as it was when the input is refused.
 * They differ in that fromHex() logs one critical message quoting the input, while tryFromHex()
 * stays silent. The same rows run through both, so the two forms cannot drift apart.
 */
#include "LogCapture.h"
#include "prime/ByteArrayUtil.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct HexCase
{
    const char *name;
    QByteArray input;
    bool valid;
    // Compared only when valid is true; the refused rows leave it empty.
    QByteArray expected;
};

class ByteArrayUtilFromHexTest : public testing::TestWithParam<HexCase>
{
};

TEST_P(ByteArrayUtilFromHexTest, DecodesOnlyWholeHexPairs)
{
    const HexCase &row = GetParam();
    LogCapture log;
    // Marks the output, so a refused input that still cleared or partly filled it would be
    // noticed.
    QByteArray out = "previous";
    ASSERT_EQ(ByteArrayUtil::fromHex(row.input, &out), row.valid);
    if (row.valid) {
        EXPECT_EQ(out, row.expected);
        EXPECT_EQ(log.count(), 0);
    } else {
        EXPECT_EQ(out, "previous");
        EXPECT_EQ(log.texts(QtCriticalMsg),
                  QStringList({"Wrong hexEncoded arg: \"" + QString::fromUtf8(row.input) + "\""}));
    }
}

TEST_P(ByteArrayUtilFromHexTest, TryDecodesTheSameWithoutLogging)
{
    const HexCase &row = GetParam();
    LogCapture log;
    QByteArray out = "previous";
    ASSERT_EQ(ByteArrayUtil::tryFromHex(row.input, &out), row.valid);
    EXPECT_EQ(out, row.valid ? row.expected : QByteArray("previous"));
    EXPECT_EQ(log.count(), 0);
}

// "Space" and "Prefix" have an even length, so they are refused for their characters and not for
// their size. "BadSecondPair" starts with a good pair, which must not reach the output.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteArrayUtilFromHexTest,
    testing::Values(HexCase{"MixedCase", "0aFF", true, QByteArray::fromHex("0aff")},
                    HexCase{"Empty", "", true, ""},
                    HexCase{"EveryDigitBothCases", "0123456789abcdefABCDEF", true,
                            QByteArray::fromHex("0123456789abcdefabcdef")},
                    HexCase{"OddLength", "abc", false, ""},
                    HexCase{"NotHex", "zz", false, ""},
                    HexCase{"BadSecondPair", "00g0", false, ""},
                    HexCase{"Space", "0 ", false, ""},
                    HexCase{"Prefix", "0x00", false, ""}),
    rowName<HexCase>);

TEST(ByteArrayUtilTest, EmptyInputGivesEmptyOutput)
{
    QByteArray out = "previous";
    // Zero pairs is valid input, so the call succeeds and must replace the old content with
    // nothing.
    ASSERT_TRUE(ByteArrayUtil::fromHex(QByteArray(), &out));
    EXPECT_TRUE(out.isEmpty());
}

} // namespace
