/*
 * Converts the request that lists the users allowed remote control in a room to and from an
 * argument list, and to debug text. The layout is request id, room id, user ids. The debug text
 * uses a list format local to this file.
 */
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

#include <QStringList>

namespace client_server_protocol {

namespace {

// "[12,15]": this class's own list form, without the blanks of the builder's vectors.
QString userIdsText(const QList<qint64> &userIds)
{
    // Joining puts a comma only between ids, so a single id 12 gives "[12]" and an empty list
    // gives "[]".
    QStringList ids;
    ids.reserve(userIds.size());
    for (const qint64 userId : userIds)
        ids.append(QString::number(userId));
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

SetRemoteControlEnabledRequest::SetRemoteControlEnabledRequest()
    : Request(NetworkMessageType::SetRemoteControlEnabledRequest)
{
}

SetRemoteControlEnabledRequest::SetRemoteControlEnabledRequest(qint32 requestId, qint64 roomId,
                                                               const QList<qint64> &enabledUserIds)
    : Request(NetworkMessageType::SetRemoteControlEnabledRequest, requestId)
    , m_roomId(roomId)
    , m_enabledUserIds(enabledUserIds)
{
}

SetRemoteControlEnabledRequest SetRemoteControlEnabledRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    QList<qint64> enabledUserIds;
    // Items are read by index and the && stops at the first failure. Whichever item is bad, the
    // list is logged and the default request is returned, so the caller gets no partial user list.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64Vector(2, &enabledUserIds))) {
        WRONG_ARGS_LOG.log(args);
        return SetRemoteControlEnabledRequest();
    }
    return SetRemoteControlEnabledRequest(requestId, roomId, enabledUserIds);
}

ArgList SetRemoteControlEnabledRequest::toArgs() const
{
    ArgList args = headArgs();
    // The room id has to come before the user ids, because fromArgs looks for them at index 1 and
    // 2.
    args.addInt64(m_roomId);
    args.addInt64Vector(m_enabledUserIds);
    return args;
}

QString SetRemoteControlEnabledRequest::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    // Added as ready-made text, since addInt64Vector would print the ids in the builder's own
    // format.
    builder.add(QStringLiteral("m_enabledUserIds"), userIdsText(m_enabledUserIds));
    return builder.toString();
}

} // namespace client_server_protocol
