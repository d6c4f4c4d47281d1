/*
 * Maps Qt's message types to severities and severities to names. The switch is explicit because Qt
 * does not number its types by severity: QtDebugMsg is 0 and QtInfoMsg is 4.
 */
#include "application_logger/LogLevel.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kLogLevelEntries[] = {
    {LogLevel::Fatal, "Fatal"},
    {LogLevel::Critical, "Critical"},
    {LogLevel::Warning, "Warning"},
    {LogLevel::Info, "Info"},
    {LogLevel::Debug, "Debug"},
};

// Its one log entry carries no source location.
constexpr EnumerationTable kLogLevelTable(kLogLevelEntries, {.nameLogStyle = UnknownNameLogStyle::PlainNumber,
                                                             .logSite = EnumerationLogSite::None});

} // namespace

LogLevel LogLevel::fromMessageType(QtMsgType type)
{
    switch (type) {
    case QtFatalMsg:
        return LogLevel(Fatal);
    case QtCriticalMsg:
        return LogLevel(Critical);
    case QtWarningMsg:
        return LogLevel(Warning);
    case QtInfoMsg:
        return LogLevel(Info);
    // Debug shares the final return with values outside the enum, so every input yields a level.
    case QtDebugMsg:
        break;
    }
    return LogLevel(Debug);
}

QString LogLevel::name() const
{
    return kLogLevelTable.name(m_value);
}
