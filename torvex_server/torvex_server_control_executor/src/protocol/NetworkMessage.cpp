/*
 * Turns messages into bytes and back. Writing puts the type in front of the items that the virtual
 * toArgs supplies; reading takes the type, parses the rest into an ArgList and passes it to the
 * constructor of the class that the type selects. A failure on the way ends in a null pointer, so
 * a caller gets a complete message or nothing. A new message type must be entered in typeFromInt,
 * createFromByteArray and typeName alike.
 */
#include "protocol/NetworkMessage.h"

#include "protocol/CreateOrUpdateAdminAccountCommand.h"
#include "protocol/PingRequest.h"
#include "protocol/PingResponse.h"
#include "protocol/ServerErrorEvent.h"
#include "protocol/ServerInitialInfoRequest.h"
#include "protocol/ServerInitialInfoResponse.h"

#include <QDebug>
#include <QtEndian>

namespace torvex_server_control_protocol {

namespace {

using Type = NetworkMessage::NetworkMessageType;

// The list constructors report bad items through isNull() instead of throwing; this turns such a
// message into a null pointer.
template<class Message>
std::unique_ptr<NetworkMessage> messageFromArgs(const ArgList &args)
{
    auto message = std::make_unique<Message>(args);
    if (message->isNull()) {
        qCritical() << "Cannot create" << qPrintable(NetworkMessage::typeName(message->type())) << "from QByteArray";
        return nullptr;
    }
    return message;
}

} // namespace

// A command of type 14 starts with the bytes 0e 00, followed directly by its serialized items.
QByteArray NetworkMessage::toByteArray() const
{
    const QByteArray items = toArgs().toByteArray();
    QByteArray bytes;
    bytes.reserve(2 + items.size());
    const qint16 value = qToLittleEndian(static_cast<qint16>(m_type));
    bytes.append(reinterpret_cast<const char *>(&value), 2);
    bytes.append(items);
    return bytes;
}

NetworkMessage::NetworkMessageType NetworkMessage::typeFromByteArray(const QByteArray &bytes)
{
    if (bytes.size() < 2) {
        qCritical().nospace() << "serializedNetworkMessage.length() too small: " << bytes.size()
                              << ". Must be at least" << ' ' << 2 << ".";
        return Type::Unknown;
    }
    // The value is read as signed, so the bytes ff ff give -1, which typeFromInt turns into
    // Unknown.
    return typeFromInt(qFromLittleEndian<qint16>(bytes.constData()));
}

std::unique_ptr<NetworkMessage> NetworkMessage::createFromByteArray(const QByteArray &bytes)
{
    const Type type = typeFromByteArray(bytes);
    // Reached for short input, for a value outside the table and for a received 0. The number
    // printed is therefore 0 each time; a value outside the table is shown by typeFromInt.
    if (type == Type::Unknown) {
        qCritical() << "Unexpected NetworkMessage::NetworkMessageType:" << static_cast<int>(type);
        return nullptr;
    }
    // The items are read over the caller's bytes without a copy: the message takes its values out of them
    // before this returns, and the list goes with it.
    ArgList args;
    // At least two bytes are present here, since shorter input gave Unknown above, so the length
    // cannot go negative. Input of exactly two bytes hands over an empty range.
    if (!ArgList::fromByteArray(QByteArray::fromRawData(bytes.constData() + 2, bytes.size() - 2), &args)) {
        qCritical() << "Cannot create args";
        return nullptr;
    }
    switch (type) {
    case Type::ServerErrorEvent:
        return messageFromArgs<ServerErrorEvent>(args);
    case Type::PingRequest:
        return messageFromArgs<PingRequest>(args);
    case Type::PingResponse:
        return messageFromArgs<PingResponse>(args);
    case Type::ServerInitialInfoRequest:
        return messageFromArgs<ServerInitialInfoRequest>(args);
    case Type::ServerInitialInfoResponse:
        return messageFromArgs<ServerInitialInfoResponse>(args);
    case Type::CreateOrUpdateAdminAccountCommand:
        return messageFromArgs<CreateOrUpdateAdminAccountCommand>(args);
    case Type::Unknown:
        break;
    }
    return nullptr;
}

NetworkMessage::NetworkMessageType NetworkMessage::typeFromInt(int value)
{
    // The cast alone would accept any number that fits the underlying type, so the known values
    // are listed; 15, for example, gives Unknown.
    switch (value) {
    case 0:
    case 1:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
        return static_cast<Type>(value);
    default:
        qCritical() << "Unexpected value:" << value;
        return Type::Unknown;
    }
}

QString NetworkMessage::typeName(NetworkMessageType type)
{
    switch (type) {
    case Type::Unknown:
        return QStringLiteral("Unknown");
    case Type::ServerErrorEvent:
        return QStringLiteral("ServerErrorEvent");
    case Type::PingRequest:
        return QStringLiteral("PingRequest");
    case Type::PingResponse:
        return QStringLiteral("PingResponse");
    case Type::ServerInitialInfoRequest:
        return QStringLiteral("ServerInitialInfoRequest");
    case Type::ServerInitialInfoResponse:
        return QStringLiteral("ServerInitialInfoResponse");
    case Type::CreateOrUpdateAdminAccountCommand:
        return QStringLiteral("CreateOrUpdateAdminAccountCommand");
    }
    // Only a number cast into the enum without being one of its enumerators gets here.
    qCritical() << "Unexpected m_value:" << static_cast<int>(type);
    return QString::number(static_cast<int>(type));
}

QString NetworkMessage::bracketed(const QString &fields) const
{
    // The caller has built the fields text by now in either case; for a null message it is
    // dropped.
    return typeName(m_type) + QLatin1Char('[') + (m_isNull ? QStringLiteral("Null") : fields) + QLatin1Char(']');
}

DebugStringBuilder NetworkMessage::debugStringBuilder() const
{
    DebugStringBuilder builder(typeName(m_type));
    builder.addBool(QStringLiteral("isNull()"), m_isNull);
    return builder;
}

} // namespace torvex_server_control_protocol
