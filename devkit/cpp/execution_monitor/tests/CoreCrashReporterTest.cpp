/*
 * Checks that a crash report reaches the log word for word, and that the category's filter can
 * silence it.
 */
#include "CoreCrashReporter.h"

#include "LogCapture.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace {

TEST(CoreCrashReporterTest, LogsTheReportUnquotedAsCriticalOfCategoryCrash)
{
    // Line feeds, quotes and a backslash are what Qt's debug stream would escape, so equality
    // below proves plain output.
    const QString report = QStringLiteral("Unable to continue:\n\n\"a \\ quoted\" text\n\nSorry.");
    LogCapture capture;
    CoreCrashReporter::onCrashReport(report);
    ASSERT_EQ(capture.count(), 1);
    const CapturedLogEntry entry = capture.entries().constFirst();
    EXPECT_EQ(entry.type, QtCriticalMsg);
    EXPECT_EQ(entry.category, QStringLiteral("crash"));
    EXPECT_EQ(entry.text, report);
}

TEST(CoreCrashReporterTest, LogsNothingWhenCrashCriticalsAreDisabled)
{
    QLoggingCategory::setFilterRules(QStringLiteral("crash.critical=false"));
    LogCapture capture;
    CoreCrashReporter::onCrashReport(QStringLiteral("report"));
    // Filter rules are process-wide; left in place, they would affect later tests.
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(capture.count(), 0);
}

} // namespace
