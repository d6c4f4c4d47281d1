#include "messages/sync/LatestTextMessagesInRoomResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serializers/AttachmentSerializer.h"
#include "serializers/ListByteBudget.h"
#include "serializers/TextMessageSerializer.h"

#include <QDebug>

namespace client_server_protocol {

namespace {

// The item between the messages and the attachments is written empty and never read.
constexpr int attachmentsItem = 4;

} // namespace

LatestTextMessagesInRoomResponse::LatestTextMessagesInRoomResponse()
    : Response(NetworkMessageType::LatestTextMessagesInRoomResponse)
{
}

LatestTextMessagesInRoomResponse::LatestTextMessagesInRoomResponse(qint32 requestId, qint64 roomId,
                                                                   const TextMessageSet &textMessages,
                                                                   const AttachmentSet &attachments)
    : Response(NetworkMessageType::LatestTextMessagesInRoomResponse, requestId, ResponseError())
    , m_roomId(roomId)
    , m_textMessages(textMessages)
    , m_attachments(attachments)
{
}

LatestTextMessagesInRoomResponse LatestTextMessagesInRoomResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    QByteArray textMessagesBytes;
    QByteArray attachmentsBytes;
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getByteArray(2, &textMessagesBytes)
          && args.getByteArray(attachmentsItem, &attachmentsBytes))) {
        WRONG_ARGS_LOG.log(args);
        return LatestTextMessagesInRoomResponse();
    }
    TextMessageSet textMessages;
    if (!TextMessageSerializer::fromByteArray(textMessagesBytes, &textMessages)) {
        WRONG_ARGS_LOG.log(args);
        return LatestTextMessagesInRoomResponse();
    }
    AttachmentSet attachments;
    if (!AttachmentSerializer::fromByteArray(attachmentsBytes, &attachments)) {
        WRONG_ARGS_LOG.log(args);
        return LatestTextMessagesInRoomResponse();
    }
    return LatestTextMessagesInRoomResponse(requestId, roomId, textMessages, attachments);
}

ArgList LatestTextMessagesInRoomResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addInt64(m_roomId);
    // Both lists share one budget, so that the whole response stays within a frame that the client accepts,
    // whatever message limit it asked for.
    int writtenTextMessages = 0;
    const QByteArray textMessageBytes =
        TextMessageSerializer::toByteArray(m_textMessages, ListByteBudget::Default, &writtenTextMessages);
    int writtenAttachments = 0;
    const QByteArray attachmentBytes = AttachmentSerializer::toByteArray(
        m_attachments, ListByteBudget::Default - int(textMessageBytes.size()), &writtenAttachments);
    if (writtenTextMessages < m_textMessages.size())
        qWarning() << m_textMessages.size() - writtenTextMessages
                   << "TextMessages were not serialized due to buffer overflow.";
    if (writtenAttachments < m_attachments.size())
        qWarning() << m_attachments.size() - writtenAttachments
                   << "Attachments were not serialized due to buffer overflow.";
    args.addByteArray(textMessageBytes);
    args.addByteArray(QByteArray());
    args.addByteArray(attachmentBytes);
    return args;
}

QString LatestTextMessagesInRoomResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_textMessages.size()"), m_textMessages.size());
    builder.addInt64(QStringLiteral("m_attachments.size()"), m_attachments.size());
    return builder.toString();
}

} // namespace client_server_protocol
