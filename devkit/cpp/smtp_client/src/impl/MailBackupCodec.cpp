/*
 * Converts queued mail to nested argument lists for the backup and back again. Items are
 * identified by position alone, so the writing and reading functions must agree on order and
 * types. Reading builds everything in local variables and assigns the output last, so a failure at
 * any depth leaves the caller's object as it was.
 */
#include "impl/MailBackupCodec.h"

namespace email_kit_impl {

ArgList MailBackupCodec::toArgList(const QList<MailQueueItem> &queue)
{
    // One nested list per message, in queue order; an empty queue gives an empty list, which reads
    // back as an empty queue.
    ArgList list;
    for (const MailQueueItem &item : queue)
        list.addArgList(messageToArgList(item.m_message));
    return list;
}

bool MailBackupCodec::fromArgList(const ArgList &list, QList<MailQueueItem> *out)
{
    QList<MailQueueItem> items;
    for (qint64 i = 0; i < list.count(); ++i) {
        ArgList messageList;
        MailMessage message;
        if (!list.getArgList(i, &messageList) || !messageFromArgList(messageList, &message))
            return false;
        // The tag was not stored, so a restored item gets an empty one.
        items.append(MailQueueItem(message, QString()));
    }
    *out = items;
    return true;
}

ArgList MailBackupCodec::messageToArgList(const MailMessage &message)
{
    // The number of recipients is not stored separately; the reader takes it from the count of
    // this list.
    ArgList recipients;
    for (const MailAddress &recipient : message.recipients()) {
        ArgList address;
        address.addString(recipient.address());
        address.addString(recipient.name());
        recipients.addArgList(address);
    }
    ArgList attachments;
    for (const MailAttachment &attachment : message.attachments()) {
        ArgList item;
        // The order is content type, file name, data, whereas the MailAttachment constructor takes
        // them the other way round. A null attachment is written as three empty items.
        item.addString(attachment.contentType());
        item.addString(attachment.fileName());
        item.addByteArray(attachment.data());
        attachments.addArgList(item);
    }
    ArgList list;
    // These positions, 0 to 6, are the format. Inserting or reordering an item here requires the
    // same change in messageFromArgList and makes existing backups unreadable or misread.
    list.addString(message.sender().address());
    list.addString(message.sender().name());
    list.addArgList(recipients);
    list.addString(message.subject());
    list.addString(message.body());
    // Narrowed to one byte, which PlainText (0) and Html (1) fit.
    list.addInt8(qint8(message.bodyContentType()));
    list.addArgList(attachments);
    return list;
}

bool MailBackupCodec::messageFromArgList(const ArgList &list, MailMessage *out)
{
    QString senderAddress;
    QString senderName;
    ArgList recipientLists;
    QString subject;
    QString body;
    qint8 bodyContentType = 0;
    ArgList attachmentLists;
    // Stops at the first item that is absent or of another type. Items beyond position 6 are not
    // looked at.
    if (!list.getString(0, &senderAddress) || !list.getString(1, &senderName) || !list.getArgList(2, &recipientLists)
        || !list.getString(3, &subject) || !list.getString(4, &body) || !list.getInt8(5, &bodyContentType)
        || !list.getArgList(6, &attachmentLists))
        return false;

    QList<MailAddress> recipients;
    for (qint64 i = 0; i < recipientLists.count(); ++i) {
        ArgList recipient;
        QString address;
        QString name;
        if (!recipientLists.getArgList(i, &recipient) || !recipient.getString(0, &address)
            || !recipient.getString(1, &name))
            return false;
        recipients.append(MailAddress(address, name));
    }
    // This constructor makes the message non-null, whatever it was when written.
    MailMessage message(MailAddress(senderAddress, senderName), recipients, subject, body, bodyContentType);
    for (qint64 i = 0; i < attachmentLists.count(); ++i) {
        ArgList attachment;
        QString contentType;
        QString fileName;
        QByteArray data;
        if (!attachmentLists.getArgList(i, &attachment) || !attachment.getString(0, &contentType)
            || !attachment.getString(1, &fileName) || !attachment.getByteArray(2, &data))
            return false;
        // An attachment with empty data or file name becomes null again in its constructor and
        // still takes its place in the list.
        message.addAttachment(MailAttachment(data, fileName, contentType));
    }
    *out = message;
    return true;
}

} // namespace email_kit_impl
