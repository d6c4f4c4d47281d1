#include "application_logger/LogLevel.h"

#include <QDebug>

LogLevel::LogLevel(int value)
    : m_value(value)
{
}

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
    case QtDebugMsg:
        break;
    }
    return LogLevel(Debug);
}

QString LogLevel::name() const
{
    switch (m_value) {
    case Fatal:
        return QStringLiteral("Fatal");
    case Critical:
        return QStringLiteral("Critical");
    case Warning:
        return QStringLiteral("Warning");
    case Info:
        return QStringLiteral("Info");
    case Debug:
        return QStringLiteral("Debug");
    }
    QMessageLogger(nullptr, 0, nullptr, "default").critical() << "Unexpected m_value:" << m_value;
    return QString::number(m_value);
}
