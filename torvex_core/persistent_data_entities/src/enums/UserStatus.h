#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// A user account's status.
class UserStatus : public EnumerationValue<UserStatus, qint8>
{
public:
    enum Value : qint8 {
        Active = 0,
        Suspended = 1,
        DeletionInProgress = 2,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Suspended.
    static UserStatus fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<UserStatus> &allValues();

    QString name() const;

    // Whether an account in this status may be given newValue; a status never changes into itself.
    bool isTransitionAllowed(Value newValue) const;
};
