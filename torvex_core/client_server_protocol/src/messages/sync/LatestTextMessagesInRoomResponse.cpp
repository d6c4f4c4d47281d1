/*
 * Carries a room's text messages and attachments between typed sets and an argument list in which
 * each set is one byte-array item. fromArgs first fetches the raw items, then decodes the two
 * sets, and builds the response only when everything has succeeded. toArgs leaves the layout to
 * RoomHistoryItems, which also reports how many entries it wrote, so a response written under a
 * tight budget can hold fewer entries than the object it came from.
 */
#include "messages/sync/LatestTextMessagesInRoomResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/AttachmentSerializer.h"
#include "impl/ListByteBudget.h"
#include "impl/RoomHistoryItems.h"
#include "impl/TextMessageSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

using client_server_protocol_impl::RoomHistoryItems;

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
    // Only the presence and kind of the items are checked here; the contents of both byte arrays
    // are decoded below. Item 3 is skipped, so the attachments must stay at index 4 to match what
    // toArgs produces.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getByteArray(2, &textMessagesBytes)
          && args.getByteArray(attachmentsItem, &attachmentsBytes))) {
        WRONG_ARGS_LOG.log(args);
        return LatestTextMessagesInRoomResponse();
    }
    TextMessageSet textMessages;
    // A failure in either set discards the whole response, even when the other set decoded well,
    // so a caller does not receive messages without knowing that their attachments were
    // unreadable.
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
    // Both lists share one budget, so that the whole response stays within a frame that the client accepts,
    // whatever message limit it asked for.
    RoomHistoryItems::WrittenCounts written;
    // The counts in written come back through the pointer and are the only sign here that entries
    // were left out.
    const ArgList args = RoomHistoryItems::toArgs(requestId(), m_roomId, m_textMessages, m_attachments,
                                                  ListByteBudget::Default, &written);
    // With 50 messages held and 42 written, this logs 8. The shortened list is still returned, as
    // leaving entries out is not treated as a failure.
    if (written.textMessages < m_textMessages.size())
        qWarning() << m_textMessages.size() - written.textMessages
                   << "TextMessages were not serialized due to buffer overflow.";
    if (written.attachments < m_attachments.size())
        qWarning() << m_attachments.size() - written.attachments
                   << "Attachments were not serialized due to buffer overflow.";
    return args;
}

QString LatestTextMessagesInRoomResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    // These are the sizes of the sets held, which can exceed what toArgs writes.
    builder.addInt64(QStringLiteral("m_textMessages.size()"), m_textMessages.size());
    builder.addInt64(QStringLiteral("m_attachments.size()"), m_attachments.size());
    return builder.toString();
}

} // namespace client_server_protocol
