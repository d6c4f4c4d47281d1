#include "messages/presence/UserIntercomSummariesResponse.h"

#include "core/WrongArgsLog.h"
#include "messages/presence/IntercomSummaryItems.h"
#include "serialization/ArgList.h"

#include <QStringList>

namespace client_server_protocol {

using client_server_protocol_impl::IntercomSummaryItems;

UserIntercomSummariesResponse::UserIntercomSummariesResponse()
    : Response(NetworkMessageType::UserIntercomSummariesResponse)
{
}

UserIntercomSummariesResponse::UserIntercomSummariesResponse(
    qint32 requestId, const QList<UserIntercomSummary> &userIntercomSummaries)
    : Response(NetworkMessageType::UserIntercomSummariesResponse, requestId, ResponseError())
    , m_userIntercomSummaries(userIntercomSummaries)
{
}

UserIntercomSummariesResponse UserIntercomSummariesResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    if (!args.getInt32(0, &requestId)) {
        WRONG_ARGS_LOG.log(args);
        return UserIntercomSummariesResponse();
    }
    QList<UserIntercomSummary> summaries;
    for (qint64 first = 1; first < args.count(); first += IntercomSummaryItems::ItemCount) {
        UserIntercomSummary summary;
        if (!IntercomSummaryItems::read(args, first, &summary)) {
            WRONG_ARGS_LOG.log(args);
            return UserIntercomSummariesResponse();
        }
        summaries.append(summary);
    }
    return UserIntercomSummariesResponse(requestId, summaries);
}

ArgList UserIntercomSummariesResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    for (const UserIntercomSummary &summary : m_userIntercomSummaries)
        IntercomSummaryItems::append(args, summary);
    return args;
}

QString UserIntercomSummariesResponse::toString() const
{
    QString text = type().name() + QLatin1Char('[');
    if (isNull())
        return text + QStringLiteral("Null]");
    QStringList summaries;
    summaries.reserve(m_userIntercomSummaries.size());
    for (const UserIntercomSummary &summary : m_userIntercomSummaries)
        summaries.append(summary.toString());
    text += QStringLiteral("m_requestId=") + QString::number(requestId()) + QStringLiteral(", m_error=")
            + error().toString() + QStringLiteral(", m_userIntercomSummaries={") + summaries.join(QStringLiteral(", "))
            + QLatin1Char('}');
    return text + QLatin1Char(']');
}

} // namespace client_server_protocol
