#include "CoreCrashReporter.h"

#include <QLoggingCategory>

namespace {

// The logger recognises crash reports by this category name.
Q_LOGGING_CATEGORY(crashCategory, "crash")

} // namespace

void CoreCrashReporter::onCrashReport(const QString &report)
{
    qCCritical(crashCategory).noquote() << report;
}
