/*
 * Converts the request that announces a new attachment to and from its argument list, and gives
 * its debug text. fromArgs reads by position and builds the object through the value constructor;
 * toArgs appends the fields in the matching order.
 */
#include "messages/text_messages/CreateAttachmentRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

CreateAttachmentRequest::CreateAttachmentRequest()
    : Request(NetworkMessageType::CreateAttachmentRequest)
{
}

CreateAttachmentRequest::CreateAttachmentRequest(qint32 requestId, qint64 roomId, qint64 textMessageId,
                                                 const QString &fileName, qint64 fileSize)
    : Request(NetworkMessageType::CreateAttachmentRequest, requestId)
    , m_roomId(roomId)
    , m_textMessageId(textMessageId)
    , m_fileName(fileName)
    , m_fileSize(fileSize)
{
}

CreateAttachmentRequest CreateAttachmentRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    qint64 textMessageId = 0;
    QString fileName;
    qint64 fileSize = 0;
    // The chain stops at the first item that is missing or of another type, so the locals may be
    // only partly filled. They are used only when all five reads succeed.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &textMessageId)
          && args.getString(3, &fileName) && args.getInt64(4, &fileSize))) {
        WRONG_ARGS_LOG.log(args);
        return CreateAttachmentRequest();
    }
    return CreateAttachmentRequest(requestId, roomId, textMessageId, fileName, fileSize);
}

ArgList CreateAttachmentRequest::toArgs() const
{
    ArgList args = headArgs();
    // These land after the head items, at positions 1 to 4 as fromArgs expects. Room and message
    // ids are both Int64, so swapping them would raise no error.
    args.addInt64(m_roomId);
    args.addInt64(m_textMessageId);
    args.addString(m_fileName);
    args.addInt64(m_fileSize);
    return args;
}

QString CreateAttachmentRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_fileName"), m_fileName);
    builder.addInt64(QStringLiteral("m_fileSize"), m_fileSize);
    return builder.toString();
}

} // namespace client_server_protocol
