/*
 * Answers a logout with a request id and an error, the error travelling as a byte array in the
 * second item.
 */
#include "messages/connection/LogoutResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

LogoutResponse::LogoutResponse()
    : Response(NetworkMessageType::LogoutResponse)
{
}

LogoutResponse::LogoutResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::LogoutResponse, requestId, error)
{
}

LogoutResponse LogoutResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // The bytes are decoded before the reader is checked, so fromByteArray also runs when the item
    // couldn't be read; that result is thrown away below.
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return LogoutResponse();
    }
    return LogoutResponse(requestId, error);
}

ArgList LogoutResponse::toArgs() const
{
    // The head has to supply both items that fromArgs reads, the id first and then the error,
    // since nothing is added here.
    return headArgs();
}

QString LogoutResponse::toString() const
{
    return debugStringBuilder(Q_FUNC_INFO).toString();
}

} // namespace client_server_protocol
