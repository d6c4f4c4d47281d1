/*
 * Converts the yes-or-no answer to a code check to and from two items, the request id and a bool.
 * Since no error is sent, a response built from values gets a default ResponseError, and the
 * reader has nothing to restore for it.
 */
#include "messages/registration/CheckEmailAddressVerificationCodeResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

CheckEmailAddressVerificationCodeResponse::CheckEmailAddressVerificationCodeResponse()
    : Response(NetworkMessageType::CheckEmailAddressVerificationCodeResponse)
{
}

CheckEmailAddressVerificationCodeResponse::CheckEmailAddressVerificationCodeResponse(qint32 requestId,
                                                                                     bool isVerificationCodeValid)
    : Response(NetworkMessageType::CheckEmailAddressVerificationCodeResponse, requestId, ResponseError())
    , m_isVerificationCodeValid(isVerificationCodeValid)
{
}

CheckEmailAddressVerificationCodeResponse CheckEmailAddressVerificationCodeResponse::fromArgs(const ArgList &args)
{
    // The reader moves through the list in order, so these two reads must follow the order in
    // which toArgs adds the items.
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const bool isVerificationCodeValid = it.readBool();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        // A wrong list gives the default response, built without a request id, so nothing read
        // before the error is passed on.
        return CheckEmailAddressVerificationCodeResponse();
    }
    return CheckEmailAddressVerificationCodeResponse(requestId, isVerificationCodeValid);
}

ArgList CheckEmailAddressVerificationCodeResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addBool(m_isVerificationCodeValid);
    return args;
}

QString CheckEmailAddressVerificationCodeResponse::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    // The request id is added by hand here, next to the answer.
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addBool(QStringLiteral("m_isVerificationCodeValid"), m_isVerificationCodeValid);
    return builder.toString();
}

} // namespace client_server_protocol
