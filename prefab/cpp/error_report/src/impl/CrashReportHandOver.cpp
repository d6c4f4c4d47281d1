/*
 * Writes a crash report to a file named after the process and starts a second copy of the program
 * to show it. prepare does the allocating work ahead of time and leaves its results in one static
 * struct, which writeFile and startViewerProcess later read. isHandOverFile serves the started
 * viewer, which checks its argument with it. Before prepare has run, writeFile returns false and
 * startViewerProcess returns without forking.
 */
#include "impl/CrashReportHandOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace error_report_impl {

namespace {

// The kernel resolves this link to the running executable, so the viewer is found even when the
// program was started by a relative name.
constexpr const char *kProgramPath = "/proc/self/exe";
constexpr const char *kShowCrashReportOption = "--show-crash-report";

// Built by prepare, read in the signal handler: no allocation happens there.
struct PreparedHandOver
{
    // argv and envp point into these strings, so the strings must not be changed or moved once the
    // pointer lists are built.
    std::string filePath;
    std::string programName;
    std::vector<std::string> environment;
    std::vector<char *> argv;
    std::vector<char *> envp;
};

PreparedHandOver &prepared()
{
    static PreparedHandOver handOver;
    return handOver;
}

QString runtimeDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace

CrashReportHandOver::Function CrashReportHandOver::handOver = &CrashReportHandOver::startViewerProcess;

void CrashReportHandOver::prepare()
{
    PreparedHandOver &handOver = prepared();
    handOver.filePath = QFile::encodeName(runtimeDirectory() + QStringLiteral("/crash-report-")
                                          + QString::number(getpid()) + QStringLiteral(".txt"))
                            .toStdString();
    handOver.programName = program_invocation_name;
    handOver.environment.clear();
    for (char **entry = environ; entry && *entry; ++entry)
        handOver.environment.emplace_back(*entry);

    handOver.argv = {handOver.programName.data(), const_cast<char *>(kShowCrashReportOption),
                     handOver.filePath.data(), nullptr};
    // Addresses are taken only after the last entry is copied: a growing vector moves its strings,
    // and short strings keep their text inside the object.
    handOver.envp.clear();
    for (std::string &entry : handOver.environment)
        handOver.envp.push_back(entry.data());
    handOver.envp.push_back(nullptr);
}

const char *CrashReportHandOver::filePath()
{
    const PreparedHandOver &handOver = prepared();
    return handOver.filePath.empty() ? nullptr : handOver.filePath.c_str();
}

bool CrashReportHandOver::writeFile(const QByteArray &report)
{
    const char *path = filePath();
    if (!path)
        return false;
    // A file left by an earlier process of the same id is replaced, never written through or followed.
    unlink(path);
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char *data = report.constData();
    qsizetype left = report.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            close(fd);
            unlink(path);
            return false;
        }
        // A write may take only part of the data: if 600 of 1000 bytes are written, the next round
        // starts at byte 600 with 400 left.
        data += written;
        left -= written;
    }
    return close(fd) == 0;
}

// Both name and directory must match: crash-report-123.txt passes the pattern,
// crash-report-12a.txt does not. Canonical paths are compared so that a directory reached through
// a symbolic link still counts as the same.
bool CrashReportHandOver::isHandOverFile(const QString &path)
{
    static const QRegularExpression name(QStringLiteral("^crash-report-[0-9]+\\.txt$"));
    const QFileInfo file(path);
    return name.match(file.fileName()).hasMatch()
           && QDir(file.absolutePath()).canonicalPath() == QDir(runtimeDirectory()).canonicalPath();
}

void CrashReportHandOver::startViewerProcess(const char *filePath)
{
    const PreparedHandOver &handOver = prepared();
    if (handOver.argv.empty() || !filePath)
        return;
    // _Fork runs no fork handlers, which could take locks the fault left held; both calls are
    // async-signal-safe.
    const pid_t pid = _Fork();
    // The parent returns here, and so does a failed fork with -1; only the child goes on.
    if (pid != 0)
        return;
    // The viewer starts with no signal blocked and with none of this process's descriptors but the standard ones.
    sigset_t none;
    // The signal mask survives execve, so a signal blocked while the crash handler runs would stay
    // blocked in the viewer.
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    close_range(3, ~0U, 0);
    execve(kProgramPath, handOver.argv.data(), handOver.envp.data());
    // Reached only when execve fails; _exit ends the child without running the exit handlers it
    // inherited from the parent.
    _exit(127);
}

} // namespace error_report_impl
