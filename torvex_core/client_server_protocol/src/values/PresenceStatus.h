#pragma once

#include <QString>
#include <QtGlobal>

// A user's presence as clients show it; travels as one signed byte. There is no value 4.
class PresenceStatus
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

    PresenceStatus() = default;
    PresenceStatus(Value value)
        : m_value(value)
    {
    }

    // A number outside the enumeration is logged and read as Undefined.
    static PresenceStatus fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    // A raw byte outside the enumeration is logged and named by its number.
    QString name() const;

    bool operator==(const PresenceStatus &other) const = default;

private:
    Value m_value = Undefined;
};
