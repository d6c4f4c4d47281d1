/*
 * Checks the printed text and the equality of the three use-info value classes. A table row holds
 * a callable that builds a value and returns its text, so one parameterized test serves all three
 * classes. A separate test covers the null flag's part in comparisons.
 */
#include "CpuUseInfo.h"
#include "DiskUseInfo.h"
#include "MemoryUseInfo.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TextCase
{
    const char *name;
    // Being a callable, it builds the value while the test runs, not when the table is set up.
    std::function<QString()> text;
    const char *expected;
};

class UseInfoTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(UseInfoTextTest, PrintsClassNameAndFields)
{
    EXPECT_EQ(GetParam().text(), QString::fromLatin1(GetParam().expected));
}

// 18446744073709551615 is 2^64 - 1, which would print as -1 if it went through a signed 64-bit
// number.
INSTANTIATE_TEST_SUITE_P(Cases, UseInfoTextTest,
    testing::Values(
        TextCase{"NullCpu", [] { return CpuUseInfo().toString(); }, "CpuUseInfo[Null]"},
        TextCase{"Cpu", [] { return CpuUseInfo(12.5, 3.25, 100).toString(); },
                 "CpuUseInfo[m_totalUsePercent=12.5, m_processUsePercent=3.25, m_mainThreadUsePercent=100]"},
        TextCase{"NullDisk", [] { return DiskUseInfo().toString(); }, "DiskUseInfo[Null]"},
        TextCase{"Disk", [] { return DiskUseInfo("/srv/data", 1000, 400, 7).toString(); },
                 "DiskUseInfo[m_path=/srv/data, m_totalBytes=1000, m_freeBytes=400, m_usedBytes=7]"},
        TextCase{"NullMemory", [] { return MemoryUseInfo().toString(); }, "MemoryUseInfo[Null]"},
        TextCase{"MemoryBeyondSigned64Bits",
                 [] { return MemoryUseInfo(18446744073709551615ull, 2, 3).toString(); },
                 "MemoryUseInfo[m_totalPhysicalBytes=18446744073709551615, m_availablePhysicalBytes=2, "
                 "m_workingSetBytes=3]"}),
    rowName<TextCase>);

TEST(UseInfoValueTest, DefaultIsNullAndDiffersFromAZeroSample)
{
    EXPECT_TRUE(CpuUseInfo().isNull());
    // A sample of zeros is a real measurement, so the null flag has to take part in the
    // comparison.
    EXPECT_FALSE(CpuUseInfo() == CpuUseInfo(0, 0, 0));
    EXPECT_FALSE(DiskUseInfo() == DiskUseInfo(QString(), 0, 0, 0));
    EXPECT_FALSE(MemoryUseInfo() == MemoryUseInfo(0, 0, 0));
    EXPECT_EQ(DiskUseInfo("/a", 1, 2, 3), DiskUseInfo("/a", 1, 2, 3));
}

} // namespace
