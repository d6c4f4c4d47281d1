/*
 * Checks the value behaviour of ApplicationLoggerConfig: how the constructor limits file size and
 * count, what a default-constructed and a start-up record hold, and which settings equality looks
 * at. The clamp rows go through one helper that varies only the two limits, while the other tests
 * build whole records and compare them field by field or through toString().
 */
#include "application_logger/ApplicationLoggerConfig.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

ApplicationLoggerConfig withLimits(qint64 size, int count)
{
    return ApplicationLoggerConfig(true, false, LogLevel(LogLevel::Info), size, count, false, "", "");
}

// Size and count are clamped independently, to 1048576..1073741824 and 1..1024, so each row gives
// both inputs and both results.
struct ClampCase
{
    const char *name;
    // 64 bits wide because the TooLarge row passes 2147483648, one more than a 32-bit int can
    // hold.
    qint64 size;
    int count;
    qint64 expectedSize;
    int expectedCount;
};

class ApplicationLoggerConfigClampTest : public testing::TestWithParam<ClampCase>
{
};

TEST_P(ApplicationLoggerConfigClampTest, LimitsAreClamped)
{
    const ApplicationLoggerConfig config = withLimits(GetParam().size, GetParam().count);
    EXPECT_EQ(config.maxFileSize(), GetParam().expectedSize);
    EXPECT_EQ(config.maxFileCount(), GetParam().expectedCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationLoggerConfigClampTest,
    testing::Values(ClampCase{"TooSmall", 10, 0, 1048576, 1},
                    ClampCase{"TooLarge", 2147483648, 5000, 1073741824, 1024},
                    ClampCase{"Negative", -5, -5, 1048576, 1},
                    ClampCase{"AtTheBounds", 1048576, 1024, 1048576, 1024},
                    ClampCase{"Inside", 104857600, 50, 104857600, 50}),
    rowName<ClampCase>);

TEST(ApplicationLoggerConfigTest, DefaultIsNullWithoutClamping)
{
    const ApplicationLoggerConfig config;
    EXPECT_TRUE(config.isNull());
    EXPECT_FALSE(config.consoleEnabled());
    EXPECT_FALSE(config.fileLoggingEnabled());
    EXPECT_EQ(config.level().value(), LogLevel::Critical);
    // Zero lies below the minimum of 1048576 that the other constructor enforces, so a null record
    // can be told from a clamped one.
    EXPECT_EQ(config.maxFileSize(), 0);
    EXPECT_EQ(config.maxFileCount(), 0);
    EXPECT_FALSE(config.functionFilterEnabled());
    EXPECT_EQ(config.toString(), "ApplicationLoggerConfig[Null]");
}

TEST(ApplicationLoggerConfigTest, StartUpDefaults)
{
    const ApplicationLoggerConfig config = ApplicationLoggerConfig::startUpDefaults();
    // The whole text is compared, so renaming a member or reordering the output breaks this check
    // as surely as a changed default.
    EXPECT_EQ(config.toString(),
              "ApplicationLoggerConfig[m_consoleEnabled=true, m_fileLoggingEnabled=true, m_level.name()=Debug, "
              "m_maxFileSize=1048576, m_maxFileCount=10, m_functionFilterEnabled=false, m_functionFilter=, "
              "m_logsDirectory=]");
}

TEST(ApplicationLoggerConfigTest, EqualityComparesEverySettingButTheNullFlag)
{
    const auto make = [](bool console, bool file, int level, qint64 size, int count, bool filterOn,
                         const char *filter, const char *dir) {
        return ApplicationLoggerConfig(console, file, LogLevel(level), size, count, filterOn, filter, dir);
    };
    // Each comparison below changes one of the eight arguments. Both sizes used, 2097152 and
    // 3145728, lie inside the limits; two sizes under the minimum would be clamped to the same
    // value and hide the difference.
    const ApplicationLoggerConfig base = make(true, true, 4, 2097152, 5, false, "A*", "/x");
    EXPECT_EQ(base, make(true, true, 4, 2097152, 5, false, "A*", "/x"));
    EXPECT_FALSE(base == make(false, true, 4, 2097152, 5, false, "A*", "/x"));
    EXPECT_FALSE(base == make(true, false, 4, 2097152, 5, false, "A*", "/x"));
    EXPECT_FALSE(base == make(true, true, 3, 2097152, 5, false, "A*", "/x"));
    EXPECT_FALSE(base == make(true, true, 4, 3145728, 5, false, "A*", "/x"));
    EXPECT_FALSE(base == make(true, true, 4, 2097152, 6, false, "A*", "/x"));
    EXPECT_FALSE(base == make(true, true, 4, 2097152, 5, true, "A*", "/x"));
    EXPECT_FALSE(base == make(true, true, 4, 2097152, 5, false, "B*", "/x"));
    EXPECT_FALSE(base == make(true, true, 4, 2097152, 5, false, "A*", "/y"));
    // Sizes below the minimum are clamped, so two such records are equal.
    EXPECT_EQ(make(true, true, 4, 1, 0, false, "", ""), make(true, true, 4, 2, -1, false, "", ""));
}

} // namespace
