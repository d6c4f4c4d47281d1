#include "application/CrashReportUi.h"

#include <QDebug>

namespace {

class CrashReportUiWithoutDialog : public CrashReportUi
{
public:
    ExecutionMonitor::CrashReportHandler crashReportHandler() override { return {}; }

    int showReportFromFile(const QString &filePath) override
    {
        qCritical() << "No crash report dialog to show" << filePath;
        return 1;
    }
};

} // namespace

CrashReportUi *CrashReportUi::withoutDialog()
{
    static CrashReportUiWithoutDialog ui;
    return &ui;
}
