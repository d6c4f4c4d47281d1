#include "application_logger/impl/ApplicationLoggerImpl.h"

#include <QDebug>

namespace application_logger_impl {

namespace {

std::atomic<ApplicationLoggerImpl *> s_installedLogger = nullptr;

// The settings report carries no source context.
QDebug reportLine()
{
    return QMessageLogger(nullptr, 0, nullptr, "default").info();
}

// An entry holds the lock for its few microseconds of writing. Falling asleep on a taken lock and being
// woken costs more than that (two system calls, two context switches), so a thread tries again for some tens
// of microseconds first.
constexpr int lockAttemptsBeforeSleeping = 1000;

void pauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

ApplicationLoggerImpl::ApplicationLoggerImpl(const QString &dataLocation, FILE *standardOutput, FILE *standardError,
                                             LogFileWriter::Clock logFileClock)
    : m_history(maxHistorySize)
    , m_locations(dataLocation)
    , m_crashReportWriter(m_locations)
    , m_logFile(std::move(logFileClock))
    , m_standardOutput(standardOutput)
    , m_standardError(standardError)
{
    qRegisterMetaType<LogEvent>("LogEvent");
    setConfig(ApplicationLoggerConfig::startUpDefaults());
}

ApplicationLoggerImpl::~ApplicationLoggerImpl()
{
    ApplicationLoggerImpl *self = this;
    if (s_installedLogger.compare_exchange_strong(self, nullptr))
        qInstallMessageHandler(nullptr);
}

QtMessageHandler ApplicationLoggerImpl::install()
{
    s_installedLogger = this;
    return qInstallMessageHandler(&ApplicationLoggerImpl::messageHandler);
}

void ApplicationLoggerImpl::messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (ApplicationLoggerImpl *logger = s_installedLogger.load())
        logger->handleMessage(type, context, text);
}

void ApplicationLoggerImpl::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtCriticalMsg && context.category && qstrcmp(context.category, "crash") == 0) {
        const QString path = m_crashReportWriter.write(text);
        if (!path.isEmpty()) {
            // Qt hands messages logged inside a message handler to its default output, so this entry is
            // passed to the handler directly, formatted as the debug stream would.
            QString report;
            QDebug(&report) << "Wrote new Crash Report by path: " << path;
            report.chop(1);
            handleMessage(QtDebugMsg, QMessageLogContext(nullptr, 0, nullptr, "default"), report);
        }
    }

    if (LogLevel::fromMessageType(type).value() > m_level.load(std::memory_order_relaxed))
        return;
    const LogEvent event = LogEvent::fromMessage(type, context, text);
    // Formatting outside the lock keeps threads from waiting on each other's formatting. The one formatted
    // entry is shared by every output; each adds the line terminator itself.
    const QByteArray entry = event.formattedEntry();

    const std::unique_lock<QRecursiveMutex> locker = lockForEntry();
    if (event.level().value() > m_config.level().value())
        return;
    if (m_config.functionFilterEnabled() && !m_filter.passes(event.shortFunctionName()))
        return;
    if (m_config.consoleEnabled())
        writeToConsole(event.level(), entry);
    if (m_config.fileLoggingEnabled()) {
        m_logFile.write(
            entry, [this] { return m_locations.logsDirectory(m_config.logsDirectory()); }, m_config.maxFileSize(),
            m_config.maxFileCount());
    }
    m_history.append(entry);
    emit logEvent(event);
}

std::unique_lock<QRecursiveMutex> ApplicationLoggerImpl::lockForEntry()
{
    for (int attempt = 0; attempt < lockAttemptsBeforeSleeping; ++attempt) {
        if (m_mutex.try_lock())
            return std::unique_lock<QRecursiveMutex>(m_mutex, std::adopt_lock);
        pauseBriefly();
    }
    return std::unique_lock<QRecursiveMutex>(m_mutex);
}

void ApplicationLoggerImpl::writeToConsole(LogLevel level, const QByteArray &entry)
{
    if (level.value() <= LogLevel::Warning) {
        // The standard error stream is unbuffered: one call keeps the line whole for whoever reads it.
        const QByteArray line = entry + "\r\n";
        std::fwrite(line.constData(), 1, size_t(line.size()), m_standardError);
    } else {
        // Flushed per entry, so that a parent process reading a pipe sees every line at once.
        std::fwrite(entry.constData(), 1, size_t(entry.size()), m_standardOutput);
        std::fwrite("\r\n", 1, 2, m_standardOutput);
        std::fflush(m_standardOutput);
    }
}

ApplicationLoggerConfig ApplicationLoggerImpl::config() const
{
    QMutexLocker locker(&m_mutex);
    return m_config;
}

void ApplicationLoggerImpl::setConfig(const ApplicationLoggerConfig &config)
{
    QMutexLocker locker(&m_mutex);
    if (config == m_config)
        return;
    m_config = config;
    m_level = config.level().value();
    m_filter = FunctionNameFilter(config.functionFilter());

    reportLine() << "Logs write to a log files are: " << (config.fileLoggingEnabled() ? "ENABLED" : "DISABLED");
    if (config.fileLoggingEnabled())
        reportLine() << "Current Logs directory: " << logsDirectory().absolutePath();
    reportLine() << "Current Crash Reports directory: " << crashReportsDirectory().absolutePath();
}

QString ApplicationLoggerImpl::newCrashReportFileName()
{
    return CrashReportWriter::newFileName();
}

void ApplicationLoggerImpl::removeAllCrashReports()
{
    m_crashReportWriter.removeAll();
}

QString ApplicationLoggerImpl::logHistory(int maxSize)
{
    QMutexLocker locker(&m_mutex);
    return m_history.text(maxSize);
}

QFileInfoList ApplicationLoggerImpl::logFiles()
{
    QMutexLocker locker(&m_mutex);
    return LogLocations::listLogFiles(logsDirectory());
}

QFileInfoList ApplicationLoggerImpl::crashReports()
{
    QMutexLocker locker(&m_mutex);
    return LogLocations::listLogFiles(crashReportsDirectory());
}

QDir ApplicationLoggerImpl::logsDirectory()
{
    QMutexLocker locker(&m_mutex);
    return m_locations.logsDirectory(m_config.logsDirectory()).dir;
}

QDir ApplicationLoggerImpl::crashReportsDirectory()
{
    return m_locations.crashReportsDirectory().dir;
}

QString ApplicationLoggerImpl::currentLogFilePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_logFile.currentFilePath();
}

} // namespace application_logger_impl
