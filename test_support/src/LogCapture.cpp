/*
 * Diverts Qt's process-wide message handler into a list that tests can query. The static handler
 * finds the current capture through a global pointer, and one mutex guards that pointer, the
 * entries and the echo flag. The queries work on a copy taken under the lock, so they can run
 * while other threads go on logging.
 */
#include "LogCapture.h"

#include <QMutexLocker>

namespace {

// One lock for the active capture and its entries: a message arriving from another thread while the capture
// is being destroyed either lands before the destructor or finds no capture.
QMutex s_captureMutex;
LogCapture *s_activeCapture = nullptr;

} // namespace

QString CapturedLogEntry::typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug");
    case QtInfoMsg:
        return QStringLiteral("Info");
    case QtWarningMsg:
        return QStringLiteral("Warning");
    case QtCriticalMsg:
        return QStringLiteral("Critical");
    case QtFatalMsg:
        return QStringLiteral("Fatal");
    }
    // A value outside the known types is shown as its number.
    return QString::number(type);
}

QString CapturedLogEntry::toString() const
{
    // The multi-argument arg() replaces all places in one pass, so a "%1" inside the message text
    // stays as it is.
    return QStringLiteral("%1 %2:%3 [%4] %5").arg(typeName(type), file, QString::number(line), function, text);
}

LogCapture::LogCapture()
{
    // The lock spans both steps: a message that reaches the new handler at once waits until
    // m_previousHandler is set.
    QMutexLocker locker(&s_captureMutex);
    s_activeCapture = this;
    m_previousHandler = qInstallMessageHandler(&LogCapture::handleMessage);
}

LogCapture::~LogCapture()
{
    QMutexLocker locker(&s_captureMutex);
    qInstallMessageHandler(m_previousHandler);
    s_activeCapture = nullptr;
}

void LogCapture::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    CapturedLogEntry entry;
    entry.type = type;
    entry.category = QString::fromUtf8(context.category);
    entry.text = text;
    entry.function = QString::fromUtf8(context.function);
    entry.file = QString::fromUtf8(context.file);
    entry.line = context.line;
    QtMessageHandler echoHandler = nullptr;
    {
        QMutexLocker locker(&s_captureMutex);
        LogCapture *capture = s_activeCapture;
        if (!capture)
            return;
        capture->m_entries.append(entry);
        if (capture->m_echo)
            echoHandler = capture->m_previousHandler;
    }
    // The previous handler runs after the lock is released, as the mutex is not recursive and a
    // slow handler would block other logging threads.
    if (echoHandler)
        echoHandler(type, context, text);
}

QList<CapturedLogEntry> LogCapture::entries() const
{
    QMutexLocker locker(&s_captureMutex);
    return m_entries;
}

QStringList LogCapture::texts() const
{
    QStringList result;
    // entries() takes the lock itself, so this method must not hold it.
    for (const CapturedLogEntry &entry : entries())
        result.append(entry.text);
    return result;
}

QStringList LogCapture::texts(QtMsgType type) const
{
    QStringList result;
    for (const CapturedLogEntry &entry : entries()) {
        if (entry.type == type)
            result.append(entry.text);
    }
    return result;
}

int LogCapture::count() const
{
    QMutexLocker locker(&s_captureMutex);
    return int(m_entries.size());
}

int LogCapture::count(QtMsgType type) const
{
    return int(texts(type).size());
}

bool LogCapture::contains(QtMsgType type, const QString &text) const
{
    // This is a list lookup, so the whole message must be equal; containsSubstring() accepts a
    // part.
    return texts(type).contains(text);
}

bool LogCapture::containsSubstring(QtMsgType type, const QString &part) const
{
    for (const QString &text : texts(type)) {
        if (text.contains(part))
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    QMutexLocker locker(&s_captureMutex);
    m_entries.clear();
}

void LogCapture::setEcho(bool echo)
{
    QMutexLocker locker(&s_captureMutex);
    m_echo = echo;
}
