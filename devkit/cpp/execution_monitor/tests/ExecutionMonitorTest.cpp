/*
 * Checks how ExecutionMonitor::execute reports the end of the work it runs: 0 after a normal
 * return, 1 after an exception, with one critical log message for the failure. Each test creates
 * its LogCapture before the work starts and compares the captured messages afterwards. A table
 * drives the basic outcomes, and separate tests cover nested calls, the log category and a plain
 * std::thread.
 */
#include "ExecutionMonitor.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

namespace {

struct ExecuteCase
{
    const char *name;
    std::function<void()> work;
    int expectedResult;
    QStringList expectedCriticals;
};

class ExecuteTest : public testing::TestWithParam<ExecuteCase>
{
};

TEST_P(ExecuteTest, ReturnsAndLogsAsTheWorkEnded)
{
    LogCapture capture;
    EXPECT_EQ(ExecutionMonitor::execute(GetParam().work), GetParam().expectedResult);
    // Compares the whole list, so the NormalReturn row also proves that nothing critical was
    // logged.
    EXPECT_EQ(capture.texts(QtCriticalMsg), GetParam().expectedCriticals);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExecuteTest,
    testing::Values(ExecuteCase{"NormalReturn", [] {}, 0, {}},
                    ExecuteCase{"StdException", [] { throw std::runtime_error("disk gone"); }, 1,
                                {QStringLiteral("std::exception:  disk gone")}},
                    ExecuteCase{"DerivedStdException", [] { throw std::out_of_range("index 7"); }, 1,
                                {QStringLiteral("std::exception:  index 7")}},
                    ExecuteCase{"NonStdException", [] { throw 42; }, 1, {QStringLiteral("Unexpected exception")}}),
    rowName<ExecuteCase>);

TEST(ExecuteNestingTest, InnerFailureDoesNotEndOuterWork)
{
    LogCapture capture;
    // Neither outcome gives -1, so the check below also fails if the inner work never ran.
    int innerResult = -1;
    const int outerResult = ExecutionMonitor::execute(
        [&] { innerResult = ExecutionMonitor::execute([] { throw std::runtime_error("inner"); }); });
    EXPECT_EQ(innerResult, 1);
    EXPECT_EQ(outerResult, 0);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("std::exception:  inner")});
}

TEST(ExecuteLogTest, FailureIsLoggedInTheDefaultCategory)
{
    LogCapture capture;
    ExecutionMonitor::execute([] { throw 1; });
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.entries().constFirst().category, QStringLiteral("default"));
}

TEST(ExecuteThreadTest, WorksOnAThreadThatQtDidNotStart)
{
    LogCapture capture;
    int result = -1;
    std::thread worker([&] { result = ExecutionMonitor::execute([] { throw std::runtime_error("off-Qt"); }); });
    // The join makes the worker's write to result visible here and must precede the destruction of
    // the thread object.
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("std::exception:  off-Qt")});
}

} // namespace
