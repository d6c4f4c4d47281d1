/*
 * Runs the launcher with a dialog for crash reports and returns its exit code.
 */
#include "application/CrashReportUi.h"
#include "application/LauncherMain.h"

int main(int argc, char *argv[])
{
    return LauncherMain::run(argc, argv, CrashReportUi::dialog());
}
