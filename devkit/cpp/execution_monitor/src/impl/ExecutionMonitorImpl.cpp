/*
 * Turns a fault on the calling thread into one text and delivers it before the process ends. The
 * call stack is walked first, then joined with the description of the fault and the thread's name;
 * the result goes to the registered handler or, without one, to Qt's critical log. An exception on
 * the way is swallowed, so control still reaches endProcess.
 */
#include "impl/ExecutionMonitorImpl.h"

#include "ExecutionMonitor.h"
#include "impl/CrashSignalHandler.h"
#include "impl/StackWalkerImplLinux.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <ucontext.h>

namespace execution_monitor_impl {

ExecutionMonitorImpl::~ExecutionMonitorImpl() = default;

void ExecutionMonitorImpl::onUnhandledException(const QString &exceptionText, void *context)
{
    try {
        QString callStack;
        {
            // With a signal context the walk starts at the faulting instruction, so there are no
            // handler frames to skip.
            StackWalkerImplLinux walker(static_cast<const ucontext_t *>(context));
            callStack = walker.callStackText(0, kMaxCallStackFrames);
        }
        const QString report = crashReportText(exceptionText, currentThreadName(), callStack);
        const ExecutionMonitor::CrashReportHandler &handler = ExecutionMonitor::crashReportHandler();
        if (handler) {
            handler(report);
        } else {
            // Streaming a QString quotes and escapes it, so the report's line feeds appear as \n
            // and it stays on one line.
            qCritical() << report;
        }
    } catch (...) {
        // Whatever was reported so far stays; the process ends all the same.
    }
    CrashSignalHandler::endProcess();
}

QString ExecutionMonitorImpl::crashReportText(const QString &exceptionText, const QString &threadName,
                                              const QString &callStackText)
{
    return QStringLiteral("Unable to continue because of a hardware or system error:\n\n") + QLatin1Char('"') + exceptionText
         + QStringLiteral("\"\n\n") + QStringLiteral("Thread: ") + threadName + QStringLiteral("\n\n")
         + QStringLiteral("Call stack:\n") + callStackText + QStringLiteral("\n\n")
         + QStringLiteral("Sorry, but this error is unrecoverable, application will be closed.");
}

QString ExecutionMonitorImpl::currentThreadName()
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        return QStringLiteral("Main Thread");
    }
    // Empty when the thread was given no object name.
    return QThread::currentThread()->objectName();
}

} // namespace execution_monitor_impl
