/*
 * Gives every message its shared behaviour: copying, conversion to and from bytes, and the start
 * of its debug text. The type number ties these together. Copying looks the number up in the
 * protocol registry to find the concrete class, and reading passes that same registry to the
 * reader. The byte format itself lives in the reader and writer classes.
 */
#include "core/NetworkMessage.h"

#include "core/MessageClassRegistry.h"
#include "impl/NetworkMessageReader.h"
#include "impl/NetworkMessageWriter.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

#include <QDebug>

#include <typeinfo>

namespace client_server_protocol {

NetworkMessage::NetworkMessage(NetworkMessageType type, bool isNull)
    : m_type(type)
    , m_isNull(isNull)
{
}

NetworkMessage::~NetworkMessage() = default;

bool NetworkMessage::isRequest() const
{
    return false;
}

bool NetworkMessage::isResponse() const
{
    return false;
}

NetworkMessage *NetworkMessage::clone() const
{
    // Unknown is also what NetworkMessageType::fromInt16Value gives for a number outside the
    // table, so it stands for no class and ends here.
    if (m_type == NetworkMessageType::Unknown) {
        qCritical() << "NetworkMessageType::Unknown is unexpected";
        return nullptr;
    }
    const MessageClass *messageClass = MessageClassRegistry::protocol().find(m_type);
    if (!messageClass) {
        // Logs the number, because name() would add a critical line of its own for a value outside
        // the table.
        qCritical() << "Unhandled case:" << QString::number(m_type.value());
        return nullptr;
    }
    // A class that passes another class's type number to its base would otherwise be copied as the wrong class.
    if (typeid(*this) != *messageClass->classInfo) {
        qCritical() << "Message class does not own its type:" << m_type.name();
        return nullptr;
    }
    return messageClass->copy(*this);
}

QByteArray NetworkMessage::toByteArray(bool allowCompression) const
{
    return client_server_protocol_impl::NetworkMessageWriter::write(*this, allowCompression);
}

NetworkMessage *NetworkMessage::createFromByteArray(const QByteArray &serializedNetworkMessage)
{
    return client_server_protocol_impl::NetworkMessageReader::read(serializedNetworkMessage,
                                                                  MessageClassRegistry::protocol());
}

DebugStringBuilder NetworkMessage::debugStringBuilder(const char *toStringFunction) const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(toStringFunction)));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    return builder;
}

} // namespace client_server_protocol
