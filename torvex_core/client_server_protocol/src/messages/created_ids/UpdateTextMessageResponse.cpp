/*
 * Carries the outcome of changing a text message, with the same three items as
 * CreateTextMessageResponse: request id, error, message id. The type passed to the base class is
 * what tells the two apart, since their argument lists look alike.
 */
#include "messages/created_ids/UpdateTextMessageResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

UpdateTextMessageResponse::UpdateTextMessageResponse()
    : Response(NetworkMessageType::UpdateTextMessageResponse)
{
}

// Keeps the argument list at full length after an error: request 7 that fails is written as 7, the
// error and -1, which fromArgs accepts.
UpdateTextMessageResponse::UpdateTextMessageResponse(qint32 requestId, const ResponseError &error)
    : UpdateTextMessageResponse(requestId, error, -1)
{
}

UpdateTextMessageResponse::UpdateTextMessageResponse(qint32 requestId, qint64 updatedTextMessageId)
    : UpdateTextMessageResponse(requestId, ResponseError(), updatedTextMessageId)
{
}

UpdateTextMessageResponse::UpdateTextMessageResponse(qint32 requestId, const ResponseError &error,
                                                     qint64 updatedTextMessageId)
    : Response(NetworkMessageType::UpdateTextMessageResponse, requestId, error)
    , m_updatedTextMessageId(updatedTextMessageId)
{
}

UpdateTextMessageResponse UpdateTextMessageResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 updatedTextMessageId = it.readInt64();
    // Checked once after the last read, since a failure in any of the three leads to the same
    // result: the arguments are logged and a default-built response is returned, without the
    // request id that may have been read.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return UpdateTextMessageResponse();
    }
    return UpdateTextMessageResponse(requestId, error, updatedTextMessageId);
}

ArgList UpdateTextMessageResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_updatedTextMessageId);
    return args;
}

QString UpdateTextMessageResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_updatedTextMessageId"), m_updatedTextMessageId);
    return builder.toString();
}

} // namespace client_server_protocol
