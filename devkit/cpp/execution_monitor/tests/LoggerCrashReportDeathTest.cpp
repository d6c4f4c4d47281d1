/*
 * Runs the whole path from a real fault to a crash report on disk. A death-test child installs
 * CoreCrashReporter::onCrashReport as the handler, crashes inside ExecutionMonitor::execute and
 * dies. The parent then reads the report that the child left in the directory both processes
 * share, checks its content and removes it.
 */
#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "application_logger/ApplicationLogger.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

// The logger's crash directory of this test program (Qt's test locations are on in every test binary).
QDir crashReportsDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                + QStringLiteral("/crash_reports"));
}

QFileInfoList crashReportFiles()
{
    return crashReportsDirectory().entryInfoList({QStringLiteral("crash-*.log")}, QDir::Files);
}

// Runs in the death-test child: the server's chain from the fault to the logger.
void crashThroughTheLogger()
{
    // The crash is intended, so a core limit of zero keeps it from leaving a core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Called while the process is still healthy, so that the fault path is not the first to ask
    // for the logger.
    ApplicationLogger::instance();
    ExecutionMonitor::setCrashReportHandler(&CoreCrashReporter::onCrashReport);
    ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
}

TEST(LoggerCrashReportDeathTest, FaultEndsInACrashReportFileOfTheLogger)
{
    // In this style the child starts the test binary afresh and runs this test from its top, so it
    // also passes the removal loop before it crashes.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const QFileInfo &old : crashReportFiles()) {
        QFile::remove(old.filePath());
    }
    // The process must still die of SIGSEGV after the report is written; the empty pattern accepts
    // any error output.
    EXPECT_EXIT(
crashThroughTheLogger(),
        testing::KilledBySignal(SIGSEGV), "");

    const QFileInfoList files = crashReportFiles();
    // Old reports were removed above, so the one file is the child's; stopping here also protects
    // constFirst() from an empty list.
    ASSERT_EQ(files.size(), 1);
    QFile file(files.constFirst().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral("Unable to continue because of a hardware or system error:")))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("\"The thread tried to read from or write to a virtual address that "
                                                "it does not have appropriate access to.\"")))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Thread: Main Thread"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("ExecutionMonitor::simulateCrashInCurrentThread()")))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Sorry, but this error is unrecoverable, application will be closed.")))
        << content.toStdString();
    file.close();
    QFile::remove(files.constFirst().filePath());
}

} // namespace
