#include "FileHashCalculatorError.h"

#include <QDebug>

FileHashCalculatorError::FileHashCalculatorError(Value value)
    : m_value(value)
{
}

FileHashCalculatorError FileHashCalculatorError::fromInt(int intValue)
{
    if (intValue < NoError || intValue > UnspecifiedError) {
        qCritical() << "Unexpected intValue:" << intValue;
        return UnspecifiedError;
    }
    return static_cast<Value>(intValue);
}

QString FileHashCalculatorError::name() const
{
    switch (m_value) {
    case NoError:
        return QStringLiteral("NoError");
    case NoSuchFileError:
        return QStringLiteral("NoSuchFileError");
    case FileReadError:
        return QStringLiteral("FileReadError");
    case FileModifiedDuringProcessingError:
        return QStringLiteral("FileModifiedDuringProcessingError");
    case FileDeletedDuringProcessingError:
        return QStringLiteral("FileDeletedDuringProcessingError");
    case RangeIsOutOfBoundsError:
        return QStringLiteral("RangeIsOutOfBoundsError");
    case InterruptedError:
        return QStringLiteral("InterruptedError");
    case UnspecifiedError:
        return QStringLiteral("UnspecifiedError");
    }
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
