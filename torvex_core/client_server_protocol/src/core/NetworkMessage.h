#pragma once

#include "core/NetworkMessageType.h"

#include <QByteArray>
#include <QString>

class ArgList;
class DebugStringBuilder;

namespace client_server_protocol {

// The root of every protocol message. A concrete class derives from Request, Response or directly from this
// class (events, broadcasts, commands), fixes its type in its constructors and implements toArgs and toString.
class NetworkMessage
{
public:
    NetworkMessage(NetworkMessageType type, bool isNull);
    NetworkMessage(const NetworkMessage &other) = default;
    NetworkMessage &operator=(const NetworkMessage &other) = default;
    virtual ~NetworkMessage();

    virtual bool isRequest() const;
    virtual bool isResponse() const;
    // A copy of the same class that the caller owns; null, after a log line, for a type without a class.
    virtual NetworkMessage *clone() const final;
    virtual ArgList toArgs() const = 0;
    virtual QString toString() const = 0;

    NetworkMessageType type() const { return m_type; }
    bool isNull() const { return m_isNull; }

    // The type number and the payload; large payloads of compressible types are compressed when allowed.
    QByteArray toByteArray(bool allowCompression) const;
    // A new message of the class that the type names, owned by the caller, or null after a log line.
    static NetworkMessage *createFromByteArray(const QByteArray &serializedNetworkMessage);

protected:
    // A debug text builder named after the class of the given toString (Q_FUNC_INFO), holding the null flag.
    DebugStringBuilder debugStringBuilder(const char *toStringFunction) const;

private:
    NetworkMessageType m_type;
    bool m_isNull = true;
};

} // namespace client_server_protocol
