/*
 * Turns attachments into bytes and back, one at a time or as a set. A single attachment becomes a
 * positional record: ArgList writes the fields in a fixed order and ArgReader must take them out
 * in the same order and widths. The set overloads leave the list layout to EntityListForm and give
 * it this class to handle the single items. A null attachment and an empty byte array stand for
 * each other.
 */
#include "serializers/AttachmentSerializer.h"

#include "impl/EntityListForm.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol {

using client_server_protocol_impl::EntityListForm;

QByteArray AttachmentSerializer::toByteArray(const Attachment &attachment)
{
    // Null is told by the absence of bytes, so no flag for it is written into the record.
    if (attachment.isNull())
        return {};
    ArgList args;
    args.addInt64(attachment.attachmentId());
    args.addInt64(attachment.textMessageId());
    args.addInt64(attachment.roomId());
    // Narrowed to one byte, so a state number has to stay within -128 to 127 to come back
    // unchanged.
    args.addInt8(qint8(attachment.attachmentState().toInt()));
    args.addString(attachment.fileName());
    args.addInt64(attachment.fileSize());
    args.addByteArray(attachment.fileChecksum());
    args.addByteArray(attachment.properties().toByteArray());
    args.addInt64(attachment.createdUtcMillis());
    args.addInt64(attachment.lastModifiedUtcMillis());
    return args.toByteArray();
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, Attachment *attachment)
{
    // The counterpart of the null case in writing: no bytes is a valid input that resets the
    // target, not an error.
    if (bytes.isEmpty()) {
        *attachment = Attachment();
        return true;
    }
    // The reads repeat the writer's sequence. Fields carry no names here, so a field added,
    // dropped or moved on one side alone would shift the ones after it.
    ArgReader reader(bytes);
    const qint64 attachmentId = reader.readInt64();
    const qint64 textMessageId = reader.readInt64();
    const qint64 roomId = reader.readInt64();
    const qint8 attachmentState = reader.readInt8();
    const QString fileName = reader.readString();
    const qint64 fileSize = reader.readInt64();
    const QByteArray fileChecksum = reader.readByteArray();
    const QByteArray properties = reader.readByteArray();
    const qint64 createdUtcMillis = reader.readInt64();
    const qint64 lastModifiedUtcMillis = reader.readInt64();
    // One check covers all the reads above. The values are used only after it, so on failure the
    // caller's attachment keeps its former content.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *attachment = Attachment(attachmentId, textMessageId, roomId, AttachmentState::fromInt(attachmentState), fileName,
                             fileSize, fileChecksum, AttachmentProperties::fromByteArray(properties),
                             createdUtcMillis, lastModifiedUtcMillis);
    return true;
}

// The byte budget and the written count go through to EntityListForm untouched; a caller has to
// look at the count to learn how much of the set went in.
QByteArray AttachmentSerializer::toByteArray(const AttachmentSet &attachments, int byteBudget, int *writtenCount)
{
    return EntityListForm::writeAll<AttachmentSerializer>(attachments, byteBudget, writtenCount);
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, AttachmentSet *attachments)
{
    return EntityListForm::readAll<AttachmentSerializer, Attachment>(bytes, attachments);
}

} // namespace client_server_protocol
