#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The priority of a text message or issue.
class TextMessagePriority
{
public:
    enum Value : qint8 {
        Blocker = 0,
        Critical = 1,
        High = 2,
        Normal = 3,
        Low = 4,
        Trivial = 5,
    };

    TextMessagePriority(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Normal.
    static TextMessagePriority fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const TextMessagePriority &other) const = default;

private:
    Value m_value;
};
