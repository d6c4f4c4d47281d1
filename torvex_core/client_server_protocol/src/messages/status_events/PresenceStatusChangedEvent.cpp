/*
 * Carries a map from user id to presence status as one byte array item in an argument list.
 * NetworkMessageUtil turns the map into bytes in toArgs and back in fromArgs, so the two calls
 * must stay a matching pair.
 */
#include "messages/status_events/PresenceStatusChangedEvent.h"

#include "core/WrongArgsLog.h"
#include "impl/NetworkMessageUtil.h"
#include "messages/presence/PresenceStatusMapText.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

PresenceStatusChangedEvent::PresenceStatusChangedEvent()
    : NetworkMessage(NetworkMessageType::PresenceStatusChangedEvent, true)
{
}

PresenceStatusChangedEvent::PresenceStatusChangedEvent(const QMap<qint64, PresenceStatus> &presenceStatuses)
    : NetworkMessage(NetworkMessageType::PresenceStatusChangedEvent, false)
    , m_presenceStatuses(presenceStatuses)
{
}

PresenceStatusChangedEvent PresenceStatusChangedEvent::fromArgs(const ArgList &args)
{
    QByteArray statusBytes;
    QMap<qint64, PresenceStatus> presenceStatuses;
    // The && keeps fromByteArray from running when no bytes were read. If either step fails, the
    // local map is dropped whole and a default-constructed event is returned.
    if (!(args.getByteArray(0, &statusBytes) && NetworkMessageUtil::fromByteArray(statusBytes, &presenceStatuses))) {
        WRONG_ARGS_LOG.log(args);
        return PresenceStatusChangedEvent();
    }
    return PresenceStatusChangedEvent(presenceStatuses);
}

ArgList PresenceStatusChangedEvent::toArgs() const
{
    ArgList args;
    args.addByteArray(NetworkMessageUtil::toByteArray(m_presenceStatuses));
    return args;
}

QString PresenceStatusChangedEvent::toString() const
{
    QString text = type().name() + QLatin1Char('[');
    // Returning early keeps a null event distinct from a real one whose map is empty.
    if (isNull())
        return text + QStringLiteral("Null]");
    return text + QStringLiteral("m_presenceStatuses=")
           + client_server_protocol_impl::PresenceStatusMapText::toString(m_presenceStatuses) + QLatin1Char(']');
}

} // namespace client_server_protocol
