/*
 * Turns a request about a range of attachment ids in a room into an argument list, back again, and
 * into debug text. The range is not an item of its own: toArgs splits it into first and last id,
 * and fromArgs puts it together again.
 */
#include "messages/sync/AttachmentIdToLastModifiedRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AttachmentIdToLastModifiedRequest::AttachmentIdToLastModifiedRequest()
    : Request(NetworkMessageType::AttachmentIdToLastModifiedRequest)
{
}

AttachmentIdToLastModifiedRequest::AttachmentIdToLastModifiedRequest(qint32 requestId, qint64 roomId,
                                                                     const EntityIdRange &attachmentIdRange)
    : Request(NetworkMessageType::AttachmentIdToLastModifiedRequest, requestId)
    , m_roomId(roomId)
    , m_attachmentIdRange(attachmentIdRange)
{
}

AttachmentIdToLastModifiedRequest AttachmentIdToLastModifiedRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    qint64 firstId = 0;
    qint64 lastId = 0;
    // All four numbers must be readable before a range is built; otherwise the list is logged and
    // a default-built request is returned.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &firstId)
          && args.getInt64(3, &lastId))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentIdToLastModifiedRequest();
    }
    return AttachmentIdToLastModifiedRequest(requestId, roomId, EntityIdRange(firstId, lastId));
}

ArgList AttachmentIdToLastModifiedRequest::toArgs() const
{
    ArgList args = headArgs();
    // Request 7 for attachments 100 to 250 of room 40 travels as 7, 40, 100, 250. First and last
    // id have the same type, so swapping these lines would still be read without an error but turn
    // the range around.
    args.addInt64(m_roomId);
    args.addInt64(m_attachmentIdRange.firstEntityId());
    args.addInt64(m_attachmentIdRange.lastEntityId());
    return args;
}

QString AttachmentIdToLastModifiedRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_attachmentIdRange.toString()"), m_attachmentIdRange.toString());
    return builder.toString();
}

} // namespace client_server_protocol
