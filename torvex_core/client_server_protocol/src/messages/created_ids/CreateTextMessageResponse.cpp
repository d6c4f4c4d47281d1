/*
 * Carries the outcome of creating a text message: the new message's id on success, or an error
 * with -1 in its place. fromArgs takes the items in the order in which toArgs writes them, and
 * gives back a default-built response if one of them cannot be read.
 */
#include "messages/created_ids/CreateTextMessageResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

CreateTextMessageResponse::CreateTextMessageResponse()
    : Response(NetworkMessageType::CreateTextMessageResponse)
{
}

CreateTextMessageResponse::CreateTextMessageResponse(qint32 requestId, const ResponseError &error)
    : CreateTextMessageResponse(requestId, error, -1)
{
}

// Success is expressed by a default ResponseError, so a caller with a new id need not supply one.
CreateTextMessageResponse::CreateTextMessageResponse(qint32 requestId, qint64 createdTextMessageId)
    : CreateTextMessageResponse(requestId, ResponseError(), createdTextMessageId)
{
}

CreateTextMessageResponse::CreateTextMessageResponse(qint32 requestId, const ResponseError &error,
                                                     qint64 createdTextMessageId)
    : Response(NetworkMessageType::CreateTextMessageResponse, requestId, error)
    , m_createdTextMessageId(createdTextMessageId)
{
}

CreateTextMessageResponse CreateTextMessageResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // The error travels as a byte array of its own and is decoded before the reads are checked; if
    // a read failed, the decoded value is dropped with the rest.
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 createdTextMessageId = it.readInt64();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return CreateTextMessageResponse();
    }
    return CreateTextMessageResponse(requestId, error, createdTextMessageId);
}

ArgList CreateTextMessageResponse::toArgs() const
{
    // headArgs() has to supply the request id and the error, because fromArgs reads those two
    // before the message id.
    ArgList args = headArgs();
    args.addInt64(m_createdTextMessageId);
    return args;
}

QString CreateTextMessageResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_createdTextMessageId"), m_createdTextMessageId);
    return builder.toString();
}

} // namespace client_server_protocol
