#pragma once

#include "impl/SystemReportFacts.h"

#include <QString>

namespace error_report_impl {

// The part of a crash report after the crash text: sections of "key: value" lines.
QString buildSystemReport(const SystemReportFacts &facts);
QString buildSystemReport();

} // namespace error_report_impl
