/*
 * Moves the login data between typed fields and a positional argument list: request id, user name,
 * password, client type, device token, certificate flag. The first three items are required, while
 * the later ones are read only when the list is long enough, so shorter lists from old clients are
 * still accepted. toArgs writes the optional items too, whatever their values. The password and
 * the token are kept out of the text form and are pointed out to the log by position.
 */
#include "messages/connection/LoginRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

constexpr int kLoginPasswordItem = 2;
constexpr int clientDeviceTokenItem = 4;

} // namespace

LoginRequest::LoginRequest()
    : Request(NetworkMessageType::LoginRequest)
{
}

LoginRequest::LoginRequest(qint32 requestId, const QString &userName, const QString &password, ClientType clientType,
                           const QString &clientDeviceToken, bool isClientSignedByProductionCertificate)
    : Request(NetworkMessageType::LoginRequest, requestId)
    , m_userName(userName)
    , m_password(password)
    , m_clientType(clientType)
    , m_clientDeviceToken(clientDeviceToken)
    , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
{
}

LoginRequest LoginRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QString userName;
    QString password;
    // These initial values are what a short list ends up with: Unknown here, an empty token, and
    // true for the certificate flag.
    qint8 clientTypeValue = ClientType::Unknown;
    QString clientDeviceToken;
    bool isClientSignedByProductionCertificate = true;
    // Counts include the request id. With 3 or 4 items neither type nor token is read, so a lone
    // fourth item is ignored; with 5 both must be readable; from 6 on the flag must be readable
    // too. An optional item that is present but malformed refuses the whole login instead of
    // falling back to its default.
    if (!(args.getInt32(0, &requestId) && args.getString(1, &userName) && args.getString(kLoginPasswordItem, &password)
          && (args.count() < 5
              || (args.getInt8(3, &clientTypeValue) && args.getString(clientDeviceTokenItem, &clientDeviceToken)))
          && (args.count() < 6 || args.getBool(5, &isClientSignedByProductionCertificate)))) {
        WRONG_ARGS_LOG.log(args, {kLoginPasswordItem, clientDeviceTokenItem});
        return LoginRequest();
    }
    return LoginRequest(requestId, userName, password, ClientType::fromInt(clientTypeValue), clientDeviceToken,
                        isClientSignedByProductionCertificate);
}

ArgList LoginRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addString(m_userName);
    args.addString(m_password);
    // Narrowed to one byte because fromArgs reads this item with getInt8.
    args.addInt8(qint8(m_clientType.toInt()));
    args.addString(m_clientDeviceToken);
    args.addBool(m_isClientSignedByProductionCertificate);
    return args;
}

QString LoginRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // The password is left out on purpose, even its length; the token below shows only its length.
    builder.add(QStringLiteral("m_userName"), m_userName);
    builder.add(QStringLiteral("m_clientType.name()"), m_clientType.name());
    builder.addInt64(QStringLiteral("m_clientDeviceToken.size()"), m_clientDeviceToken.size());
    builder.addBool(QStringLiteral("m_isClientSignedByProductionCertificate"), m_isClientSignedByProductionCertificate);
    return builder.toString();
}

} // namespace client_server_protocol
