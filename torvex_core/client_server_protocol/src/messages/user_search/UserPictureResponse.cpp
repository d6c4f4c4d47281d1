/*
 * Converts the answer to a picture query to and from an argument list, and to debug text. The
 * layout is request id, status, user id, picture. The status travels as a small integer and is
 * mapped through a table that also supplies its display name, while the picture is packed into one
 * item by UserPictureSerializer.
 */
#include "messages/user_search/UserPictureResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/UserPictureSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "prime/EnumerationTable.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserPictureSerializer;

namespace {

// Lists the known statuses with their names. A status added to the enum needs an entry here, or it
// is treated as unexpected.
constexpr EnumerationEntry kUserPictureStatusEntries[] = {
    {UserPictureResponse::StatusNotFound, "StatusNotFound"},
    {UserPictureResponse::StatusNotModified, "StatusNotModified"},
    {UserPictureResponse::CreatedOrUpdated, "CreatedOrUpdated"},
};

// The fallback stands in for a number that has no entry, so an unknown status is read as
// StatusNotModified and does not reject the message.
constexpr EnumerationTable kUserPictureStatusTable(kUserPictureStatusEntries,
                                                   {.fallback = UserPictureResponse::StatusNotModified,
                                                    .fromIntLogText = "Unexpected statusValue:",
                                                    .nameLogText = "Unexpected status:",
                                                    .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

UserPictureResponse::UserPictureResponse()
    : Response(NetworkMessageType::UserPictureResponse)
{
}

UserPictureResponse::UserPictureResponse(qint32 requestId, Status status, qint64 userId,
                                         const UserPicture &userPicture)
    : Response(NetworkMessageType::UserPictureResponse, requestId, ResponseError())
    , m_status(status)
    , m_userId(userId)
    , m_userPicture(userPicture)
{
}

UserPictureResponse::Status UserPictureResponse::castToStatus(qint8 statusValue)
{
    return Status(kUserPictureStatusTable.fromInt(statusValue));
}

QString UserPictureResponse::displayName(Status status)
{
    return kUserPictureStatusTable.name(status);
}

UserPictureResponse UserPictureResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // Kept as a plain number until all items are known to be readable; castToStatus turns it into
    // a status only when the response is built.
    const qint8 statusValue = it.readInt8();
    const qint64 userId = it.readInt64();
    const QByteArray pictureBytes = it.readByteArray();
    UserPicture userPicture;
    // The order matters: after a failed read the || skips the unpacking, so the serializer is not
    // given bytes from a broken list. A picture that cannot be unpacked rejects the response just
    // as a missing item does.
    if (it.hasError() || !UserPictureSerializer::fromByteArray(pictureBytes, &userPicture)) {
        WRONG_ARGS_LOG.log(args);
        return UserPictureResponse();
    }
    return UserPictureResponse(requestId, castToStatus(statusValue), userId, userPicture);
}

ArgList UserPictureResponse::toArgs() const
{
    // The list is built from scratch with the request id alone in front, since fromArgs expects
    // the status directly after it and reads no error item.
    ArgList args;
    args.addInt32(requestId());
    args.addInt8(m_status);
    args.addInt64(m_userId);
    args.addByteArray(UserPictureSerializer::toByteArray(m_userPicture));
    return args;
}

QString UserPictureResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("displayName(m_status)"), displayName(m_status));
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_userPicture.toString()"), m_userPicture.toString());
    return builder.toString();
}

} // namespace client_server_protocol
