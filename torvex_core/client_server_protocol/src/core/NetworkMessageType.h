#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The 16-bit number in front of every message; it alone decides which message class the payload belongs to.
class NetworkMessageType
{
public:
    enum Value : qint16 {
#define NETWORK_MESSAGE_TYPE(number, typeName) typeName = number,
#include "core/NetworkMessageTypeList.h"
#undef NETWORK_MESSAGE_TYPE
    };

    constexpr NetworkMessageType() = default;
    constexpr NetworkMessageType(Value value) : m_value(value) {}
    // Keeps any number, also one outside the table; fromInt16Value is the checked conversion.
    explicit constexpr NetworkMessageType(qint16 rawValue) : m_value(rawValue) {}

    // Unknown, with a critical log line, for a number that the table does not hold.
    static NetworkMessageType fromInt16Value(qint16 value);

    // Every value of the table once, in the order of the handshake announcement (Unknown first, the mark last).
    static const QList<NetworkMessageType> &allValues();

    constexpr qint16 value() const { return m_value; }
    QString name() const;
    bool isCompressible() const;

    constexpr bool operator==(const NetworkMessageType &other) const = default;

private:
    qint16 m_value = Unknown;
};

} // namespace client_server_protocol
