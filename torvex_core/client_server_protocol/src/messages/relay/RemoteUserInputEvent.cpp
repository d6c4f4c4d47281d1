/*
 * Converts remote input to and from its argument list and renders it as text. The items are room,
 * master user, slave user and event bytes, at positions 0 to 3. The bytes pass through
 * uninterpreted.
 */
#include "messages/relay/RemoteUserInputEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

RemoteUserInputEvent::RemoteUserInputEvent()
    : NetworkMessage(NetworkMessageType::RemoteUserInputEvent, true)
{
}

// Three neighbouring parameters share the type qint64, so the compiler cannot catch a swap;
// exchanging master and slave would reverse who controls whom.
RemoteUserInputEvent::RemoteUserInputEvent(qint64 roomId, qint64 masterUserId, qint64 slaveUserId,
                                           const QByteArray &eventData)
    : NetworkMessage(NetworkMessageType::RemoteUserInputEvent, false)
    , m_roomId(roomId)
    , m_masterUserId(masterUserId)
    , m_slaveUserId(slaveUserId)
    , m_eventData(eventData)
{
}

RemoteUserInputEvent RemoteUserInputEvent::fromArgs(const ArgList &args)
{
    qint64 roomId = 0;
    qint64 masterUserId = 0;
    qint64 slaveUserId = 0;
    QByteArray eventData;
    // These positions must follow the append order in toArgs(). The first failure ends the chain,
    // and the partly filled variables are then discarded.
    if (!(args.getInt64(0, &roomId) && args.getInt64(1, &masterUserId) && args.getInt64(2, &slaveUserId)
          && args.getByteArray(3, &eventData))) {
        WRONG_ARGS_LOG.log(args);
        return RemoteUserInputEvent();
    }
    return RemoteUserInputEvent(roomId, masterUserId, slaveUserId, eventData);
}

ArgList RemoteUserInputEvent::toArgs() const
{
    ArgList args;
    args.addInt64(m_roomId);
    args.addInt64(m_masterUserId);
    args.addInt64(m_slaveUserId);
    args.addByteArray(m_eventData);
    return args;
}

QString RemoteUserInputEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_masterUserId"), m_masterUserId);
    builder.addInt64(QStringLiteral("m_slaveUserId"), m_slaveUserId);
    // The length stands in for the input data, so 12 bytes print as QByteArray[size=12] and what
    // the user typed or clicked stays out of the text.
    builder.add(QStringLiteral("m_eventData"), QStringLiteral("QByteArray[size=%1]").arg(m_eventData.size()));
    return builder.toString();
}

} // namespace client_server_protocol
