#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The priority of a text message or issue.
class TextMessagePriority : public EnumerationValue<TextMessagePriority, qint8>
{
public:
    enum Value : qint8 {
        Blocker = 0,
        Critical = 1,
        High = 2,
        Normal = 3,
        Low = 4,
        Trivial = 5,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Normal.
    static TextMessagePriority fromInt(int intValue);

    QString name() const;
};
