/*
 * Converts the check of a mailed code to and from an argument list and prints it for debugging.
 * The request id, user name, address and code travel in that order, which reader and writer must
 * share. The code gets separate handling in both kinds of diagnostic output: its index goes to the
 * log of wrong arguments, and only its length goes into the debug text.
 */
#include "messages/registration/CheckEmailAddressVerificationCodeRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

namespace {

// Counted from 0 with the request id first: user name 1, address 2, code 3. It must be changed
// along with the order of the items.
constexpr int kCheckedVerificationCodeItem = 3;

} // namespace

CheckEmailAddressVerificationCodeRequest::CheckEmailAddressVerificationCodeRequest()
    : Request(NetworkMessageType::CheckEmailAddressVerificationCodeRequest)
{
}

CheckEmailAddressVerificationCodeRequest::CheckEmailAddressVerificationCodeRequest(qint32 requestId,
                                                                                   const QString &userName,
                                                                                   const QString &emailAddress,
                                                                                   const QString &verificationCode)
    : Request(NetworkMessageType::CheckEmailAddressVerificationCodeRequest, requestId)
    , m_userName(userName)
    , m_emailAddress(emailAddress)
    , m_verificationCode(verificationCode)
{
}

CheckEmailAddressVerificationCodeRequest CheckEmailAddressVerificationCodeRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QString userName = it.readString();
    const QString emailAddress = it.readString();
    const QString verificationCode = it.readString();
    // The error state is asked for once, after all four reads, and before any of the values is
    // used.
    if (it.hasError()) {
        // Passing the index tells the logger which item holds the code.
        WRONG_ARGS_LOG.log(args, {kCheckedVerificationCodeItem});
        return CheckEmailAddressVerificationCodeRequest();
    }
    return CheckEmailAddressVerificationCodeRequest(requestId, userName, emailAddress, verificationCode);
}

ArgList CheckEmailAddressVerificationCodeRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addString(m_userName);
    args.addString(m_emailAddress);
    args.addString(m_verificationCode);
    return args;
}

QString CheckEmailAddressVerificationCodeRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userName"), m_userName);
    builder.add(QStringLiteral("m_emailAddress"), m_emailAddress);
    // Prints the length in place of the code: a code of six characters shows up as 6.
    builder.addInt(QStringLiteral("m_verificationCode.size()"), int(m_verificationCode.size()));
    return builder.toString();
}

} // namespace client_server_protocol
