#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "TorvexServerApp.h"

#include <sys/stat.h>

int main(int argc, char *argv[])
{
    // Before any file exists: the storage directory, the database, its lock and the key stay the user's own.
    ::umask(077);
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
