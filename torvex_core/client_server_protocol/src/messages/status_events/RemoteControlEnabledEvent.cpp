/*
 * Carries the allowing user's id, the room id and the list of enabled user ids through an argument
 * list, in that order at indexes 0 to 2. fromArgs needs all three to read; otherwise it logs the
 * list and gives a default-constructed event.
 */
#include "messages/status_events/RemoteControlEnabledEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

#include <QStringList>

namespace client_server_protocol {

RemoteControlEnabledEvent::RemoteControlEnabledEvent()
    : NetworkMessage(NetworkMessageType::RemoteControlEnabledEvent, true)
{
}

RemoteControlEnabledEvent::RemoteControlEnabledEvent(qint64 allowerUserId, qint64 roomId,
                                                     const QList<qint64> &enabledUserIds)
    : NetworkMessage(NetworkMessageType::RemoteControlEnabledEvent, false)
    , m_allowerUserId(allowerUserId)
    , m_roomId(roomId)
    , m_enabledUserIds(enabledUserIds)
{
}

RemoteControlEnabledEvent RemoteControlEnabledEvent::fromArgs(const ArgList &args)
{
    qint64 allowerUserId = 0;
    qint64 roomId = 0;
    QList<qint64> enabledUserIds;
    if (!(args.getInt64(0, &allowerUserId) && args.getInt64(1, &roomId) && args.getInt64Vector(2, &enabledUserIds))) {
        WRONG_ARGS_LOG.log(args);
        return RemoteControlEnabledEvent();
    }
    return RemoteControlEnabledEvent(allowerUserId, roomId, enabledUserIds);
}

ArgList RemoteControlEnabledEvent::toArgs() const
{
    ArgList args;
    args.addInt64(m_allowerUserId);
    args.addInt64(m_roomId);
    args.addInt64Vector(m_enabledUserIds);
    return args;
}

QString RemoteControlEnabledEvent::toString() const
{
    QStringList ids;
    ids.reserve(m_enabledUserIds.size());
    for (const qint64 id : m_enabledUserIds)
        ids.append(QString::number(id));
    // Q_FUNC_INFO names the function it stands in, and the class name is cut out of that, so
    // moving it into a helper would change the printed name.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    // The fields below are printed for a null event as well, so this flag is what sets it apart.
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt64(QStringLiteral("m_allowerUserId"), m_allowerUserId);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    // Ids 5 and 8 print as [5,8], and an empty list prints as [].
    builder.add(QStringLiteral("m_enabledUserIds"), QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']'));
    return builder.toString();
}

} // namespace client_server_protocol
