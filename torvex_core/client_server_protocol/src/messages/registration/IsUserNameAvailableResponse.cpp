/*
 * Converts the answer about a user name to and from two items, the request id and a bool. No error
 * item is written, so the constructor that takes values fills in a default ResponseError.
 */
#include "messages/registration/IsUserNameAvailableResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

IsUserNameAvailableResponse::IsUserNameAvailableResponse()
    : Response(NetworkMessageType::IsUserNameAvailableResponse)
{
}

IsUserNameAvailableResponse::IsUserNameAvailableResponse(qint32 requestId, bool isUserNameAvailable)
    : Response(NetworkMessageType::IsUserNameAvailableResponse, requestId, ResponseError())
    , m_isUserNameAvailable(isUserNameAvailable)
{
}

IsUserNameAvailableResponse IsUserNameAvailableResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    bool isUserNameAvailable = false;
    // Both items must be present and of the right type; a missing answer is logged as a wrong list
    // and is not taken as false.
    if (!(args.getInt32(0, &requestId) && args.getBool(1, &isUserNameAvailable))) {
        WRONG_ARGS_LOG.log(args);
        return IsUserNameAvailableResponse();
    }
    return IsUserNameAvailableResponse(requestId, isUserNameAvailable);
}

ArgList IsUserNameAvailableResponse::toArgs() const
{
    // The list starts empty and the request id is added explicitly, which puts the answer at index
    // 1, where fromArgs looks for it.
    ArgList args;
    args.addInt32(requestId());
    args.addBool(m_isUserNameAvailable);
    return args;
}

QString IsUserNameAvailableResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addBool(QStringLiteral("m_isUserNameAvailable"), m_isUserNameAvailable);
    return builder.toString();
}

} // namespace client_server_protocol
