/*
 * Drives a private ApplicationLoggerImpl through Qt's message handler and checks what reaches its
 * outputs: the in-memory history, the console streams, the log files, the crash reports and the
 * logEvent signal. The fixture builds the logger over a temporary directory, installs it as the
 * handler and puts the earlier handler back afterwards. Tests first configure the logger, mostly
 * without letting the settings report into the history, then log through the usual Qt calls and
 * read the outputs. The handler is global to the process, so the order of install and restore
 * matters. The last test exercises the shared instance in a child process.
 */
#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/ApplicationLoggerImpl.h"

#include "LogCapture.h"
#include "RowName.h"
#include "TestFiles.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using application_logger_impl::ApplicationLoggerImpl;

namespace {

// Critical messages of the category named "crash" are turned into crash reports; the "network"
// category below serves as the counterexample.
Q_LOGGING_CATEGORY(crashCategory, "crash")
Q_LOGGING_CATEGORY(networkCategory, "network")

QList<QByteArray> entryLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // Every entry ends with a line break, so the split leaves an empty last element: "a\r\nb\r\n"
    // gives "a\r", "b\r" and "". Dropping it also makes empty input count as zero lines instead of
    // one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        // Entries end with CR LF; without this, each endsWith() check on a line would have to
        // include the CR.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// A logger of its own over a temporary data location, installed as the message handler for one test, with
// its console streams going to files.
class ApplicationLoggerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid());
        m_stdout = std::fopen(m_files.filePath("stdout").toLocal8Bit().constData(), "w");
        m_stderr = std::fopen(m_files.filePath("stderr").toLocal8Bit().constData(), "w");
        ASSERT_TRUE(m_stdout && m_stderr);
        {
            // The constructor already logs its directories. The logger is not the handler yet, so
            // these messages are caught here for the start-up test and stay out of the history.
            LogCapture startUp;
            m_logger = std::make_unique<ApplicationLoggerImpl>(m_data.path(), m_stdout, m_stderr);
            m_startUpReport = startUp.texts(QtInfoMsg);
        }
        // install() hands back the handler it replaces; configureQuietly() and TearDown() both
        // need it.
        m_previousHandler = m_logger->install();
    }

    void TearDown() override
    {
        // The logger was given both streams and may write to them while it lives, so it goes first
        // and the streams are closed last.
        m_logger.reset();
        qInstallMessageHandler(m_previousHandler);
        std::fclose(m_stdout);
        std::fclose(m_stderr);
    }

    // File size and count are fixed at 1048576 and 10, the start-up values. With console and file
    // on, level Debug and no filter, the record therefore equals the start-up defaults and
    // setConfig() has nothing to change.
    void configure(int level, bool console = false, bool file = false, bool filterOn = false,
                   const QString &filter = QString(), const QString &logsDirectory = QString())
    {
        m_logger->setConfig(ApplicationLoggerConfig(console, file, LogLevel(level), 1048576, 10, filterOn, filter,
                                                    logsDirectory));
    }

    // Configures quietly: the settings report does not reach the history.
    void configureQuietly(int level, bool console = false, bool file = false, bool filterOn = false,
                          const QString &filter = QString())
    {
        // The logger is taken out as handler first, so that the settings report goes to the
        // capture and not into its own history. Tests can then count history lines without
        // allowing for the report.
        qInstallMessageHandler(m_previousHandler);
        {
            LogCapture quiet;
            configure(level, console, file, filterOn, filter);
        }
        // The returned handler is dropped because m_previousHandler already holds the one to
        // restore at the end.
        m_logger->install();
    }

    // These are lines, not entries: a message with a line break in it yields more than one.
    QList<QByteArray> history() const { return entryLines(m_logger->logHistory(-1).toUtf8()); }

    // Data location of the logger, under which it creates "logs" and "crash_reports".
    QTemporaryDir m_data;
    // Kept apart from the data location so that the redirected streams and a configured log
    // directory never mix with what the logger creates by default.
    QTemporaryDir m_files;
    FILE *m_stdout = nullptr;
    FILE *m_stderr = nullptr;
    std::unique_ptr<ApplicationLoggerImpl> m_logger;
    QStringList m_startUpReport;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(ApplicationLoggerTest, StartsWithDefaultsAndReportsThemToThePreviousHandler)
{
    EXPECT_EQ(m_logger->config(), ApplicationLoggerConfig::startUpDefaults());
    // All three messages are compared in order; the two blanks after each colon belong to the
    // expected text.
    EXPECT_EQ(m_startUpReport, (QStringList{"Logs write to a log files are:  ENABLED",
                                            "Current Logs directory:  \"" + m_data.filePath("logs") + "\"",
                                            "Current Crash Reports directory:  \"" + m_data.filePath("crash_reports")
                                                + "\""}));
    EXPECT_TRUE(QFileInfo(m_data.filePath("logs")).isDir());
    EXPECT_TRUE(QFileInfo(m_data.filePath("crash_reports")).isDir());
    // The start-up messages were logged before install(), so the logger never received them.
    EXPECT_TRUE(m_logger->logHistory(-1).isEmpty());
}

TEST_F(ApplicationLoggerTest, SettingsReportIsLoggedThroughTheLoggerItself)
{
    configure(LogLevel::Debug);
    const QList<QByteArray> lines = history();
    // Two lines, not the three of start-up: with file logging off, the logs directory is not
    // reported.
    ASSERT_EQ(lines.size(), 2);
    // The function name before the colon is empty and the line is 0, so the report shows no source
    // position.
    EXPECT_TRUE(lines[0].endsWith(" INFO :0 - Logs write to a log files are:  DISABLED")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith(" INFO :0 - Current Crash Reports directory:  \""
                                  + m_data.filePath("crash_reports").toUtf8() + "\""))
        << lines[1].constData();
}

TEST_F(ApplicationLoggerTest, EqualSettingsChangeNothingAndLogNothing)
{
    configureQuietly(LogLevel::Debug);
    QSignalSpy spy(m_logger.get(), &ApplicationLogger::logEvent);
    // Called with the logger installed, so a report caused by this second, equal record would show
    // up in both the history and the spy.
    configure(LogLevel::Debug);
    EXPECT_TRUE(m_logger->logHistory(-1).isEmpty());
    EXPECT_EQ(spy.count(), 0);
}

// One message and the settings it meets. The level numbers run from 0 for fatal to 4 for debug, so
// a larger number lets more through.
struct WriteCase
{
    const char *name;
    int level;
    bool filterOn;
    const char *filter;
    QtMsgType type;
    const char *function;
    bool written;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ApplicationLoggerWriteTest : public ApplicationLoggerTest, public testing::WithParamInterface<WriteCase>
{
};

TEST_P(ApplicationLoggerWriteTest, WrittenOrDropped)
{
    const WriteCase &row = GetParam();
    configureQuietly(row.level, false, false, row.filterOn, QString::fromUtf8(row.filter));
    QSignalSpy spy(m_logger.get(), &ApplicationLogger::logEvent);
    const QMessageLogContext context("src/UserSession.cpp", 42, row.function, "default");
    // Called directly, so Qt's own category rules cannot drop the message and only the level and
    // the filter decide.
    m_logger->handleMessage(row.type, context, "the text");
    EXPECT_EQ(history().size(), row.written ? 1 : 0);
    EXPECT_EQ(spy.count(), row.written ? 1 : 0);
}

// At level 2, warnings and criticals pass while info and debug are dropped. The filter has one
// pattern per line, skips empty lines and lines starting with "#", and is matched from the start
// of the short function name: "Session*" misses UserSession::expire, while "UserSession",
// "UserSession*" and "*expire" hit it. A filter holding only a comment has no pattern left, so
// nothing passes. The short name drops return type, namespace and arguments, which is why
// HostPort::toString fits the signature with ns:: in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationLoggerWriteTest,
    testing::Values(
        WriteCase{"DebugAboveWarningLevel", 2, false, "", QtDebugMsg, "void UserSession::expire()", false},
        WriteCase{"InfoAboveWarningLevel", 2, false, "", QtInfoMsg, "void UserSession::expire()", false},
        WriteCase{"WarningAtWarningLevel", 2, false, "", QtWarningMsg, "void UserSession::expire()", true},
        WriteCase{"CriticalBelowWarningLevel", 2, false, "", QtCriticalMsg, "void UserSession::expire()", true},
        WriteCase{"DebugAtDebugLevel", 4, false, "", QtDebugMsg, "void UserSession::expire()", true},
        WriteCase{"WarningAtFatalLevel", 0, false, "", QtWarningMsg, "void UserSession::expire()", false},
        WriteCase{"FilterOffIgnoresPatterns", 4, false, "Nothing", QtInfoMsg, "void UserSession::expire()", true},
        WriteCase{"FilterClassName", 4, true, "UserSession", QtInfoMsg, "void UserSession::expire()", true},
        WriteCase{"FilterTrailingStar", 4, true, "UserSession*", QtInfoMsg, "void UserSession::expire()", true},
        WriteCase{"FilterLeadingStar", 4, true, "*expire", QtInfoMsg, "void UserSession::expire()", true},
        WriteCase{"FilterNotAtStart", 4, true, "Session*", QtInfoMsg, "void UserSession::expire()", false},
        WriteCase{"FilterOnGccSignature", 4, true, "HostPort::toString", QtInfoMsg,
                  "QString ns::HostPort::toString() const", true},
        WriteCase{"FilterCommentEmptyAndPattern", 4, true, "# connections\n\nTcpConnection*", QtInfoMsg,
                  "void TcpConnection::onReadyRead()", true},
        WriteCase{"FilterCommentEmptyAndPatternOther", 4, true, "# connections\n\nTcpConnection*", QtInfoMsg,
                  "void UserSession::expire()", false},
        WriteCase{"FilterCommentOnly", 4, true, "# connections", QtInfoMsg, "void TcpConnection::onReadyRead()",
                  false},
        WriteCase{"FilterAndLevelBothApply", 2, true, "UserSession*", QtInfoMsg, "void UserSession::expire()",
                  false}),
    rowName<WriteCase>);

TEST_F(ApplicationLoggerTest, EntryCarriesTimeLevelShortNameLineAndText)
{
    configureQuietly(LogLevel::Debug);
    // QDebug quotes the QString and escapes its line break as a backslash and an n. The logger
    // turns that back into a real break, so the entry takes two lines, the second indented by four
    // blanks.
    QMessageLogger("src/HostPort.cpp", 42, "QString HostPort::toString() const").warning() << "port" << 8443
                                                                                           << QString("a\nb");
    const QList<QByteArray> lines = history();
    ASSERT_EQ(lines.size(), 2);
    // The time is hours, minutes, seconds and three digits of milliseconds, all separated by
    // colons; the anchors make sure nothing else stands on the line.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d WARNING HostPort::toString:42 - port 8443 \"a$")
                    .match(QString::fromUtf8(lines[0]))
                    .hasMatch())
        << lines[0].constData();
    EXPECT_EQ(lines[1], "    b\"");
}

// Source texts are remembered per thread by their address; a caller that reuses one buffer for another
// function must still see the new name.
TEST_F(ApplicationLoggerTest, ReusedSourceBufferGivesTheNewFunctionName)
{
    // The buffer keeps its address while its content changes, so a lookup by address alone would
    // name First::run in the second entry as well.
    configureQuietly(LogLevel::Debug);
    char function[64];
    qstrcpy(function, "void First::run()");
    QMessageLogger("a.cpp", 1, function).warning("one");
    qstrcpy(function, "void Second::go()");
    QMessageLogger("a.cpp", 2, function).warning("two");
    const QList<QByteArray> lines = history();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" WARNING First::run:1 - one")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith(" WARNING Second::go:2 - two")) << lines[1].constData();
}

TEST_F(ApplicationLoggerTest, ConsoleSendsWarningsAndWorseToStandardErrorAndTheRestFlushedToStandardOutput)
{
    configureQuietly(LogLevel::Debug, true);
    qInfo("an info");
    qDebug("a debug");
    // Flushed per entry: another reader sees the lines at once.
    EXPECT_EQ(entryLines(readFile(m_files.filePath("stdout"))).size(), 2);
    qWarning("a warning");
    qCritical("a critical");
    // The standard error file is buffered by the C library and the logger is not expected to flush
    // it, so it is flushed here before reading.
    std::fflush(m_stderr);
    const QList<QByteArray> out = entryLines(readFile(m_files.filePath("stdout")));
    const QList<QByteArray> err = entryLines(readFile(m_files.filePath("stderr")));
    ASSERT_EQ(out.size(), 2);
    ASSERT_EQ(err.size(), 2);
    EXPECT_TRUE(out[0].endsWith(" - an info"));
    EXPECT_TRUE(out[1].endsWith(" - a debug"));
    EXPECT_TRUE(err[0].endsWith(" - a warning"));
    EXPECT_TRUE(err[1].endsWith(" - a critical"));
    // entryLines() strips the CR, so the line end is checked on the raw bytes.
    EXPECT_TRUE(readFile(m_files.filePath("stdout")).endsWith(" - a debug\r\n"));
}

TEST_F(ApplicationLoggerTest, ConsoleOffWritesNothingThere)
{
    configureQuietly(LogLevel::Debug, false);
    qInfo("an info");
    qWarning("a warning");
    // Without the flush, the file could look empty merely because the text still sat in the
    // buffer.
    std::fflush(m_stderr);
    EXPECT_TRUE(readFile(m_files.filePath("stdout")).isEmpty());
    EXPECT_TRUE(readFile(m_files.filePath("stderr")).isEmpty());
    // The history is kept regardless of the console setting.
    EXPECT_EQ(history().size(), 2);
}

TEST_F(ApplicationLoggerTest, FileLoggingWritesTheEntriesAsTheHistoryHoldsThem)
{
    configureQuietly(LogLevel::Debug, false, true);
    qInfo("first");
    qWarning("second");
    const QFileInfoList files = m_logger->logFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first().absolutePath(), m_data.filePath("logs"));
    // The file is read while the logger is still running, so entries must have reached it by the
    // time the logging call returns. Line ends are compared too.
    EXPECT_EQ(QString::fromUtf8(readFile(files.first().absoluteFilePath())), m_logger->logHistory(-1));
}

TEST_F(ApplicationLoggerTest, ConfiguredLogDirectoryIsUsedForTheNextFile)
{
    const QString wanted = m_files.filePath("wanted");
    // Done by hand because configureQuietly() takes no directory and would swallow the report that
    // is checked here.
    qInstallMessageHandler(m_previousHandler);
    {
        LogCapture report;
        configure(LogLevel::Debug, false, true, false, QString(), wanted);
        EXPECT_TRUE(report.contains(QtInfoMsg, "Current Logs directory:  \"" + wanted + "\""));
    }
    m_logger->install();
    // The new directory applies to the next file, so an entry is logged before the current path is
    // asked for.
    qInfo("into the wanted directory");
    EXPECT_EQ(QFileInfo(m_logger->currentLogFilePath()).absolutePath(), wanted);
    EXPECT_EQ(m_logger->logsDirectory().absolutePath(), wanted);
}

TEST_F(ApplicationLoggerTest, HistoryIsReturnedWholeOrCut)
{
    configureQuietly(LogLevel::Debug);
    qInfo("one");
    qInfo("two");
    qInfo("three");
    const QString all = m_logger->logHistory(-1);
    const QStringList parts = all.split("\r\n");
    // Three entries, each with its own line end, split into four parts, the last one empty.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_TRUE(parts[0].endsWith(" - one"));
    EXPECT_TRUE(parts[2].endsWith(" - three"));
    EXPECT_TRUE(parts[3].isEmpty());
    // Zero asks for nothing, a negative number for everything. A positive number counts characters
    // from the oldest end, and one beyond the length returns the whole text.
    EXPECT_EQ(m_logger->logHistory(0), "");
    EXPECT_EQ(m_logger->logHistory(10), all.left(10));
    EXPECT_EQ(m_logger->logHistory(100000), all);
}

TEST_F(ApplicationLoggerTest, HistoryDropsTheOldestEntriesBeyondItsSize)
{
    configureQuietly(LogLevel::Debug);
    // Three such entries, about 900000 characters, fit into the history; the fourth brings it to
    // about 1200000 and pushes out entry 0, leaving 1 to 3.
    const QString big(300000, QLatin1Char('x'));
    for (int i = 0; i < 4; ++i)
        qInfo().noquote() << i << big;
    const QList<QByteArray> lines = history();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(" - 1 x"));
    EXPECT_TRUE(lines[2].contains(" - 3 x"));
}

TEST_F(ApplicationLoggerTest, EntryLargerThanTheWholeHistoryEmptiesIt)
{
    configureQuietly(LogLevel::Debug);
    QSignalSpy spy(m_logger.get(), &ApplicationLogger::logEvent);
    qInfo("small");
    // The text alone is as long as the limit, so with its time, level and line end the entry is
    // over it. Making room drops "small", and then the entry itself does not fit either.
    qInfo().noquote() << QString(ApplicationLoggerImpl::maxHistorySize, QLatin1Char('x'));
    EXPECT_TRUE(m_logger->logHistory(-1).isEmpty());
    EXPECT_EQ(spy.count(), 2) << "the entry is still announced";
    // An emptied history must go on accepting entries of normal size.
    qInfo("after");
    EXPECT_EQ(history().size(), 1);
}

TEST_F(ApplicationLoggerTest, SignalCarriesTheEventAfterAllOutputs)
{
    configureQuietly(LogLevel::Debug, false, true);
    QList<LogEvent> seen;
    QString historyAtSignal;
    // Sender and context object live in the logging thread, so the slot runs directly inside the
    // logging call and sees the history as it is at the moment of the signal.
    QObject::connect(m_logger.get(), &ApplicationLogger::logEvent, m_logger.get(), [&](const LogEvent &event) {
        seen.append(event);
        historyAtSignal = m_logger->logHistory(-1);
    });
    // The text holds a backslash and a t, as QDebug would write a tab inside a quoted string; both
    // the event and the history must carry a real tab.
    QMessageLogger("src/a.cpp", 7, "void A::b()", "network").warning("\"quoted\\ttext\"");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].level().value(), LogLevel::Warning);
    EXPECT_EQ(seen[0].category(), "network");
    EXPECT_EQ(seen[0].fileName(), "src/a.cpp");
    EXPECT_EQ(seen[0].line(), 7);
    EXPECT_EQ(seen[0].message(), "\"quoted\ttext\"");
    EXPECT_EQ(seen[0].shortFunctionName(), "A::b");
    EXPECT_TRUE(historyAtSignal.endsWith(" WARNING A::b:7 - \"quoted\ttext\"\r\n"));
}

// Qt passes a message logged inside the message handler straight to its default output; the point here is
// that logging from a directly connected slot neither deadlocks nor loses the entry that triggered it.
TEST_F(ApplicationLoggerTest, SlotConnectedDirectlyMayLogItself)
{
    configureQuietly(LogLevel::Debug);
    int calls = 0;
    // The slot logs on each call. If its message came back to the logger, it would raise the
    // signal again and could recurse without end; a count of 2 shows that it does not.
    QObject::connect(m_logger.get(), &ApplicationLogger::logEvent, m_logger.get(), [&calls](const LogEvent &) {
        ++calls;
        qInfo("from the slot");
    });
    qInfo("outer");
    qInfo("second");
    const QList<QByteArray> lines = history();
    // Only the two outer messages are in the history; those logged by the slot went to Qt's
    // default output.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" - outer"));
    EXPECT_TRUE(lines[1].endsWith(" - second"));
    EXPECT_EQ(calls, 2);
}

TEST_F(ApplicationLoggerTest, EventCrossesThreadsThroughAQueuedConnection)
{
    // A queued connection stores a copy of the argument until the receiver's event loop runs,
    // which needs a valid meta type.
    EXPECT_TRUE(QMetaType::fromName("LogEvent").isValid());
    configureQuietly(LogLevel::Debug);
    QThread receiverThread;
    QObject receiver;
    // A slot delivered through the queue runs in the thread its receiver belongs to, so the
    // receiver is moved before anything is logged.
    receiver.moveToThread(&receiverThread);
    receiverThread.start();
    QString received;
    QThread *deliveredOn = nullptr;
    QSemaphore delivered;
    QObject::connect(m_logger.get(), &ApplicationLogger::logEvent, &receiver,
                     [&](const LogEvent &event) {
                         received = event.message();
                         deliveredOn = QThread::currentThread();
                         delivered.release();
                     },
                     Qt::QueuedConnection);
    qInfo("across threads");
    // The slot writes both variables before release() and they are read only after this acquire,
    // so the semaphore also orders access between the threads. The limit of 5 seconds turns a lost
    // event into a failure instead of a hang.
    ASSERT_TRUE(delivered.tryAcquire(1, 5000));
    EXPECT_EQ(received, "across threads");
    EXPECT_EQ(deliveredOn, &receiverThread);
    receiverThread.quit();
    // A QThread must not be destroyed while it is still running, so its end is awaited before the
    // locals go out of scope.
    receiverThread.wait();
}

// A row with crashCategory false must use QtCriticalMsg, because the test body logs a critical
// message for the other category whatever the type says.
struct CrashCase
{
    const char *name;
    QtMsgType type;
    bool crashCategory;
    bool reportWritten;
};

class ApplicationLoggerCrashTest : public ApplicationLoggerTest, public testing::WithParamInterface<CrashCase>
{
};

TEST_P(ApplicationLoggerCrashTest, CriticalOfTheCrashCategoryBecomesAReportAndAnEntry)
{
    configureQuietly(LogLevel::Debug);
    const char *text = "Exception: segmentation fault\nframe 0\nframe 1";
    if (GetParam().crashCategory) {
        if (GetParam().type == QtCriticalMsg)
            qCCritical(crashCategory).noquote() << text;
        else
            qCWarning(crashCategory).noquote() << text;
    } else {
        qCCritical(networkCategory).noquote() << text;
    }
    const QFileInfoList reports = m_logger->crashReports();
    ASSERT_EQ(reports.size(), GetParam().reportWritten ? 1 : 0);
    const QList<QByteArray> lines = history();
    const QByteArray level = GetParam().type == QtCriticalMsg ? " CRITICAL " : " WARNING ";
    if (GetParam().reportWritten) {
        // The report is a header, an empty line and the message as logged: its own line breaks
        // stay plain LF, unlike the indented CR LF lines of the history.
        EXPECT_TRUE(readFile(reports.first().absoluteFilePath()).endsWith("\r\n\r\n" + QByteArray(text)));
        // One line for the note about the new report plus three for the message, whose text has
        // two line breaks. Without a report, only the three remain.
        ASSERT_EQ(lines.size(), 4);
        // The note comes before the entry that caused it, so the report is on disk by the time the
        // crash message enters the history.
        EXPECT_TRUE(lines[0].endsWith(" DEBUG :0 - Wrote new Crash Report by path:  \""
                                      + reports.first().absoluteFilePath().toUtf8() + "\""))
            << lines[0].constData();
        // The name is the class that TEST_P generates from suite and test name, so renaming either
        // means changing this text. It also needs the function name in the message context, which
        // Qt leaves out of release builds unless QT_MESSAGELOGCONTEXT is defined.
        EXPECT_TRUE(lines[1].contains(level + "ApplicationLoggerCrashTest_CriticalOfTheCrashCategoryBecomesAReportAndAnEntry_Test::TestBody:"));
        EXPECT_TRUE(lines[1].endsWith(" - Exception: segmentation fault"));
        EXPECT_EQ(lines[2], "    frame 0");
    } else {
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].contains(level));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationLoggerCrashTest,
                         testing::Values(CrashCase{"CriticalOfCrashCategory", QtCriticalMsg, true, true},
                                         CrashCase{"WarningOfCrashCategory", QtWarningMsg, true, false},
                                         CrashCase{"CriticalOfOtherCategory", QtCriticalMsg, false, false}),
                         rowName<CrashCase>);

TEST_F(ApplicationLoggerTest, CrashReportIsWrittenEvenWhenTheEntryIsFilteredOut)
{
    // Level Fatal drops critical entries, and with them the debug note about the new report, so
    // the history stays empty while the report is still written.
    configureQuietly(LogLevel::Fatal);
    qCCritical(crashCategory).noquote() << "boom";
    EXPECT_EQ(m_logger->crashReports().size(), 1);
    EXPECT_TRUE(m_logger->logHistory(-1).isEmpty());
}

TEST_F(ApplicationLoggerTest, CrashReportsAreListedOldestFirstAndRemoved)
{
    const QDir dir = m_logger->crashReportsDirectory();
    const QDateTime base(QDate(2026, 5, 1), QTime(12, 0));
    // The offsets are seconds added to the base time and contradict the dates in the names:
    // sorting by modification time gives 03, 02, 01, which no sort by name, up or down, would
    // give.
    const QList<std::pair<QString, int>> reports = {{"crash-01-05-2026-10-00-00.log", 30},
                                                    {"crash-03-05-2026-10-00-00.log", 10},
                                                    {"crash-02-05-2026-10-00-00.log", 20}};
    for (const auto &[name, offset] : reports) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // setFileTime() works only on an open file, hence the open() even though nothing is
        // written.
        ASSERT_TRUE(file.setFileTime(base.addSecs(offset), QFileDevice::FileModificationTime));
    }
    // Its name lacks the form of a crash report. It is listed with the others but must survive the
    // removal.
    QFile foreign(dir.filePath("readme.log"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    ASSERT_TRUE(foreign.setFileTime(base.addSecs(40), QFileDevice::FileModificationTime));
    foreign.close();
    QStringList names;
    for (const QFileInfo &info : m_logger->crashReports())
        names.append(info.fileName());
    EXPECT_EQ(names, (QStringList{"crash-03-05-2026-10-00-00.log", "crash-02-05-2026-10-00-00.log",
                                  "crash-01-05-2026-10-00-00.log", "readme.log"}));
    m_logger->removeAllCrashReports();
    names.clear();
    for (const QFileInfo &info : m_logger->crashReports())
        names.append(info.fileName());
    EXPECT_EQ(names, QStringList{"readme.log"});
}

// Equal times keep the order the directory's time sort gives them: by name, descending, case counting.
TEST_F(ApplicationLoggerTest, CrashReportsOfEqualTimesAreListedByNameDescending)
{
    const QDir dir = m_logger->crashReportsDirectory();
    const QDateTime base(QDate(2026, 5, 1), QTime(12, 0));
    // Offsets are milliseconds here, so "early" and "late" differ from the rest by 1 ms and show
    // that times are not rounded to seconds. "C.log" and "c.log" are two files only on a file
    // system that tells case apart.
    const QList<std::pair<QString, int>> reports = {
        {"b.log", 0}, {"a.log", 0}, {"C.log", 0}, {"c.log", 0}, {"late.log", 1}, {"early.log", -1}};
    for (const auto &[name, offsetMillis] : reports) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setFileTime(base.addMSecs(offsetMillis), QFileDevice::FileModificationTime));
    }
    QStringList names;
    for (const QFileInfo &info : m_logger->crashReports())
        names.append(info.fileName());
    // Among the four equal times the order is c, b, a, C: capitals have lower code values than
    // small letters, so in descending order "C.log" comes last.
    EXPECT_EQ(names, (QStringList{"early.log", "c.log", "b.log", "a.log", "C.log", "late.log"}));
    for (const auto &report : reports)
        QFile::remove(dir.filePath(report.first));
}

TEST_F(ApplicationLoggerTest, FourThreadsLoggingAtOnceNeverInterleaveEntries)
{
    // Console and file are both on, so all three outputs receive every entry at the same time.
    configureQuietly(LogLevel::Debug, true, true);
    constexpr int threadCount = 4;
    // Together below the file size limit, so that every entry lands in one file.
    constexpr int entriesPerThread = 1000;
    // The 4000 entries share a limit of 1048576 bytes, about 262 bytes each. Keep that in mind
    // before lengthening the padding or raising the counts, or the log rolls over into a second
    // file.
    const QString padding(20, QLatin1Char('p'));
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The number t is copied because the loop goes on changing it; the padding is shared by
        // reference and must outlive the threads, which the waits below ensure.
        threads.emplace_back(QThread::create([t, &padding] {
            for (int i = 0; i < entriesPerThread; ++i)
                qInfo().noquote() << "thread" << t << "entry" << i << padding;
        }));
    }
    // Started only after all are created, so that the threads overlap as much as possible.
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads)
        ASSERT_TRUE(thread->wait(60000));

    // The pattern covers the line from end to end, including exactly 20 padding characters, so a
    // torn or merged entry does not match.
    const QRegularExpression entry("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d INFO [^ ]+:\\d+ - thread (\\d) entry (\\d+) p{20}$");
    const auto check = [&](const QByteArray &bytes, const char *output) {
        // The next entry number expected of each thread. Entries of different threads may come in
        // any order, but those of one thread must count 0, 1, 2 and so on without a gap.
        int next[threadCount] = {};
        int lines = 0;
        for (const QByteArray &line : entryLines(bytes)) {
            const QRegularExpressionMatch match = entry.match(QString::fromUtf8(line));
            // A failed ASSERT leaves only this lambda, so the remaining outputs are still checked.
            // It also requires the lambda to return void.
            ASSERT_TRUE(match.hasMatch()) << output << ": " << line.constData();
            const int t = match.captured(1).toInt();
            ASSERT_EQ(match.captured(2).toInt(), next[t]) << output;
            ++next[t];
            ++lines;
        }
        EXPECT_EQ(lines, threadCount * entriesPerThread) << output;
    };
    ASSERT_EQ(m_logger->logFiles().size(), 1);
    check(readFile(m_logger->logFiles().first().absoluteFilePath()), "log file");
    check(readFile(m_files.filePath("stdout")), "standard output");
    check(m_logger->logHistory(-1).toUtf8(), "history");
}

// The shared instance and the handler it installs last as long as the process, so they are created
// in a child and leave the other tests alone. GoogleTest runs suites named like "*DeathTest"
// before the others.
TEST(ApplicationLoggerInstanceDeathTest, FirstCallCreatesAndInstallsTheOneLogger)
{
    // In this style the child starts the test program afresh and runs only this test, instead of
    // continuing from a fork of the current state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // HOME is set before the first instance() call, so the logger puts its directories under the
    // temporary home, which the check on the crash report directory confirms. The message logged
    // before that call must not be in the history. The child prints its verdict, or the history on
    // failure, to standard error, where the parent looks for "logger ok", and leaves through _Exit
    // so that no static destructors run.
    EXPECT_EXIT(
        {
            QTemporaryDir home;
            qputenv("HOME", home.path().toUtf8());
            qInstallMessageHandler(nullptr);
            qInfo("before the logger");
            ApplicationLogger *logger = ApplicationLogger::instance();
            logger->setConfig(ApplicationLoggerConfig(false, false, LogLevel(LogLevel::Debug), 1048576, 10, false,
                                                      QString(), QString()));
            qInfo("after the logger");
            const QString history = logger->logHistory(-1);
            const bool ok = logger == ApplicationLogger::instance() && !history.contains("before the logger")
                            && history.contains(" - after the logger\r\n")
                            && logger->crashReportsDirectory().absolutePath().startsWith(home.path());
            std::fprintf(stderr, "%s", ok ? "logger ok" : qPrintable(history));
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "logger ok");
}

} // namespace
