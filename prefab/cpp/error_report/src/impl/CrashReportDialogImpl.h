#pragma once

#include "CrashReportDialog.h"

namespace error_report_impl {

class ErrorReportEditWidget;

// The "Fatal Error" window: the report without the edit widget's header, deleted when closed.
class CrashReportDialogImpl : public CrashReportDialog
{
public:
    CrashReportDialogImpl(const QString &report, QWidget *parent = nullptr);

    ErrorReportEditWidget *editWidget() const { return m_editWidget; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    ErrorReportEditWidget *m_editWidget;
};

} // namespace error_report_impl
