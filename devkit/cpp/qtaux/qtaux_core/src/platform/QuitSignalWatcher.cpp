/*
 * Carries a termination signal from its handler into the event loop through a pipe. The handler
 * writes a byte, the notifier sees the read end become readable, and the slot empties the pipe and
 * quits the application. The pipe is a file-level variable because a signal handler receives no
 * object.
 */
#include "platform/QuitSignalWatcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Read end and write end; one watcher per process.
int signalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    // write() may change errno, and the handler can interrupt code that has yet to look at its own
    // value.
    const int savedErrno = errno;
    const char byte = 1;
    // Non-blocking: when the pipe is full, a quit is already pending.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void setQuitSignalAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : QuitSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(signalPipe[0] == -1);
    if (::pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        qCritical() << "Cannot create the quit signal pipe; errno:" << errno;
        return;
    }
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::onSignalByte);
    // Installed last, when the pipe and its notifier are ready for the handler's byte.
    setQuitSignalAction(onQuitSignal);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    if (!m_notifier)
        return;
    // The handlers go before the pipe is closed, so that a late signal does not write to a closed
    // descriptor.
    setQuitSignalAction(SIG_DFL);
    delete m_notifier;
    for (int &fd : signalPipe) {
        ::close(fd);
        fd = -1;
    }
}

void QuitSignalWatcher::onSignalByte()
{
    char bytes[16];
    // Several signals may have left bytes. Reading until the non-blocking pipe is empty keeps the
    // notifier from firing again for them.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    qDebug().noquote() << "Quitting...";
    QCoreApplication::quit();
}
