/*
 * Tests the way of a crash report from the faulting thread to the viewer, without starting a
 * viewer. The fixture points the runtime directory at a temporary one and swaps the hand-over
 * function for a recorder, which notes the thread, the path and the file's content. Other tests
 * cover the writing of the file and the reader's refusal of paths that are not hand-over files.
 * The recorder's state is global and is reset before each test.
 */
#include "CrashReportDialog.h"
#include "impl/CrashReportHandOver.h"

#include "application_logger/ApplicationLogger.h"

#include "LogCapture.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace {

using error_report_impl::CrashReportHandOver;

struct RecordedHandOver
{
    int calls = 0;
    QString filePath;
    QByteArray fileBytes;
    std::thread::id thread;
};

// Global because the hand-over is a plain function pointer that gets only a path and can't carry a
// reference to the fixture.
RecordedHandOver g_recorded;

void recordHandOver(const char *filePath)
{
    ++g_recorded.calls;
    g_recorded.filePath = QFile::decodeName(filePath);
    // Noted here to prove that the call came straight from the faulting thread and was not passed
    // on to another one.
    g_recorded.thread = std::this_thread::get_id();
    // Read during the call, so the test sees what a viewer started at this moment would find.
    QFile file(g_recorded.filePath);
    if (file.open(QIODevice::ReadOnly))
        g_recorded.fileBytes = file.readAll();
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A runtime directory of the test's own, the recorder in place of the real hand-over, and the hand-over prepared.
class CrashReportHandOverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Set before the hand-over is prepared below, so that the preparation already meets the
        // test's directory.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        ApplicationLogger::instance();
        g_recorded = {};
        CrashReportHandOver::handOver = &recordHandOver;
        CrashReportDialog::prepareHandOver();
    }

    void TearDown() override
    {
        // The pointer is shared by the whole process, so the real function is put back for
        // whatever runs next.
        CrashReportHandOver::handOver = &CrashReportHandOver::startViewerProcess;
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
    }

    QString handOverPath() const
    {
        // The process id is part of the name, so two programs crashing at the same time do not
        // share a file.
        return m_runtime.filePath(QStringLiteral("crash-report-%1.txt").arg(getpid()));
    }

    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
};

TEST_F(CrashReportHandOverTest, AWorkerFilesAndHandsOverWhileTheGuiThreadIsBlocked)
{
    // The logger's directory may hold reports from earlier runs, so the test compares counts and
    // does not expect an empty start.
    const QFileInfoList before = ApplicationLogger::instance()->crashReports();
    std::thread::id worker;
    // The test's thread is the GUI thread and waits in join, running no events.
    std::thread thread([&worker] {
        // Written on the worker and read after join(), which orders the two accesses.
        worker = std::this_thread::get_id();
        CrashReportDialog::showCrashReport(QStringLiteral("Unable to continue: the worker faulted"));
    });
    // If showing the report needed the GUI thread to process events, this join would wait forever.
    thread.join();

    const QFileInfoList after = ApplicationLogger::instance()->crashReports();
    ASSERT_EQ(after.size(), before.size() + 1);
    const QString filed = readAll(after.constLast().filePath());
    EXPECT_TRUE(filed.contains("-------------------- Application Info\n")) << filed.toStdString();

    ASSERT_EQ(g_recorded.calls, 1);
    EXPECT_EQ(g_recorded.thread, worker);
    EXPECT_EQ(g_recorded.filePath, handOverPath());
    const QString handedOver = QString::fromUtf8(g_recorded.fileBytes);
    EXPECT_TRUE(handedOver.startsWith("Unable to continue: the worker faulted\n\n"
                                      "-------------------- Application Info\n"))
        << handedOver.toStdString();
    // endsWith, because the filed report may have lines of its own in front of the text that is
    // handed over.
    EXPECT_TRUE(filed.endsWith(handedOver)) << "the same report is filed and handed over";
    // The recorder leaves the file where it is, and the filed report lies in the logger's own
    // directory, so the test removes both.
    QFile::remove(handOverPath());
    QFile::remove(after.constLast().filePath());
}

TEST_F(CrashReportHandOverTest, TheFileIsReplacedAndALinkNotFollowed)
{
    const QString target = m_runtime.filePath("elsewhere.txt");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    // A link waits at the very path the report will take. Opening that path simply for writing
    // would overwrite the link's target.
    ASSERT_TRUE(QFile::link(target, handOverPath()));
    ASSERT_TRUE(CrashReportHandOver::writeFile("the report"));
    EXPECT_EQ(readAll(target), "keep me");
    EXPECT_FALSE(QFileInfo(handOverPath()).isSymLink());
    EXPECT_EQ(readAll(handOverPath()), "the report");
    struct stat status{};
    ASSERT_EQ(stat(QFile::encodeName(handOverPath()).constData(), &status), 0);
    // The mask drops the file type bits and keeps the permission and special bits; 0600 means that
    // only the owner can read and write.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

struct HandOverFileCase
{
    std::string name;
    // A function instead of a fixed path, because the runtime directory exists only once the
    // fixture has been made, after these values are listed.
    std::function<QString(const QString &runtime)> path;
    bool accepted;
};

class HandOverFileNameTest : public CrashReportHandOverTest, public testing::WithParamInterface<HandOverFileCase>
{
};

TEST_P(HandOverFileNameTest, OnlyHandOverFilesOfTheRuntimeDirectoryAreShown)
{
    const QString path = GetParam().path(m_runtime.path());
    EXPECT_EQ(CrashReportHandOver::isHandOverFile(path), GetParam().accepted) << path.toStdString();
}

// None of these files is created, so the decision rests on the path alone. ThroughDotDot leaves
// the directory and comes back: for "/tmp/x" it is "/tmp/x/../x/crash-report-1.txt", which names
// the same directory and is accepted. Subdirectory has a valid name but lies one level too deep.
INSTANTIATE_TEST_SUITE_P(
    Paths, HandOverFileNameTest,
    testing::Values(
        HandOverFileCase{"OwnFile", [](const QString &r) { return r + "/crash-report-4242.txt"; }, true},
        HandOverFileCase{"ThroughDotDot",
                         [](const QString &r) { return r + "/../" + QFileInfo(r).fileName() + "/crash-report-1.txt"; },
                         true},
        HandOverFileCase{"OtherName", [](const QString &r) { return r + "/notes.txt"; }, false},
        HandOverFileCase{"NoNumber", [](const QString &r) { return r + "/crash-report-.txt"; }, false},
        HandOverFileCase{"OtherDirectory", [](const QString &) { return QDir::homePath() + "/crash-report-1.txt"; },
                         false},
        HandOverFileCase{"Subdirectory", [](const QString &r) { return r + "/sub/crash-report-1.txt"; }, false}),
    [](const testing::TestParamInfo<HandOverFileCase> &info) { return info.param.name; });

TEST_F(CrashReportHandOverTest, AForeignFileIsNeitherShownNorRemoved)
{
    QTemporaryDir other;
    // The name has the right form, so only the directory can be the reason for the refusal.
    const QString path = other.filePath("crash-report-1.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's file");
    }
    LogCapture capture;
    EXPECT_EQ(CrashReportDialog::showReportFromFile(path), 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(capture.contains(QtCriticalMsg, "Not a crash report hand-over file: \"" + path + "\""))
        << capture.texts().join('\n').toStdString();
}

TEST_F(CrashReportHandOverTest, AMissingFileEndsWithStatusOne)
{
    LogCapture capture;
    // The path passes the name check, but no report was written, so this reaches the failure to
    // open the file.
    EXPECT_EQ(CrashReportDialog::showReportFromFile(handOverPath()), 1);
    EXPECT_TRUE(capture.containsSubstring(QtCriticalMsg, "Can't open crash report file:"));
}

} // namespace
