/*
 * Converts the answer with the TLS certificate options to and from an argument list and prints it
 * for debugging. An unreadable list is logged with the record masked and becomes a
 * default-constructed answer, while a readable list keeps its request id and error even when the
 * record bytes do not parse.
 */
#include "messages/options/ServerSslOptionsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

namespace {

// Holds the record with its secrets, masked in the log line.
constexpr int recordItem = 2;

} // namespace

ServerSslOptionsResponse::ServerSslOptionsResponse()
    : Response(NetworkMessageType::ServerSslOptionsResponse)
{
}

ServerSslOptionsResponse::ServerSslOptionsResponse(qint32 requestId, const ResponseError &error,
                                                   const ServerSslOptions &serverSslOptions)
    : Response(NetworkMessageType::ServerSslOptionsResponse, requestId, error)
    , m_serverSslOptions(serverSslOptions)
{
}

ServerSslOptionsResponse ServerSslOptionsResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const QByteArray recordBytes = it.readByteArray();
    if (it.hasError()) {
        // Items count from zero: 0 is the request id, 1 the error and 2 the record, so index 2
        // keeps the private key out of the log.
        WRONG_ARGS_LOG.log(args, {recordItem});
        return ServerSslOptionsResponse();
    }
    // Bytes that form no record give the null record; the answer itself stays good.
    return ServerSslOptionsResponse(requestId, error, ServerSslOptions::fromByteArray(recordBytes));
}

ArgList ServerSslOptionsResponse::toArgs() const
{
    ArgList args = headArgs();
    // The record has to come directly after the head to land at the index that fromArgs masks.
    args.addByteArray(m_serverSslOptions.toByteArray());
    return args;
}

QString ServerSslOptionsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_serverSslOptions.toString()"), m_serverSslOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
