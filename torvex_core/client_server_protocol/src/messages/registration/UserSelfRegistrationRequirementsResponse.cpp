/*
 * Carries the server's two self-registration settings between typed form and argument list:
 * request id, then whether registration is enabled, then whether e-mail verification is required.
 * The reader, the writer and the constructor keep the two flags in this same order. Since both are
 * plain bools, swapping them in one place would compile and read without error but reverse their
 * meaning.
 */
#include "messages/registration/UserSelfRegistrationRequirementsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

UserSelfRegistrationRequirementsResponse::UserSelfRegistrationRequirementsResponse()
    : Response(NetworkMessageType::UserSelfRegistrationRequirementsResponse)
{
}

// The default ResponseError leaves the base without a failure to report; toArgs() writes no item
// for it.
UserSelfRegistrationRequirementsResponse::UserSelfRegistrationRequirementsResponse(qint32 requestId,
                                                                                   bool isUserSelfRegistrationEnabled,
                                                                                   bool isEmailVerificationRequired)
    : Response(NetworkMessageType::UserSelfRegistrationRequirementsResponse, requestId, ResponseError())
    , m_isUserSelfRegistrationEnabled(isUserSelfRegistrationEnabled)
    , m_isEmailVerificationRequired(isEmailVerificationRequired)
{
}

UserSelfRegistrationRequirementsResponse UserSelfRegistrationRequirementsResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const bool isUserSelfRegistrationEnabled = it.readBool();
    const bool isEmailVerificationRequired = it.readBool();
    // The flags count only once this check has passed. A list that ends after the first flag is
    // rejected as a whole, so a half-read answer never reaches the caller.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return UserSelfRegistrationRequirementsResponse();
    }
    return UserSelfRegistrationRequirementsResponse(requestId, isUserSelfRegistrationEnabled,
                                                    isEmailVerificationRequired);
}

ArgList UserSelfRegistrationRequirementsResponse::toArgs() const
{
    // The list is started empty and the request id added by hand, as the first item, where
    // fromArgs() expects it. For id 5 with registration open and no verification needed, the items
    // are 5, true, false.
    ArgList args;
    args.addInt32(requestId());
    args.addBool(m_isUserSelfRegistrationEnabled);
    args.addBool(m_isEmailVerificationRequired);
    return args;
}

QString UserSelfRegistrationRequirementsResponse::toString() const
{
    // Naming NetworkMessage bypasses any builder Response may declare, so the id is added
    // explicitly below.
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addBool(QStringLiteral("m_isUserSelfRegistrationEnabled"), m_isUserSelfRegistrationEnabled);
    builder.addBool(QStringLiteral("m_isEmailVerificationRequired"), m_isEmailVerificationRequired);
    return builder.toString();
}

} // namespace client_server_protocol
