/*
 * Checks how version numbers are parsed, printed and compared. One parameterised test sends each
 * table row's text through Version::fromString and compares the null flag, the four numbers and
 * the log with the row. Plain tests cover printing, the trip back from text, and the
 * default-constructed value.
 */
#include "prime/Version.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// A row with isNull set expects zero in all four numbers and one critical message quoting its
// text.
struct VersionCase
{
    const char *name;
    const char *text;
    bool isNull;
    int major;
    int minor;
    int patch;
    int build;
};

class VersionParseTest : public testing::TestWithParam<VersionCase>
{
};

TEST_P(VersionParseTest, ParsesUpToFourNumbers)
{
    const VersionCase &c = GetParam();
    // Must exist before the parse so that it can catch the message.
    LogCapture log;
    const Version version = Version::fromString(QString::fromUtf8(c.text));
    EXPECT_EQ(version.isNull(), c.isNull);
    EXPECT_EQ(version.major(), c.major);
    EXPECT_EQ(version.minor(), c.minor);
    EXPECT_EQ(version.patch(), c.patch);
    EXPECT_EQ(version.build(), c.build);
    if (c.isNull) {
        const QString expected = QStringLiteral("Invalid version format: \"%1\"").arg(QString::fromUtf8(c.text));
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{expected}) << log.texts().join('\n').toStdString();
        EXPECT_EQ(log.count(), 1);
    } else {
        EXPECT_EQ(log.count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionParseTest,
    testing::Values(
        VersionCase{"FourParts", "2.5.2.25062815", false, 2, 5, 2, 25062815},
        VersionCase{"OnePartFillsZeros", "3", false, 3, 0, 0, 0},
        VersionCase{"TwoPartsFillZeros", "2.5", false, 2, 5, 0, 0},
        VersionCase{"BlanksAroundNumbers", " 7 . 8 ", false, 7, 8, 0, 0},
        VersionCase{"NegativeMajor", "-1.0", false, -1, 0, 0, 0},
        VersionCase{"LargestInt", "2147483647.0.0.0", false, 2147483647, 0, 0, 0},
        VersionCase{"FiveParts", "1.2.3.4.5", true, 0, 0, 0, 0},
        VersionCase{"EmptyText", "", true, 0, 0, 0, 0},
        VersionCase{"EmptyMiddlePart", "1..2", true, 0, 0, 0, 0},
        VersionCase{"TrailingDot", "1.2.", true, 0, 0, 0, 0},
        VersionCase{"NotANumber", "1.x", true, 0, 0, 0, 0},
        VersionCase{"OutsideInt", "2147483648", true, 0, 0, 0, 0}),
    rowName<VersionCase>);

TEST(VersionTest, PrintsFourAndThreeNumbers)
{
    const Version version(2, 5, 2, 25062815);
    EXPECT_FALSE(version.isNull());
    EXPECT_EQ(version.toString().toStdString(), "2.5.2.25062815");
    EXPECT_EQ(version.toShortString().toStdString(), "2.5.2");
    EXPECT_EQ(Version::fromString(version.toString()), version);
}

TEST(VersionTest, NullPrintsZeros)
{
    const Version version;
    EXPECT_TRUE(version.isNull());
    EXPECT_EQ(version.toString().toStdString(), "0.0.0.0");
    EXPECT_EQ(version.toShortString().toStdString(), "0.0.0");
    // Being null is part of the value: four explicit zeros are a different version.
    EXPECT_FALSE(version == Version(0, 0, 0, 0));
}

} // namespace
