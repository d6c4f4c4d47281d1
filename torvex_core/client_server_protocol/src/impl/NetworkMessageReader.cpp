/*
 * Takes a serialized message apart from front to back and hands its arguments to the class
 * registered for its type. The front is a little-endian 16-bit type; when that is the compression
 * mark, the real type follows and the rest is inflated first. The payload is then parsed into an
 * ArgList, from which the class builds the message.
 */
#include "impl/NetworkMessageReader.h"

#include "core/MessageClassRegistry.h"
#include "core/NetworkMessage.h"
#include "impl/ArgsDataCompressor.h"
#include "serialization/ArgList.h"

#include <QDebug>
#include <QtEndian>

namespace client_server_protocol_impl {

using client_server_protocol::MessageClass;
using client_server_protocol::MessageClassRegistry;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

bool tryReadInt16(const QByteArray &bytes, qsizetype &position, qint16 &value)
{
    // A short tail leaves position and value as they were. position never passes the end, so the
    // difference is not negative.
    if (bytes.size() - position < qsizetype(sizeof(qint16)))
        return false;
    value = qFromLittleEndian<qint16>(bytes.constData() + position);
    position += qsizetype(sizeof(qint16));
    return true;
}

// Types that the server builds but never reads, types without a class, and a second mark.
bool hasNoReader(NetworkMessageType type)
{
    switch (type.value()) {
    case NetworkMessageType::UpdateAttachmentStateResponse:
    case NetworkMessageType::SimulateServerCrashResponse:
    case NetworkMessageType::SetTextMessageReadTimestampsRequest:
    case NetworkMessageType::SetTextMessageReadTimestampsResponse:
    case NetworkMessageType::TextMessagesInRoomRequest:
    case NetworkMessageType::TextMessagesInRoomResponse:
    // read() replaces a leading mark with the number behind it, so only a mark that follows
    // another one arrives here. Compression therefore cannot be nested.
    case NetworkMessageType::NetworkMessageWithCompressedArgsDataMark:
        return true;
    default:
        return false;
    }
}

} // namespace

NetworkMessage *NetworkMessageReader::read(const QByteArray &serializedNetworkMessage,
                                           const MessageClassRegistry &registry)
{
    qsizetype position = 0;
    qint16 typeValue = 0;
    if (!tryReadInt16(serializedNetworkMessage, position, typeValue)) {
        qCritical() << "Cannot read quint16 from serializedNetworkMessage";
        return nullptr;
    }
    const bool isCompressed = typeValue == NetworkMessageType::NetworkMessageWithCompressedArgsDataMark;
    // The second number is read only after a mark, and it overwrites the mark in typeValue.
    if (isCompressed && !tryReadInt16(serializedNetworkMessage, position, typeValue)) {
        qCritical() << "Cannot read quint16 from serializedNetworkMessage";
        return nullptr;
    }
    const NetworkMessageType type = NetworkMessageType::fromInt16Value(typeValue);
    if (type == NetworkMessageType::Unknown) {
        qCritical() << "Unexpected typeValue=" << quint16(typeValue);
        return nullptr;
    }

    // position is now 2 for a plain message and 4 for a compressed one. The successful reads
    // guarantee that it lies within the bytes, as sliced() requires.
    QByteArray payload = serializedNetworkMessage.sliced(position);
    if (isCompressed)
        payload = ArgsDataCompressor::uncompress(payload);

    // The list of refused types is asked first, so such a type is turned away even if the registry
    // holds a class for it.
    const MessageClass *messageClass = hasNoReader(type) ? nullptr : registry.find(type);
    if (!messageClass || !messageClass->read) {
        qCritical() << "Unhandled case:" << QString::number(type.value());
        return nullptr;
    }
    ArgList args;
    if (!ArgList::fromByteArray(payload, &args)) {
        qCritical() << "Cannot create args";
        return nullptr;
    }
    NetworkMessage *message = messageClass->read(args);
    if (!message)
        qCritical().noquote() << "Cannot create" << type.name() << "from QByteArray";
    return message;
}

} // namespace client_server_protocol_impl
