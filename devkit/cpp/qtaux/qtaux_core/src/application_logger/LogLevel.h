#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

// Severity of a log entry; lower numbers are more severe.
class LogLevel : public EnumerationValue<LogLevel, qint32>
{
public:
    enum Value { Fatal = 0, Critical = 1, Warning = 2, Info = 3, Debug = 4 };

    LogLevel()
        : EnumerationValue(Fatal)
    {
    }
    explicit LogLevel(int value)
        : EnumerationValue(qint32(value))
    {
    }

    static LogLevel fromMessageType(QtMsgType type);

    int value() const { return m_value; }
    // "Fatal" .. "Debug"; another value is logged and given as its decimal text.
    QString name() const;
};
