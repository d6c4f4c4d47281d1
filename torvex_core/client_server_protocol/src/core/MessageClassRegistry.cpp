/*
 * Fills and lists the table that maps a type number to its message class. The first call of
 * protocol() has the families register into a local registry, each class passing through the
 * checks of add. Numbers without a class stay as default entries, told apart by their null copy
 * pointer.
 */
#include "core/MessageClassRegistry.h"

#include "core/ProtocolMessageFamilies.h"

#include <QDebug>

namespace client_server_protocol {

const MessageClassRegistry &MessageClassRegistry::protocol()
{
    // Initialization of a function static runs once even when threads race here, and the const
    // result then needs no lock.
    static const MessageClassRegistry registry = [] {
        MessageClassRegistry families;
        ProtocolMessageFamilies::registerAll(families);
        return families;
    }();
    return registry;
}

QList<MessageClass> MessageClassRegistry::classes() const
{
    QList<MessageClass> registered;
    for (const MessageClass &messageClass : m_classByValue) {
        if (messageClass.copy)
            registered.append(messageClass);
    }
    return registered;
}

void MessageClassRegistry::add(const MessageClass &messageClass)
{
    const qint16 value = messageClass.type.value();
    // Every class type lies in the dense range of the table; the compression mark and Unknown have no class.
    if (value <= NetworkMessageType::Unknown || value >= NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) {
        qCritical() << "Message class without a type:" << messageClass.classInfo->name();
        return;
    }
    const auto index = size_t(value);
    // Type 7 as the first class makes eight entries, 0 to 6 being empty.
    if (index >= m_classByValue.size())
        m_classByValue.resize(index + 1);
    // The first registration wins; a second one is logged and dropped.
    if (m_classByValue[index].copy) {
        qCritical() << "Message class registered twice for type" << messageClass.type.name();
        return;
    }
    m_classByValue[index] = messageClass;
}

} // namespace client_server_protocol
