#include "ExitLeakCheck.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TORVEX_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVEX_LEAK_CHECK 1
#endif
#endif

#ifdef TORVEX_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace ExitLeakCheck {

namespace {

const QString tasksPath = QStringLiteral("/proc/self/task");

// As the kernel shows them: cut to 15 bytes. Pooled threads may be a static pool's, idle until it goes.
const QStringList threadsEndingAfterMain = {QStringLiteral("QDBusConnection"), QStringLiteral("QLibProxyWrappe"),
                                            QStringLiteral("Thread (pooled)")};

// The names of the threads still running but the calling one, and how many of them may be ending now.
QStringList othersStillRunning(qsizetype *mayBeEnding)
{
    const QString self = QString::number(::gettid());
    QStringList result;
    *mayBeEnding = 0;
    for (const QString &task : QDir(tasksPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasksPath + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (task == self || !comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll()).trimmed();
        result.append(name);
        if (!threadsEndingAfterMain.contains(name))
            ++*mayBeEnding;
    }
    return result;
}

} // namespace

void run()
{
    const QDeadlineTimer deadline(1000);
    qsizetype mayBeEnding = 0;
    for (QStringList others = othersStillRunning(&mayBeEnding); mayBeEnding > 0;
         others = othersStillRunning(&mayBeEnding)) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "Threads still running at exit: %s\n", qPrintable(others.join(QStringLiteral(", "))));
            break;
        }
        QThread::msleep(1);
    }
#ifdef TORVEX_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}

} // namespace ExitLeakCheck
