#pragma once

#include <QImage>

namespace error_report_impl {
class CrashReportDialogImpl;
}

// The dialog's look in a picture of it: the window, text area and button colours, the two icons, no header.
// Places are taken from the reference dialog, which has the pictured one's size.
void expectCrashDialogPixels(const QImage &image, const error_report_impl::CrashReportDialogImpl &reference);
