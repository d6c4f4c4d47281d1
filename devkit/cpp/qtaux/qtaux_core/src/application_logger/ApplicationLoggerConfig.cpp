/*
 * Builds, compares and prints the logger's settings. The full constructor is where the limits on
 * file size and file count are applied; as the class has no setters, comparison and printing see
 * the limited values rather than the requested ones.
 */
#include "application_logger/ApplicationLoggerConfig.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

#include <algorithm>

namespace {

constexpr qint64 minFileSize = 1048576;
constexpr qint64 maxFileSizeLimit = 1073741824;
constexpr int maxFileCountLimit = 1024;

} // namespace

// The inner min caps a value and the outer max then lifts it: a size of 0 or -1 becomes 1048576,
// 2000000000 becomes 1073741824, and a count of 0 becomes 1.
ApplicationLoggerConfig::ApplicationLoggerConfig(bool consoleEnabled, bool fileLoggingEnabled, LogLevel level,
                                                 qint64 maxFileSize, int maxFileCount, bool functionFilterEnabled,
                                                 const QString &functionFilter, const QString &logsDirectory)
    : m_isNull(false)
    , m_consoleEnabled(consoleEnabled)
    , m_fileLoggingEnabled(fileLoggingEnabled)
    , m_level(level)
    , m_maxFileSize(std::max(std::min(maxFileSize, maxFileSizeLimit), minFileSize))
    , m_maxFileCount(std::max(std::min(maxFileCount, maxFileCountLimit), 1))
    , m_functionFilterEnabled(functionFilterEnabled)
    , m_functionFilter(functionFilter)
    , m_logsDirectory(logsDirectory)
{
}

ApplicationLoggerConfig ApplicationLoggerConfig::startUpDefaults()
{
    return ApplicationLoggerConfig(true, true, LogLevel(LogLevel::Debug), 1048576, 10, false, QString(), QString());
}

// Sizes of 0 and 500 were both raised to 1048576, so configs that differ in nothing else are
// equal. A setting added to the class has to be compared here too; otherwise the logger's
// setConfig() would take a change of it alone for no change and return early.
bool ApplicationLoggerConfig::operator==(const ApplicationLoggerConfig &other) const
{
    return m_consoleEnabled == other.m_consoleEnabled && m_fileLoggingEnabled == other.m_fileLoggingEnabled
           && m_level == other.m_level && m_maxFileSize == other.m_maxFileSize
           && m_maxFileCount == other.m_maxFileCount && m_functionFilterEnabled == other.m_functionFilterEnabled
           && m_functionFilter == other.m_functionFilter && m_logsDirectory == other.m_logsDirectory;
}

QString ApplicationLoggerConfig::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addBool(QStringLiteral("m_consoleEnabled"), m_consoleEnabled);
    builder.addBool(QStringLiteral("m_fileLoggingEnabled"), m_fileLoggingEnabled);
    builder.add(QStringLiteral("m_level.name()"), m_level.name());
    builder.addInt64(QStringLiteral("m_maxFileSize"), m_maxFileSize);
    builder.addInt(QStringLiteral("m_maxFileCount"), m_maxFileCount);
    builder.addBool(QStringLiteral("m_functionFilterEnabled"), m_functionFilterEnabled);
    builder.add(QStringLiteral("m_functionFilter"), m_functionFilter);
    builder.add(QStringLiteral("m_logsDirectory"), m_logsDirectory);
    return builder.toString();
}
