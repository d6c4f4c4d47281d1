/*
 * Adapts the static functions of CrashReportDialog to the CrashReportUi interface through one
 * shared object without state.
 */
#include "application/CrashReportUi.h"

#include "CrashReportDialog.h"

namespace {

class CrashReportDialogUi : public CrashReportUi
{
public:
    ExecutionMonitor::CrashReportHandler crashReportHandler() override
    {
        // The preparation is done before the caller has a handler to install.
        CrashReportDialog::prepareHandOver();
        return &CrashReportDialog::showCrashReport;
    }

    int showReportFromFile(const QString &filePath) override
    {
        return CrashReportDialog::showReportFromFile(filePath);
    }
};

} // namespace

CrashReportUi *CrashReportUi::dialog()
{
    static CrashReportDialogUi ui;
    return &ui;
}
