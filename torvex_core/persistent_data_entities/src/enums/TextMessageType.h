#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Whether a text message is a plain message, an issue or a meeting.
class TextMessageType : public EnumerationValue<TextMessageType, qint16>
{
public:
    enum Value : qint16 {
        Regular = 0,
        Issue = 256,
        Meeting = 512,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Regular.
    static TextMessageType fromInt(int intValue);

    QString name() const;
};
