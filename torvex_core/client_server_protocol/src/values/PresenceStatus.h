#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

// A user's presence as clients show it; travels as one signed byte. There is no value 4.
class PresenceStatus : public EnumerationValue<PresenceStatus, qint8>
{
public:
    enum Value : qint8 {
        Undefined = 0,
        Offline = 1,
        Available = 2,
        Away = 3,
        BusyWorking = 5,
        Sleeping = 6,
        BusyMeeting = 7,
    };

    static constexpr Value nullValue = Undefined;
    using EnumerationValue::EnumerationValue;

    // A number outside the enumeration is logged and read as Undefined.
    static PresenceStatus fromInt(int intValue);

    // A raw byte outside the enumeration is logged and named by its number.
    QString name() const;
};
