#include "impl/PermissionChecker.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::NetworkMessage;

PermissionChecker::PermissionChecker(qint64 userId, Engine *engine)
    : m_userId(userId)
    , m_engine(engine)
{
}

Permission PermissionChecker::checkPermission(const NetworkMessage &networkMessage) const
{
    const QString text = QStringLiteral("Unexpected NetworkMessage: ") + networkMessage.toString();
    qWarning().noquote() << text;
    return Permission(false, QStringLiteral("PermissionManager: ") + text);
}

} // namespace network_message_processor_impl
