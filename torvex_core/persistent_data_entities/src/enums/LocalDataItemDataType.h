#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What a local data item holds.
class LocalDataItemDataType
{
public:
    enum Value : qint8 {
        Undefined = 0,
        TextMessagesReadTimestamps = 1,
        StorageCache = 2,
    };

    LocalDataItemDataType(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Undefined.
    static LocalDataItemDataType fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const LocalDataItemDataType &other) const = default;

private:
    Value m_value;
};
