/*
 * Converts the request for a mailed verification code to and from its argument list and renders it
 * as text. The reading and writing methods mirror each other: request id, user name, e-mail
 * address. Both strings have the same type, so a change of order on one side alone would swap them
 * without a read error.
 */
#include "messages/registration/SendEmailAddressVerificationCodeRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SendEmailAddressVerificationCodeRequest::SendEmailAddressVerificationCodeRequest()
    : Request(NetworkMessageType::SendEmailAddressVerificationCodeRequest)
{
}

SendEmailAddressVerificationCodeRequest::SendEmailAddressVerificationCodeRequest(qint32 requestId,
                                                                                 const QString &userName,
                                                                                 const QString &emailAddress)
    : Request(NetworkMessageType::SendEmailAddressVerificationCodeRequest, requestId)
    , m_userName(userName)
    , m_emailAddress(emailAddress)
{
}

SendEmailAddressVerificationCodeRequest SendEmailAddressVerificationCodeRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QString userName = it.readString();
    const QString emailAddress = it.readString();
    // One check covers the three reads above, which run even after an earlier one has failed, so
    // none of the values may be used before it. On failure the id is dropped too.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SendEmailAddressVerificationCodeRequest();
    }
    return SendEmailAddressVerificationCodeRequest(requestId, userName, emailAddress);
}

ArgList SendEmailAddressVerificationCodeRequest::toArgs() const
{
    // The head has to supply the request id, since fromArgs() reads that before the two strings.
    ArgList args = headArgs();
    args.addString(m_userName);
    args.addString(m_emailAddress);
    return args;
}

QString SendEmailAddressVerificationCodeRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userName"), m_userName);
    builder.add(QStringLiteral("m_emailAddress"), m_emailAddress);
    return builder.toString();
}

} // namespace client_server_protocol
