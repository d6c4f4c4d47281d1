/*
 * Turns attachments into message bytes and back by way of two shared forms. AttachmentForm fixes
 * the types and order of one attachment's fields, and EntityListForm calls the single-attachment
 * overloads for each element of a set.
 */
#include "impl/AttachmentSerializer.h"

#include "impl/EntityForm.h"
#include "impl/EntityListForm.h"

namespace client_server_protocol {

using client_server_protocol_impl::EntityForm;
using client_server_protocol_impl::EntityListForm;

namespace {

using AttachmentForm = EntityForm<Attachment, qint64, qint64, qint64, AttachmentState, QString, qint64, QByteArray,
                                  AttachmentProperties, qint64, qint64>;

} // namespace

QByteArray AttachmentSerializer::toByteArray(const Attachment &attachment)
{
    // The order must match AttachmentForm and the constructor of Attachment. The three leading ids
    // are all qint64, so swapping two of them would still compile and silently change the bytes.
    return AttachmentForm::write(attachment, attachment.attachmentId(), attachment.textMessageId(),
                                 attachment.roomId(), attachment.attachmentState(), attachment.fileName(),
                                 attachment.fileSize(), attachment.fileChecksum(), attachment.properties(),
                                 attachment.createdUtcMillis(), attachment.lastModifiedUtcMillis());
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, Attachment *attachment)
{
    return AttachmentForm::read(bytes, attachment);
}

QByteArray AttachmentSerializer::toByteArray(const AttachmentSet &attachments, int byteBudget, int *writtenCount)
{
    return EntityListForm::writeAll<AttachmentSerializer>(attachments, byteBudget, writtenCount);
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, AttachmentSet *attachments)
{
    // One attachment that does not fit fails the whole set.
    return EntityListForm::readAll<AttachmentSerializer, Attachment>(bytes, attachments);
}

} // namespace client_server_protocol
