/*
 * Checks the names of the log levels 0 to 4 and the critical message that an unknown level causes.
 */
#include "application_logger/LogLevel.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

TEST(LogLevelTest, NamesOfTheLevels)
{
    EXPECT_EQ(LogLevel(0).name(), "Fatal");
    EXPECT_EQ(LogLevel(1).name(), "Critical");
    EXPECT_EQ(LogLevel(2).name(), "Warning");
    EXPECT_EQ(LogLevel(3).name(), "Info");
    EXPECT_EQ(LogLevel(4).name(), "Debug");
}

TEST(LogLevelTest, UnknownValueIsLoggedWithoutContextAndPrintedAsNumber)
{
    // The capture has to exist before name() is called, because that call does the logging.
    LogCapture capture;
    EXPECT_EQ(LogLevel(7).name(), "7");
    ASSERT_EQ(capture.entries().size(), 1);
    const CapturedLogEntry entry = capture.entries().first();
    EXPECT_EQ(entry.type, QtCriticalMsg);
    EXPECT_EQ(entry.text, "Unexpected m_value: 7");
    EXPECT_EQ(entry.category, "default");
    EXPECT_TRUE(entry.function.isEmpty());
    EXPECT_EQ(entry.line, 0);
}
