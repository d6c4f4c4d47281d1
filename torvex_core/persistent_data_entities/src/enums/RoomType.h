#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Whether a room is private or public.
class RoomType
{
public:
    enum Value : qint8 {
        Private = 0,
        Public = 1,
    };

    RoomType(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Private.
    static RoomType fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const RoomType &other) const = default;

private:
    Value m_value;
};
