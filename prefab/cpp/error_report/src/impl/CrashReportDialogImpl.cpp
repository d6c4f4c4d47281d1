/*
 * Builds the crash window around one ErrorReportEditWidget, which holds the report text, and
 * reports the same scaled size as both preferred and minimum.
 */
#include "impl/CrashReportDialogImpl.h"

#include "impl/ErrorReportEditWidget.h"
#include "impl/ErrorReportTexts.h"

#include "DpiScaler.h"
#include "MPalette.h"
#include "MPaletteWatcher.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace error_report_impl {

CrashReportDialogImpl::CrashReportDialogImpl(const QString &report, QWidget *parent)
    : CrashReportDialog(parent)
{
    // Closing schedules the deletion, so a caller must not rely on a bare pointer after the window
    // has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns the default decorations off, so the window gets just the hints
    // listed here, without minimize or maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(ErrorReportTexts::fatalError().text() + QStringLiteral(" - ")
                   + QCoreApplication::applicationName());
    new MPaletteWatcher(MPalette::forObject(parent), this);

    m_editWidget = new ErrorReportEditWidget(report, this);
    m_editWidget->setHeaderVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_editWidget);
}

QSize CrashReportDialogImpl::sizeHint() const
{
    return DpiScaler(this).scaleSize(QSize(550, 640));
}

QSize CrashReportDialogImpl::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace error_report_impl
