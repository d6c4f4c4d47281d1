/*
 * Converts a self-registration request to and from its argument list and renders it as text.
 * Reading and writing share one order: request id, user name, password, e-mail address,
 * verification code. The positions of the two secrets in that order are also fixed as constants
 * for the error log, so a change of layout touches the reader, the writer and the constants
 * together.
 */
#include "messages/registration/UserSelfRegistrationRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

namespace {

// Positions count from 0 and include the request id: id 0, user name 1, password 2, e-mail address
// 3, code 4. An item inserted ahead of a secret shifts it, and the log would then treat the wrong
// item as secret.
constexpr int kSelfRegistrationPasswordItem = 2;
constexpr int kSelfRegistrationCodeItem = 4;

} // namespace

UserSelfRegistrationRequest::UserSelfRegistrationRequest()
    : Request(NetworkMessageType::UserSelfRegistrationRequest)
{
}

UserSelfRegistrationRequest::UserSelfRegistrationRequest(qint32 requestId, const QString &userName,
                                                         const QString &password, const QString &emailAddress,
                                                         const QString &verificationCode)
    : Request(NetworkMessageType::UserSelfRegistrationRequest, requestId)
    , m_userName(userName)
    , m_password(password)
    , m_emailAddress(emailAddress)
    , m_verificationCode(verificationCode)
{
}

UserSelfRegistrationRequest UserSelfRegistrationRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QString userName = it.readString();
    const QString password = it.readString();
    const QString emailAddress = it.readString();
    const QString verificationCode = it.readString();
    if (it.hasError()) {
        // The raw list still holds the password and the code here, so their positions go along
        // with it to keep their text out of the log line.
        WRONG_ARGS_LOG.log(args, {kSelfRegistrationPasswordItem, kSelfRegistrationCodeItem});
        return UserSelfRegistrationRequest();
    }
    return UserSelfRegistrationRequest(requestId, userName, password, emailAddress, verificationCode);
}

ArgList UserSelfRegistrationRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addString(m_userName);
    args.addString(m_password);
    args.addString(m_emailAddress);
    args.addString(m_verificationCode);
    return args;
}

QString UserSelfRegistrationRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userName"), m_userName);
    // QString::size() counts UTF-16 code units, so a character outside the basic plane adds 2.
    builder.addInt(QStringLiteral("m_password.size()"), int(m_password.size()));
    builder.add(QStringLiteral("m_emailAddress"), m_emailAddress);
    builder.addInt(QStringLiteral("m_verificationCode.size()"), int(m_verificationCode.size()));
    return builder.toString();
}

} // namespace client_server_protocol
