// Installs the crash-report dialog as a program does and then faults on purpose: "current" on the main thread,
// "worker" on a worker thread while the main thread runs its event loop. Started with "--show-crash-report
// <file>" by the hand-over, it shows the report.
#include "CrashReportDialog.h"

#include "ExecutionMonitor.h"
#include "application_logger/ApplicationLogger.h"

#include <QApplication>

#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Torvex Test"));
    QCoreApplication::setApplicationName(QStringLiteral("Crashing Program"));
    if (argc == 3 && std::strcmp(argv[1], "--show-crash-report") == 0) {
        QApplication application(argc, argv);
        return CrashReportDialog::showReportFromFile(QString::fromLocal8Bit(argv[2]));
    }
    CrashReportDialog::prepareHandOver();
    ExecutionMonitor::setCrashReportHandler(&CrashReportDialog::showCrashReport);
    QApplication application(argc, argv);
    ApplicationLogger::instance();
    const bool onWorker = argc == 2 && std::strcmp(argv[1], "worker") == 0;
    return ExecutionMonitor::execute([onWorker] {
        if (!onWorker)
            ExecutionMonitor::simulateCrashInCurrentThread();
        ExecutionMonitor::simulateCrashInWorkerThread();
        QApplication::exec();
    });
}
