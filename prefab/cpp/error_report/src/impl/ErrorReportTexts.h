#pragma once

#include "input_validators/LocalizedText.h"

namespace error_report_impl {

// The dialog's texts in its five languages; the other codes fall back to English.
class ErrorReportTexts
{
public:
    ErrorReportTexts() = delete;

    static const LocalizedText &fatalError();
    static const LocalizedText &headerHeading();
    static const LocalizedText &headerNote();
    static const LocalizedText &saveAs();
    static const LocalizedText &copyToClipboard();
    static const LocalizedText &saveErrorReport();
    static const LocalizedText &textFiles();
};

} // namespace error_report_impl
