#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Whether a text message is a plain message, an issue or a meeting.
class TextMessageType
{
public:
    enum Value : qint16 {
        Regular = 0,
        Issue = 256,
        Meeting = 512,
    };

    TextMessageType(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Regular.
    static TextMessageType fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const TextMessageType &other) const = default;

private:
    Value m_value;
};
