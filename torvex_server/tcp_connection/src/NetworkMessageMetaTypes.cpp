/*
 * The initialiser of a static runs one lambda that registers both pointer types with Qt's
 * meta-type system; a concurrent caller waits until it has finished.
 */
#include "NetworkMessageMetaTypes.h"

#include "core/NetworkMessage.h"

#include <QMetaType>
#include <QSharedPointer>

void NetworkMessageMetaTypes::registerAll()
{
    using client_server_protocol::NetworkMessage;
    // A function-local static: thread-safe, and done once.
    static const bool registered = [] {
        qRegisterMetaType<NetworkMessage *>();
        // The name without its namespace is an alias, so that a lookup by this text finds the same
        // type.
        qRegisterMetaType<NetworkMessage *>("NetworkMessage*");
        qRegisterMetaType<QSharedPointer<NetworkMessage>>();
        qRegisterMetaType<QSharedPointer<NetworkMessage>>("QSharedPointer<NetworkMessage>");
        return true;
    }();
    Q_UNUSED(registered);
}
