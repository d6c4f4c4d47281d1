/*
 * Rebuilds the server health response in two stages: first the plain items, then the health object
 * from its bytes. Each stage has its own log line, and a failure in either gives a default-built
 * response.
 */
#include "messages/diagnostics/ServerHealthResponse.h"

#include "core/WrongArgsLog.h"
#include "serialization/ArgList.h"

#include <QDebug>

#include <tuple>

namespace client_server_protocol {

ServerHealthResponse ServerHealthResponse::fromArgs(const ArgList &args)
{
    // The fields with the health as its raw bytes.
    using RawItems = MessageFields<QByteArray, QString, qint16, qint16, qint64, qint32, qint32>;
    qint32 requestId = 0;
    RawItems::Values items = RawItems::readStartValues(form);
    // Reading starts at index 1, behind the request id.
    if (!(args.getInt32(0, &requestId) && RawItems::read(args, 1, form, &items))) {
        WRONG_ARGS_LOG.log(args);
        return ServerHealthResponse();
    }
    TorvexServerHealth health;
    ServerHealthSerializer::fromByteArray(std::get<0>(items), &health);
    if (health.isNull()) {
        qCritical() << "Cannot create TorvexServerHealth from QByteArray";
        return ServerHealthResponse();
    }
    // Unpacks the tuple into constructor arguments; the unnamed first parameter drops the raw
    // bytes, and the decoded health takes their place.
    return std::apply(
        [requestId, &health](const QByteArray &, const auto &...rest) {
            return ServerHealthResponse(requestId, health, rest...);
        },
        items);
}

} // namespace client_server_protocol
