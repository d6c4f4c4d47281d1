/*
 * Trims a page of messages and their attachments, in place, to a byte budget. It first sums the
 * attachment bytes per message, then walks the messages from the end at which paging starts, and
 * finally rebuilds both sets from the messages that fit.
 */
#include "impl/handlers/text_messages/TextMessagePageBudget.h"

#include "impl/AttachmentSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "serialization/ArgList.h"

#include <QHash>
#include <QSet>

namespace network_message_processor_impl {

using client_server_protocol::AttachmentSerializer;
using client_server_protocol::TextMessageSerializer;

namespace {

// What one element adds to a list's bytes beyond its own form: the item's tag and length.
qint64 listItemOverhead()
{
    // Measured as the difference between a list with one empty item and an empty list, so the
    // figure follows the serializer.
    ArgList list;
    list.addByteArray(QByteArray());
    return list.toByteArray().size() - ArgList().toByteArray().size();
}

} // namespace

qsizetype TextMessagePageBudget::cut(TextMessageSet *textMessages, AttachmentSet *attachments, Order order,
                                     qint64 byteBudget)
{
    static const qint64 itemOverhead = listItemOverhead();
    QHash<qint64, qint64> attachmentBytesByTextMessageId;
    for (const Attachment &attachment : *attachments) {
        attachmentBytesByTextMessageId[attachment.textMessageId()] +=
            itemOverhead + AttachmentSerializer::toByteArray(attachment).size();
    }
    const qsizetype count = textMessages->size();
    qsizetype kept = 0;
    qint64 usedBytes = 0;
    for (; kept < count; ++kept) {
        // Highest first reads from the back: with 5 messages, kept 0 reads index 4 and kept 1
        // reads index 3.
        const TextMessage &textMessage = textMessages->at(order == Order::LowestIdsFirst ? kept : count - 1 - kept);
        const qint64 bytes = itemOverhead + TextMessageSerializer::toByteArray(textMessage).size()
                             + attachmentBytesByTextMessageId.value(textMessage.textMessageId());
        // A sum equal to the budget still fits. If the very first message is too large, kept stays
        // 0 and both sets come out empty.
        if (usedBytes + bytes > byteBudget)
            break;
        usedBytes += bytes;
    }
    if (kept == count)
        return 0;
    // The kept messages are one unbroken run: with 5 messages and 2 kept, it starts at index 3 for
    // highest first and at 0 for lowest first.
    const qsizetype first = order == Order::LowestIdsFirst ? 0 : count - kept;
    const QList<TextMessage> keptMessages(textMessages->begin() + first, textMessages->begin() + first + kept);
    QSet<qint64> keptIds;
    for (const TextMessage &textMessage : keptMessages)
        keptIds.insert(textMessage.textMessageId());
    QList<Attachment> keptAttachments;
    for (const Attachment &attachment : *attachments) {
        if (keptIds.contains(attachment.textMessageId()))
            keptAttachments.append(attachment);
    }
    *textMessages = TextMessageSet(keptMessages);
    *attachments = AttachmentSet(keptAttachments);
    return count - kept;
}

} // namespace network_message_processor_impl
