#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

// Severity of a log entry; lower numbers are more severe.
class LogLevel : public RawEnumerationValue<LogLevel, qint32>
{
public:
    enum Value { Fatal = 0, Critical = 1, Warning = 2, Info = 3, Debug = 4 };

    static constexpr Value nullValue = Fatal;
    using RawEnumerationValue::RawEnumerationValue;

    static LogLevel fromMessageType(QtMsgType type);

    // "Fatal" .. "Debug"; another value is logged and given as its decimal text.
    QString name() const;
};
