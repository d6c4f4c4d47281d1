#pragma once

#include <QString>
#include <QtGlobal>

// Where a call is in its life: Ringing until a callee session answers, Ended until the next tick removes it.
class CallState
{
public:
    enum Value : qint32 {
        Ringing = 0,
        Accepted = 1,
        Ended = 2,
    };

    constexpr CallState(Value value) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    QString name() const;

    constexpr bool operator==(const CallState &other) const = default;

private:
    Value m_value;
};
