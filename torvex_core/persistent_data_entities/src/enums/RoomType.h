#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Whether a room is private or public.
class RoomType : public EnumerationValue<RoomType, qint8>
{
public:
    enum Value : qint8 {
        Private = 0,
        Public = 1,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Private.
    static RoomType fromInt(int intValue);

    QString name() const;
};
