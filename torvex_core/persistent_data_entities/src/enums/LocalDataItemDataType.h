#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// What a local data item holds.
class LocalDataItemDataType : public EnumerationValue<LocalDataItemDataType, qint8>
{
public:
    enum Value : qint8 {
        Undefined = 0,
        TextMessagesReadTimestamps = 1,
        StorageCache = 2,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Undefined.
    static LocalDataItemDataType fromInt(int intValue);

    QString name() const;
};
