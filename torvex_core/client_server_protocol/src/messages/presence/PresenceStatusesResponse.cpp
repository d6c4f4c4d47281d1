#include "messages/presence/PresenceStatusesResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/NetworkMessageUtil.h"
#include "messages/presence/PresenceStatusMapText.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

PresenceStatusesResponse::PresenceStatusesResponse()
    : Response(NetworkMessageType::PresenceStatusesResponse)
{
}

PresenceStatusesResponse::PresenceStatusesResponse(qint32 requestId,
                                                   const QMap<qint64, PresenceStatus> &onlineStatuses)
    : Response(NetworkMessageType::PresenceStatusesResponse, requestId, ResponseError())
    , m_onlineStatuses(onlineStatuses)
{
}

PresenceStatusesResponse PresenceStatusesResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray statusBytes;
    QMap<qint64, PresenceStatus> onlineStatuses;
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &statusBytes)
          && NetworkMessageUtil::fromByteArray(statusBytes, &onlineStatuses))) {
        WRONG_ARGS_LOG.log(args);
        return PresenceStatusesResponse();
    }
    return PresenceStatusesResponse(requestId, onlineStatuses);
}

ArgList PresenceStatusesResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(NetworkMessageUtil::toByteArray(m_onlineStatuses));
    return args;
}

QString PresenceStatusesResponse::toString() const
{
    QString text = type().name() + QLatin1Char('[');
    if (isNull())
        return text + QStringLiteral("Null]");
    text += QStringLiteral("m_requestId=") + QString::number(requestId()) + QStringLiteral(", m_error=")
            + error().toString() + QStringLiteral(", m_onlineStatuses=")
            + client_server_protocol_impl::PresenceStatusMapText::toString(m_onlineStatuses);
    return text + QLatin1Char(']');
}

} // namespace client_server_protocol
