#pragma once

#include <QString>
#include <QtGlobal>

// Severity of a log entry; lower numbers are more severe.
class LogLevel
{
public:
    enum Value { Fatal = 0, Critical = 1, Warning = 2, Info = 3, Debug = 4 };

    LogLevel() = default;
    explicit LogLevel(int value);

    static LogLevel fromMessageType(QtMsgType type);

    int value() const { return m_value; }
    // "Fatal" .. "Debug"; another value is logged and given as its decimal text.
    QString name() const;

    bool operator==(const LogLevel &other) const = default;

private:
    qint32 m_value = Fatal;
};
