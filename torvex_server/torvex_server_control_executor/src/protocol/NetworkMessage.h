#pragma once

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace torvex_server_control_protocol {

// A message of the control link: a two-byte little-endian type followed by the ArgList of its fields.
// The frame around it gives the length. Reads never throw: a failure is logged and gives a null result.
class NetworkMessage
{
public:
    enum class NetworkMessageType : qint16 {
        Unknown = 0,
        ServerErrorEvent = 1,
        PingRequest = 10,
        PingResponse = 11,
        ServerInitialInfoRequest = 12,
        ServerInitialInfoResponse = 13,
        CreateOrUpdateAdminAccountCommand = 14,
    };

    virtual ~NetworkMessage() = default;

    NetworkMessageType type() const { return m_type; }
    bool isNull() const { return m_isNull; }

    virtual ArgList toArgs() const = 0;
    virtual QString toString() const = 0;

    QByteArray toByteArray() const;

    // The message of the bytes, of its own class, or null after the reasons were logged.
    static std::unique_ptr<NetworkMessage> createFromByteArray(const QByteArray &bytes);
    static NetworkMessageType typeFromByteArray(const QByteArray &bytes);

    // Values outside the table give Unknown after a Critical line; 0 gives it silently.
    static NetworkMessageType typeFromInt(int value);
    static QString typeName(NetworkMessageType type);

protected:
    NetworkMessage(NetworkMessageType type, bool isNull) : m_type(type), m_isNull(isNull) {}
    NetworkMessage(const NetworkMessage &) = default;
    NetworkMessage &operator=(const NetworkMessage &) = default;

    // "Name[Null]" for a null message, else "Name[" + fields + "]".
    QString bracketed(const QString &fields) const;
    // A builder named after the type, holding "isNull()" already.
    DebugStringBuilder debugStringBuilder() const;

private:
    NetworkMessageType m_type;
    bool m_isNull;
};

class Request : public NetworkMessage
{
public:
    qint32 requestId() const { return m_requestId; }

protected:
    Request(NetworkMessageType type, qint32 requestId, bool isNull)
        : NetworkMessage(type, isNull), m_requestId(requestId) {}

    qint32 m_requestId = 0;
};

class Response : public NetworkMessage
{
public:
    qint32 requestId() const { return m_requestId; }

protected:
    Response(NetworkMessageType type, qint32 requestId, bool isNull)
        : NetworkMessage(type, isNull), m_requestId(requestId) {}

    qint32 m_requestId = 0;
};

} // namespace torvex_server_control_protocol
