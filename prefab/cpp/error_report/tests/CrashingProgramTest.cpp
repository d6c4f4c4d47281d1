/*
 * Crashes a real program and follows its report to the end: the filed copy, the viewer's window
 * and the viewer's exit. The window belongs to another process, so xdotool finds it and sends it
 * keys, and a screen grab is compared with a dialog of the same size built in the test. The steps
 * depend on each other: the viewer's process id comes from its window, and its exit status can be
 * collected only because the test adopts orphaned processes. A separate test checks the colours of
 * a dialog made in this process.
 */
#include "DialogPixels.h"
#include "WaitUntil.h"

#include "impl/CrashReportDialogImpl.h"
#include "impl/ErrorReportEditWidget.h"

#include "Screenshot.h"

#include "QtPrinters.h"
#include "RowName.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>

namespace {

// An upper limit for each wait; the waits end as soon as their condition holds.
constexpr int kTimeoutMillis = 60000;
// The second half is the application name the crashing program sets, so the two must change
// together.
const QString windowTitle = QStringLiteral("Fatal Error - Crashing Program");

QString runXdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished();
    // Trimming removes the final line break, so no match gives an empty string and a single match
    // gives the bare window id.
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

TEST(CrashReportScreenshotTest, TheDialogInTheKitsColours)
{
    QPointer<error_report_impl::CrashReportDialogImpl> dialog =
        new error_report_impl::CrashReportDialogImpl(QStringLiteral("Unable to continue\n\n\tframe 1\n"));
    const QImage image = Screenshot::save(dialog, QStringLiteral("crash-dialog"));
    expectCrashDialogPixels(image, *dialog);
    delete dialog.data();
}

struct CrashCase
{
    std::string name;
    // The argument the program is started with, and also the ending of the screenshot's name.
    QString mode;
    QString threadLine;
};

// The crashing program with runtime and data directories of its own; the test adopts the processes the crashed
// one leaves, so that it can wait for the viewer it started.
class CrashingProgramTest : public testing::TestWithParam<CrashCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("runtime"));
        QFile::setPermissions(runtimePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Without this the viewer, orphaned by the crash, would be adopted by another process, and
        // waitpid() on it would fail.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("XDG_RUNTIME_DIR", runtimePath());
        m_environment.insert("XDG_DATA_HOME", m_dir.filePath("data"));
        // The crashed program's leaks are not the subject, and the viewer's exit status is.
        m_environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    }

    void TearDown() override
    {
        // With WNOHANG a result of 0 means the viewer is still running, as after a failed
        // assertion. It is killed and then waited for, so that no zombie stays behind.
        if (m_viewerPid > 0 && waitpid(m_viewerPid, nullptr, WNOHANG) == 0) {
            kill(m_viewerPid, SIGKILL);
            waitpid(m_viewerPid, nullptr, 0);
        }
    }

    QString runtimePath() const { return m_dir.filePath("runtime"); }

    QFileInfoList crashFiles() const
    {
        // The folders under the data directory are the organization and application names set by
        // the crashing program.
        return QDir(m_dir.filePath("data/Torvex Test/Crashing Program/crash_reports"))
            .entryInfoList({"crash-*.log"}, QDir::Files);
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    pid_t m_viewerPid = 0;
};

TEST_P(CrashingProgramTest, ACrashFilesTheReportAndShowsItInAProcessOfItsOwn)
{
    QProcess program;
    program.setProcessEnvironment(m_environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(CRASHING_PROGRAM), {GetParam().mode});
    ASSERT_TRUE(program.waitForStarted());
    const qint64 pid = program.processId();
    ASSERT_TRUE(program.waitForFinished(kTimeoutMillis));
    // The program must still die of its fault after the report was handed over, not end normally.
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(program.exitCode(), SIGSEGV);

    const QFileInfoList files = crashFiles();
    ASSERT_EQ(files.size(), 1);
    QFile crashFile(files.constFirst().filePath());
    ASSERT_TRUE(crashFile.open(QIODevice::ReadOnly));
    const QString filed = QString::fromUtf8(crashFile.readAll());
    EXPECT_TRUE(filed.contains("\nThread: " + GetParam().threadLine + "\n")) << filed.toStdString();
    EXPECT_TRUE(filed.contains("-------------------- Application Info\n\nApplication Name: Crashing Program\n"));
    // The title's own line break and the two that close the section, with no entry between them.
    EXPECT_TRUE(filed.contains("-------------------- Active Profiles\n\n\n")) << "no registry, no profiles";

    QString windowId;
    ASSERT_TRUE(waitUntil(
        [&windowId] {
            // xdotool reads the name as a regular expression; the anchors keep windows out whose
            // title merely contains this one.
            windowId = runXdotool({"search", "--onlyvisible", "--name", "^" + windowTitle + "$"});
            return !windowId.isEmpty();
        },
        kTimeoutMillis));
    // xdotool prints one id per line, so a line break inside means a second window.
    ASSERT_FALSE(windowId.contains('\n')) << "one window: " << windowId.toStdString();
    m_viewerPid = runXdotool({"getwindowpid", windowId}).toInt();
    ASSERT_GT(m_viewerPid, 0);
    EXPECT_NE(m_viewerPid, pid);
    // Once the window is visible, the viewer has already read and removed the hand-over file.
    EXPECT_FALSE(QFile::exists(runtimePath() + QStringLiteral("/crash-report-%1.txt").arg(pid)));
    EXPECT_TRUE(QDir(runtimePath()).entryList({"crash-report-*"}, QDir::Files).isEmpty());

    // The picture of the other process's window, checked at the places of a dialog of the same size here.
    QPointer<error_report_impl::CrashReportDialogImpl> reference =
        new error_report_impl::CrashReportDialogImpl(QString());
    // Laid out but never on the screen, where it could cover the window grabbed.
    reference->setAttribute(Qt::WA_DontShowOnScreen);
    // The reference has an empty report: it lends its size and the places of its widgets, not its
    // text.
    reference->resize(reference->sizeHint());
    reference->show();
    QImage image;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Grabbed anew on each try, as the first pictures may be taken before the window has
            // been painted. A black picture has equal pixels at the corner and the centre, so it
            // fails the comparison below.
            image = QGuiApplication::primaryScreen()->grabWindow(windowId.toULongLong()).toImage();
            // Mapped windows read black until their first frame is drawn.
            return image.size() == reference->size()
                   && image.pixel(2, 2) != image.pixel(image.width() / 2, image.height() / 2);
        },
        kTimeoutMillis))
        << image.width() << "x" << image.height();
    image = image.convertToFormat(QImage::Format_ARGB32);
    Screenshot::saveImage(image, QStringLiteral("crash-dialog-after-crash-") + GetParam().mode);
    expectCrashDialogPixels(image, *reference);
    const QTextEdit *edit = reference->editWidget()->textEdit();
    // The left half of the field, one text line high with 8 pixels to spare for the margin, in the
    // dialog's coordinates and so in the picture's too.
    const QRect firstLine(edit->mapTo(reference, QPoint(0, 0)),
                          QSize(edit->width() / 2, edit->fontMetrics().height() + 8));
    // Starts at the lightest value and keeps the minimum. A blank field would stay light, while
    // dark letters pull it below 100.
    int darkest = 255;
    for (int y = firstLine.top(); y <= firstLine.bottom(); ++y)
        for (int x = firstLine.left(); x <= firstLine.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    EXPECT_LT(darkest, 100) << "the report's first line is shown";
    delete reference.data();

    // The key goes to the focused window, so the focus must have arrived before Escape is sent;
    // --sync waits for that.
    runXdotool({"windowfocus", "--sync", windowId});
    runXdotool({"key", "Escape"});
    int status = 0;
    // waitpid() returns 0 while the viewer runs and its process id once it has ended, and then
    // fills in the status.
    ASSERT_TRUE(waitUntil([&] { return waitpid(m_viewerPid, &status, WNOHANG) == m_viewerPid; }, kTimeoutMillis));
    // The process has been collected and its id may be given out again, so TearDown must not
    // signal it.
    m_viewerPid = 0;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Each case pairs the program's argument with the thread name its report must carry, since the
// fault is reported under the thread it happened on.
INSTANTIATE_TEST_SUITE_P(Threads, CrashingProgramTest,
                         testing::Values(CrashCase{"MainThread", "current", "Main Thread"},
                                         CrashCase{"WorkerThread", "worker",
                                                   "ExecutionMonitorCrashSimulatorWorkerThread"}),
                         rowName<CrashCase>);

} // namespace
