#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A user account's status.
class UserStatus
{
public:
    enum Value : qint8 {
        Active = 0,
        Suspended = 1,
        DeletionInProgress = 2,
    };

    UserStatus(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Suspended.
    static UserStatus fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<UserStatus> &allValues();

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    // Whether an account in this status may be given newValue; a status never changes into itself.
    bool isTransitionAllowed(Value newValue) const;

    bool operator==(const UserStatus &other) const = default;

private:
    Value m_value;
};
