/*
 * Builds, writes, reads and prints the reply to a login. toArgs() writes five items in a fixed
 * order, and fromArgs() reads them in sequence, accepting a list that ends after the third or
 * fourth. The session id is kept out of both the debug text and the log line of a refused list.
 */
#include "messages/login/LoginResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

namespace {

// The index of the session id in the list; masked in the log line of a refused list.
constexpr int userSessionIdIndex = 2;

} // namespace

LoginResponse::LoginResponse()
    : Response(NetworkMessageType::LoginResponse)
{
}

// Sets the error in memory only: toArgs() writes the status but no error item.
LoginResponse::LoginResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::LoginResponse, requestId, error)
{
}

LoginResponse::LoginResponse(qint32 requestId, LoginResponseStatus status, const QByteArray &userSessionId,
                             qint64 userId, bool isCloudModeEnabled)
    : Response(NetworkMessageType::LoginResponse, requestId, ResponseError())
    , m_status(status)
    , m_userSessionId(userSessionId)
    , m_userId(userId)
    , m_isCloudModeEnabled(isCloudModeEnabled)
{
}

LoginResponse LoginResponse::fromArgs(const ArgList &args)
{
    // Each read moves on to the next item, so these lines must keep the order of toArgs().
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const int statusValue = it.readInt8();
    const QByteArray userSessionId = it.readByteArray();
    // Older servers ended the list after the session id.
    const qint64 userId = it.hasNext() ? it.readInt64() : -1;
    // Can be present only after a user id: three items give -1 and false, four give the user id
    // and false, five give both values.
    const bool isCloudModeEnabled = it.hasNext() ? it.readBool() : false;
    // Checked once after all the reads; until then the values above may come from a failed read.
    if (it.hasError()) {
        // The whole list is logged, so the session id's index is passed along to mask it.
        WRONG_ARGS_LOG.log(args, {userSessionIdIndex});
        return LoginResponse();
    }
    return LoginResponse(requestId, LoginResponseStatus::fromInt(statusValue), userSessionId, userId,
                         isCloudModeEnabled);
}

ArgList LoginResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addInt8(m_status.value());
    // Must stay third, at userSessionIdIndex; if it moved, the log would mask another item and
    // show this one.
    args.addByteArray(m_userSessionId);
    args.addInt64(m_userId);
    args.addBool(m_isCloudModeEnabled);
    return args;
}

QString LoginResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_status.name()"), m_status.name());
    // Prints the length only, because the session id is a credential.
    builder.addInt64(QStringLiteral("m_userSessionId.size()"), m_userSessionId.size());
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.addBool(QStringLiteral("m_isCloudModeEnabled"), m_isCloudModeEnabled);
    return builder.toString();
}

} // namespace client_server_protocol
