#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One permission in one layer of a permission set: decided (Denied, Granted) or left to the layer below.
class PermissionState : public EnumerationValue<PermissionState, qint8>
{
public:
    enum Value : qint8 {
        Denied = 0,
        Granted = 1,
        Inherited = 2,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Inherited.
    static PermissionState fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<PermissionState> &allValues();

    QString name() const;

    // The other state, unless it leaves the decision to the layer below (Inherited): then this one.
    PermissionState overriddenBy(PermissionState other) const { return other.m_value == Inherited ? *this : other; }
};
