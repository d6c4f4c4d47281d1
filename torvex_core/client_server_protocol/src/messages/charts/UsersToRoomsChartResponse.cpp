/*
 * Turns the users-to-rooms chart answer into an argument list and back. The list holds the request
 * id and the chart as one byte array, where empty bytes have a meaning of their own that fromArgs
 * and toArgs must share.
 */
#include "messages/charts/UsersToRoomsChartResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/NetworkMessageUtil.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

UsersToRoomsChartResponse::UsersToRoomsChartResponse()
    : Response(NetworkMessageType::UsersToRoomsChartResponse)
{
}

UsersToRoomsChartResponse::UsersToRoomsChartResponse(qint32 requestId, const UsersToRoomsChart &chart)
    : Response(NetworkMessageType::UsersToRoomsChartResponse, requestId, ResponseError())
    , m_chart(chart)
{
}

UsersToRoomsChartResponse UsersToRoomsChartResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray chartBytes;
    UsersToRoomsChart chart;
    // Empty bytes skip the decoder and leave the chart as constructed; other bytes must decode, or
    // the whole list is wrong.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &chartBytes)
          && (chartBytes.isEmpty() || NetworkMessageUtil::fromByteArray(chartBytes, &chart)))) {
        WRONG_ARGS_LOG.log(args);
        return UsersToRoomsChartResponse();
    }
    return UsersToRoomsChartResponse(requestId, chart);
}

ArgList UsersToRoomsChartResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    // A null chart with request id 7 is written as 7 and an empty array, which fromArgs accepts
    // and reads back as request id 7 with a default-constructed chart.
    args.addByteArray(m_chart.isNull() ? QByteArray() : NetworkMessageUtil::toByteArray(m_chart));
    return args;
}

QString UsersToRoomsChartResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_chart.toString()"), m_chart.toString());
    return builder.toString();
}

} // namespace client_server_protocol
