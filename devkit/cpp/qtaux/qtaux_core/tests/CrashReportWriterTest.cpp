/*
 * Checks how CrashReportWriter names, fills, stores and removes crash reports. A report goes into
 * the crash_reports directory under a temporary data directory, in a file named after the local
 * time, with a short header in front of the crash text. The name decides what removeAll() may
 * delete, so the naming and the removal have to agree. The last tests cover directories that
 * cannot be used, where writing fails quietly and removal must not touch files elsewhere.
 */
#include "application_logger/impl/CrashReportWriter.h"

#include "LogCapture.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using application_logger_impl::CrashReportWriter;
using application_logger_impl::LogLocations;

namespace {

class CrashReportWriterTest : public testing::Test
{
protected:
    QDir crashDir() const { return QDir(m_data.filePath("crash_reports")); }

    // Members are initialized in this order and destroyed in reverse: the locations need the
    // directory path and the writer needs the locations, so the order must stay.
    QTemporaryDir m_data;
    LogLocations m_locations{m_data.path()};
    CrashReportWriter m_writer{m_locations};
};

TEST_F(CrashReportWriterTest, NameCarriesTheLocalTime)
{
    const QString name = CrashReportWriter::newFileName();
    EXPECT_TRUE(QRegularExpression("^crash-\\d\\d-\\d\\d-\\d{4}-\\d\\d-\\d\\d-\\d\\d\\.log$").match(name).hasMatch())
        << name.toStdString();
    EXPECT_TRUE(CrashReportWriter::isCrashReportFileName(name));
    // Skips the 6 characters of "crash-" and takes the 19 of the time stamp.
    const QDateTime parsed = QDateTime::fromString(name.mid(6, 19), "dd-MM-yyyy-hh-mm-ss");
    // The clock may move on between making the name and this check, hence a tolerance of two
    // seconds instead of equality.
    EXPECT_LE(qAbs(parsed.secsTo(QDateTime::currentDateTime())), 2);
}

TEST_F(CrashReportWriterTest, ContentsAreHeaderThenTheTextWithItsOwnLineBreaks)
{
    const QByteArray contents = CrashReportWriter::contents("Exception: access violation\nframe 1\nframe 2");
    const QList<QByteArray> lines = contents.split('\n');
    // Guards the indexes used below. Splitting at the line feed leaves the carriage return of each
    // header line at its end, which is why the expectations carry it.
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], "Please, send this crash report to application manufacturer.\r");
    EXPECT_EQ(lines[1], "\r");
    EXPECT_TRUE(lines[2].startsWith("Timestamp: "));
    EXPECT_EQ(lines[3], "Application: " + QCoreApplication::applicationName().toUtf8() + "\r");
    EXPECT_EQ(lines[4], "Version: " + QCoreApplication::applicationVersion().toUtf8() + "\r");
    EXPECT_EQ(lines[5], "Platform: " + QSysInfo::prettyProductName().toUtf8() + "\r");
    EXPECT_EQ(lines[6], "\r");
    // The header uses CR LF, while the line feeds inside the crash text are kept as they were
    // passed in.
    EXPECT_TRUE(contents.endsWith("\r\n\r\nException: access violation\nframe 1\nframe 2"));
}

TEST_F(CrashReportWriterTest, WriteCreatesTheFileAndGivesItsPath)
{
    // The test does not create crash_reports beforehand, so write() has to succeed without that
    // help.
    const QString path = m_writer.write("boom");
    const QFileInfoList reports = LogLocations::listLogFiles(crashDir());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(path, reports.first().absoluteFilePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("\r\n\r\nboom"));
}

TEST_F(CrashReportWriterTest, ReportInTheSameSecondReplacesTheEarlierOne)
{
    const QString first = m_writer.write("first crash");
    const QString second = m_writer.write("second crash");
    // Names have a resolution of one second. Two reports share a file only within the same second,
    // so the test has nothing to check when the clock ticked in between.
    if (first != second)
        GTEST_SKIP() << "the clock passed a second between the two reports";
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("\r\n\r\nsecond crash"));
    EXPECT_EQ(LogLocations::listLogFiles(crashDir()).size(), 1);
}

TEST_F(CrashReportWriterTest, UnwritableDirectoryLosesTheReportSilently)
{
    // File permissions do not stop root, so the write would succeed and the expectations below
    // would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only directories";
    ASSERT_TRUE(QDir().mkpath(crashDir().path()));
    // The directory can still be entered and listed, but no file can be created in it.
    QFile::setPermissions(crashDir().path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    LogCapture capture;
    EXPECT_TRUE(m_writer.write("boom").isEmpty());
    // Write permission is given back so that the temporary directory can be cleaned up at the end
    // of the test.
    QFile::setPermissions(crashDir().path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(capture.count(), 0);
    EXPECT_TRUE(LogLocations::listLogFiles(crashDir()).isEmpty());
}

TEST_F(CrashReportWriterTest, RemoveAllDeletesOnlyCrashReports)
{
    ASSERT_TRUE(QDir().mkpath(crashDir().path()));
    // Only the first two have both the prefix and a full time stamp. "crash-latest.log" lacks the
    // time and the last name lacks the prefix, so both must survive.
    for (const char *name : {"crash-01-05-2026-00-00-00.log", "crash-02-05-2026-10-11-12.log", "notes.log",
                             "crash-latest.log", "2026-05-01-00-00-00.log"}) {
        QFile file(crashDir().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    m_writer.removeAll();
    EXPECT_EQ(crashDir().entryList(QDir::Files, QDir::Name),
              (QStringList{"2026-05-01-00-00-00.log", "crash-latest.log", "notes.log"}));
}

TEST_F(CrashReportWriterTest, RemoveAllNeverDeletesInTheWorkingDirectory)
{
    QTemporaryDir workingDir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingDir.path()));
    // A file whose name fits the crash report pattern, placed in the current directory as bait: a
    // removal that fell back to a relative or empty path would delete it.
    QFile report(workingDir.filePath("crash-01-05-2026-00-00-00.log"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();
    // A regular file stands where the data directory should be, so no crash_reports directory can
    // exist below it.
    QFile blocker(m_data.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const LogLocations blocked(blocker.fileName());
    CrashReportWriter(blocked).removeAll();
    EXPECT_TRUE(report.exists());
    // The current directory is process-wide, so it is put back before later tests run and before
    // workingDir is removed.
    QDir::setCurrent(previous);
}

} // namespace
