#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of device a client session runs on.
class ClientType
{
public:
    enum Value : qint8 {
        Unknown = 0,
        Windows = 1,
        MacOS = 2,
        LinuxDesktop = 3,
        Android = 4,
        iOS = 5,
        Web = 6,
    };

    ClientType(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Unknown.
    static ClientType fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool isMobile() const { return m_value == Android || m_value == iOS; }

    bool operator==(const ClientType &other) const = default;

private:
    Value m_value;
};
