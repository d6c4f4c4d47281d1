/*
 * Carries a crash report from the faulting process to a window in another one. showCrashReport
 * runs in the first process and passes on the path of the file it wrote; showReportFromFile runs
 * in the second and blocks until the window closes. Without an earlier prepareHandOver the report
 * is still filed, but no viewer starts.
 */
#include "CrashReportDialog.h"

#include "impl/CrashReportDialogImpl.h"
#include "impl/CrashReportHandOver.h"
#include "impl/SystemReport.h"

#include "CoreCrashReporter.h"

#include <QDebug>
#include <QFile>
#include <QPointer>

CrashReportDialog::CrashReportDialog(QWidget *parent)
    : QDialog(parent)
{
}

void CrashReportDialog::prepareHandOver()
{
    error_report_impl::CrashReportHandOver::prepare();
}

void CrashReportDialog::showCrashReport(const QString &crashText)
{
    const QString report = crashText + QStringLiteral("\n\n") + error_report_impl::buildSystemReport();
    // Filed first: whatever happens to the hand-over, the report is kept.
    CoreCrashReporter::onCrashReport(report);
    if (error_report_impl::CrashReportHandOver::writeFile(report.toUtf8()))
        error_report_impl::CrashReportHandOver::handOver(error_report_impl::CrashReportHandOver::filePath());
}

int CrashReportDialog::showReportFromFile(const QString &filePath)
{
    // The path is checked before anything else because the file it names is deleted after reading.
    if (!error_report_impl::CrashReportHandOver::isHandOverFile(filePath)) {
        qCritical() << "Not a crash report hand-over file:" << filePath;
        return 1;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Can't open crash report file:" << filePath;
        return 1;
    }
    const QString report = QString::fromUtf8(file.readAll());
    file.remove();

    // The dialog deletes itself on close; QPointer turns null once that has happened, which makes
    // the delete below harmless.
    QPointer<QDialog> dialog = new error_report_impl::CrashReportDialogImpl(report, nullptr);
    dialog->exec();
    // Deleting on close is deferred, and the process ends right after.
    delete dialog.data();
    return 0;
}
