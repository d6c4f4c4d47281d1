#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "TorvexServerApp.h"

#include <QtGlobal>

#include <sys/stat.h>

int main(int argc, char *argv[])
{
    // Before any file exists: the storage directory, the database, its lock and the key stay the user's own.
    ::umask(077);
    // Qt's own event dispatcher: GLib's wakes its thread up through a system call on every socket notifier
    // that is switched on or off, which a TLS socket does around each record it sends or takes.
    qputenv("QT_NO_GLIB", "1");
    ExecutionMonitor::setCrashReportHandler(CoreCrashReporter::onCrashReport);
    int result = 0;
    int monitorStatus = 0;
    {
        TorvexServerApp application(argc, argv);
        monitorStatus = ExecutionMonitor::execute([&result] { result = TorvexServerApp::exec(); });
    }
    // An exception that left the event loop is a failure, not a normal quit.
    return monitorStatus != 0 ? monitorStatus : result;
}
