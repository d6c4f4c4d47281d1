/*
 * Checks the ProcFile parsers on literal texts and read() on files in a temporary directory.
 * Damaged input must be told apart from a real figure: the parsers that return a number give -1,
 * systemTicks() gives false, and read() gives a null array for a missing file but not for an empty
 * one. The last test runs the functions on the live /proc, where only signs and order of size can
 * be checked.
 */
#include "impl/ProcFile.h"
#include "RowName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using system_info_kit_impl::ProcFile;

struct ProcessTicksCase
{
    const char *name;
    const char *stat;
    qint64 expected;
};

class ProcessTicksTest : public testing::TestWithParam<ProcessTicksCase>
{
};

TEST_P(ProcessTicksTest, AddsUserAndSystemTimeAfterTheCommandName)
{
    EXPECT_EQ(ProcFile::processTicks(GetParam().stat), GetParam().expected);
}

// User and system time are the 12th and 13th fields after the last closing parenthesis, so the
// first case gives 70 + 30 = 100. NameLooksLikeFields has exactly the 13 fields needed there, and
// counting those in its name would give a wrong sum. TooFewFields ends at the 12th, without a
// system time.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessTicksTest,
    testing::Values(
        ProcessTicksCase{"Plain", "42 (server) S 1 42 42 0 -1 4194560 100 0 0 0 70 30 0 0 20 0 9 0 5 0 0", 100},
        ProcessTicksCase{"NameWithSpacesAndParentheses",
                         "42 (a (b) c) d) R 1 42 42 0 -1 4194560 100 0 0 0 7 5 0 0 20 0 9 0 5 0 0\n", 12},
        ProcessTicksCase{"NameLooksLikeFields", "42 (1 2 3 4 5 6 7 8 9 10 11 12 13) S 1 1 1 0 -1 0 0 0 0 0 1 2", 3},
        ProcessTicksCase{"NoClosingParenthesis", "42 (server S 1 42 42 0 -1 4194560 100 0 0 0 70 30", -1},
        ProcessTicksCase{"TooFewFields", "42 (server) S 1 42 42 0 -1 4194560 100 0 0 0 70", -1},
        ProcessTicksCase{"NotANumber", "42 (server) S 1 42 42 0 -1 4194560 100 0 0 0 7x 30 0", -1},
        ProcessTicksCase{"Empty", "", -1}),
    rowName<ProcessTicksCase>);

struct SystemTicksCase
{
    const char *name;
    const char *stat;
    bool ok;
    qint64 idle;
    qint64 all;
};

class SystemTicksTest : public testing::TestWithParam<SystemTicksCase>
{
};

TEST_P(SystemTicksTest, ReadsTheFirstLineWithoutTheGuestTimes)
{
    // No case expects this value, so a success that left an output unset would show.
    qint64 idle = -7;
    qint64 all = -7;
    ASSERT_EQ(ProcFile::systemTicks(GetParam().stat, &idle, &all), GetParam().ok);
    // After a failure the outputs carry no meaning and are not compared.
    if (GetParam().ok) {
        EXPECT_EQ(idle, GetParam().idle);
        EXPECT_EQ(all, GetParam().all);
    }
}

// Idle is 400 + 50 = 450 of 531 in all; adding the guest fields as well would give 2331. Seven
// values are one too few, and "cpu0" is refused because the first line must be the sum over all
// processors.
INSTANTIATE_TEST_SUITE_P(Cases, SystemTicksTest,
    testing::Values(
        // user nice system idle iowait irq softirq steal: idle counts the waits for input and output too.
        SystemTicksCase{"EightFields", "cpu  10 20 30 400 50 6 7 8\ncpu0 1 1 1 1 1 1 1 1\n", true, 450, 531},
        // guest and guest_nice are already part of user and nice.
        SystemTicksCase{"GuestFieldsLeftOut", "cpu  10 20 30 400 50 6 7 8 900 900\n", true, 450, 531},
        SystemTicksCase{"OnlyTheFirstLineCounts", "cpu  1 0 0 1 0 0 0 0\ncpu  100 0 0 100 0 0 0 0\n", true, 1, 2},
        SystemTicksCase{"TooFewFields", "cpu  10 20 30 400 50 6 7\n", false, 0, 0},
        SystemTicksCase{"PerProcessorLineFirst", "cpu0 10 20 30 400 50 6 7 8\n", false, 0, 0},
        SystemTicksCase{"NotANumber", "cpu  10 20 30 4o0 50 6 7 8\n", false, 0, 0},
        SystemTicksCase{"Empty", "", false, 0, 0}),
    rowName<SystemTicksCase>);

struct MemInfoCase
{
    const char *name;
    const char *key;
    qint64 expected;
};

class MemInfoBytesTest : public testing::TestWithParam<MemInfoCase>
{
};

// The last three lines are each unusable in their own way: no unit, no number, a value below zero.
constexpr const char *MemInfoText = "MemTotal:       16384 kB\n"
                                    "MemFree:         1000 kB\n"
                                    "MemAvailable:    8192 kB\n"
                                    "HugePages_Total:    0\n"
                                    "Broken:          12x kB\n"
                                    "Negative:         -5 kB\n";

TEST_P(MemInfoBytesTest, GivesTheLineOfTheKeyInBytes)
{
    EXPECT_EQ(ProcFile::memInfoBytes(MemInfoText, GetParam().key), GetParam().expected);
}

// The key is matched together with its colon, so "Mem" does not find "MemTotal:". Values are
// scaled by 1024: 16384 kB become 16777216 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, MemInfoBytesTest,
    testing::Values(
        MemInfoCase{"Total", "MemTotal", 16384 * 1024},
        MemInfoCase{"Available", "MemAvailable", 8192 * 1024},
        MemInfoCase{"KeyIsAPrefixOfAnother", "Mem", -1},
        MemInfoCase{"MissingLine", "SwapTotal", -1},
        MemInfoCase{"NoUnit", "HugePages_Total", -1},
        MemInfoCase{"NotANumber", "Broken", -1},
        MemInfoCase{"Negative", "Negative", -1}),
    rowName<MemInfoCase>);

TEST(ProcFileTest, ResidentPagesAreTheSecondFieldOfStatm)
{
    EXPECT_EQ(ProcFile::residentPages("5000 1234 300 10 0 800 0\n"), 1234);
    // A missing second field reads as no number, not as 0 pages.
    EXPECT_EQ(ProcFile::residentPages("5000\n"), -1);
    EXPECT_EQ(ProcFile::residentPages("5000 -3 300\n"), -1);
    EXPECT_EQ(ProcFile::residentPages(""), -1);
}

TEST(ProcFileTest, ReadsBelowTheRootAndGivesNullForAMissingFile)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("self"));
    QFile empty(root.filePath("self/empty"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile stat(root.filePath("self/stat"));
    ASSERT_TRUE(stat.open(QIODevice::WriteOnly));
    ASSERT_EQ(stat.write("1 (x) S"), 7);
    // Closing writes the buffered text out before read() opens the file by itself.
    stat.close();

    EXPECT_EQ(ProcFile::read(root.path(), "self/stat"), QByteArray("1 (x) S"));
    const QByteArray emptyText = ProcFile::read(root.path(), "self/empty");
    // Callers can tell an empty file from a missing one, because read() replaces a null result of
    // reading with an empty array that is not null.
    EXPECT_FALSE(emptyText.isNull());
    EXPECT_TRUE(emptyText.isEmpty());
    EXPECT_TRUE(ProcFile::read(root.path(), "self/missing").isNull());
}

TEST(ProcFileTest, TheSystemTreeParses)
{
    const QString root = ProcFile::systemRoot();
    qint64 idle = 0;
    qint64 all = 0;
    EXPECT_TRUE(ProcFile::systemTicks(ProcFile::read(root, "stat"), &idle, &all));
    EXPECT_GT(all, idle);
    // A young process may have used less than one tick, so 0 is allowed here.
    EXPECT_GE(ProcFile::processTicks(ProcFile::read(root, "self/stat")), 0);
    EXPECT_GT(ProcFile::memInfoBytes(ProcFile::read(root, "meminfo"), "MemTotal"), 0);
    EXPECT_GT(ProcFile::residentPages(ProcFile::read(root, "self/statm")), 0);
}

} // namespace
