/*
 * Builds the item list of a room history answer from two lists that share one byte budget. The
 * messages are serialised first because the bytes they really take decide what the attachments may
 * use.
 */
#include "impl/RoomHistoryItems.h"

#include "impl/AttachmentSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

using client_server_protocol::AttachmentSerializer;
using client_server_protocol::TextMessageSerializer;

ArgList RoomHistoryItems::toArgs(qint32 requestId, qint64 roomId, const TextMessageSet &textMessages,
                                 const AttachmentSet &attachments, int byteBudget, WrittenCounts *writtenCounts)
{
    WrittenCounts counts;
    const QByteArray textMessageBytes = TextMessageSerializer::toByteArray(textMessages, byteBudget,
                                                                           &counts.textMessages);
    // With a budget of 1000 and 700 bytes of messages, the attachments get 300.
    const QByteArray attachmentBytes = AttachmentSerializer::toByteArray(
        attachments, byteBudget - int(textMessageBytes.size()), &counts.attachments);
    ArgList args;
    args.addInt32(requestId);
    args.addInt64(roomId);
    args.addByteArray(textMessageBytes);
    // Holds index 3, so that the attachments stay at index 4.
    args.addByteArray(QByteArray());
    args.addByteArray(attachmentBytes);
    if (writtenCounts != nullptr)
        *writtenCounts = counts;
    return args;
}

} // namespace client_server_protocol_impl
