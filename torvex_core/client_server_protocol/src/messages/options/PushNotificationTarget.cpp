#include "messages/options/PushNotificationTarget.h"

namespace client_server_protocol {

QString PushNotificationTarget::name() const
{
    switch (m_value) {
    case SenderOnly:
        return QStringLiteral("SenderOnly");
    case AllUsers:
        return QStringLiteral("AllUsers");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace client_server_protocol
