/*
 * Carries the self-registration options record in an answer, together with the request id and the
 * error. fromArgs() and toArgs() must agree on the order id, error, record, because the items are
 * told apart by position alone. toString() adds the record's own text to the common debug text.
 */
#include "messages/options/UserSelfRegistrationOptionsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

UserSelfRegistrationOptionsResponse::UserSelfRegistrationOptionsResponse()
    : Response(NetworkMessageType::UserSelfRegistrationOptionsResponse)
{
}

// The record is kept whatever the error says, so toArgs() writes a record item for a failed answer
// as well.
UserSelfRegistrationOptionsResponse::UserSelfRegistrationOptionsResponse(
    qint32 requestId, const ResponseError &error, const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : Response(NetworkMessageType::UserSelfRegistrationOptionsResponse, requestId, error)
    , m_userSelfRegistrationOptions(userSelfRegistrationOptions)
{
}

UserSelfRegistrationOptionsResponse UserSelfRegistrationOptionsResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const QByteArray recordBytes = it.readByteArray();
    // Checked once after all reads and before the response is built, so a failed read is logged
    // and gives the default response.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return UserSelfRegistrationOptionsResponse();
    }
    // Bytes that form no record give the null record; the answer itself stays good.
    return UserSelfRegistrationOptionsResponse(requestId, error,
                                               UserSelfRegistrationOptions::fromByteArray(recordBytes));
}

ArgList UserSelfRegistrationOptionsResponse::toArgs() const
{
    ArgList args = headArgs();
    // The record has to follow the head items directly: fromArgs() expects it as item 2, counted
    // from 0.
    args.addByteArray(m_userSelfRegistrationOptions.toByteArray());
    return args;
}

QString UserSelfRegistrationOptionsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userSelfRegistrationOptions.toString()"), m_userSelfRegistrationOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
