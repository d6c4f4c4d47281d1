/*
 * Carries the result of mailing a verification code between its typed form and the argument list:
 * request id, outcome as one byte, error text. Reading passes the byte through the outcome type's
 * fromInt(), and writing takes it back with value(). The reading and writing orders must stay
 * equal.
 */
#include "messages/registration/SendEmailAddressVerificationCodeResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SendEmailAddressVerificationCodeResponse::SendEmailAddressVerificationCodeResponse()
    : Response(NetworkMessageType::SendEmailAddressVerificationCodeResponse)
{
}

// The base gets a default ResponseError because the outcome has its own field; a failed mailing is
// reported there and not through the base.
SendEmailAddressVerificationCodeResponse::SendEmailAddressVerificationCodeResponse(
    qint32 requestId, SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError,
    const QString &errorString)
    : Response(NetworkMessageType::SendEmailAddressVerificationCodeResponse, requestId, ResponseError())
    , m_sendEmailAddressVerificationCodeError(sendEmailAddressVerificationCodeError)
    , m_errorString(errorString)
{
}

SendEmailAddressVerificationCodeResponse SendEmailAddressVerificationCodeResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint8 outcomeValue = it.readInt8();
    const QString errorString = it.readString();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SendEmailAddressVerificationCodeResponse();
    }
    // An unknown outcome is not a read error: a byte of 9 becomes UnspecifiedError, and the
    // response keeps its request id and text.
    return SendEmailAddressVerificationCodeResponse(
        requestId, SendEmailAddressVerificationCodeError::fromInt(outcomeValue), errorString);
}

ArgList SendEmailAddressVerificationCodeResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addInt8(m_sendEmailAddressVerificationCodeError.value());
    args.addString(m_errorString);
    return args;
}

QString SendEmailAddressVerificationCodeResponse::toString() const
{
    // The qualified call picks NetworkMessage's builder even if Response has one of its own, and
    // the request id is added by hand on the next line.
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_sendEmailAddressVerificationCodeError.name()"),
                m_sendEmailAddressVerificationCodeError.name());
    builder.add(QStringLiteral("m_errorString"), m_errorString);
    return builder.toString();
}

} // namespace client_server_protocol
