#pragma once

#include "attachments/Attachment.h"

class AttachmentEngine;

namespace network_message_processor_impl {

// A stored attachment record with some of its fields changed: stored whole, with the current time as its
// last-modified time, so that the engine announces the update with the record before and after.
class AttachmentReplacement
{
public:
    explicit AttachmentReplacement(const Attachment &stored);

    AttachmentReplacement &setAttachmentState(AttachmentState attachmentState);
    AttachmentReplacement &setFileName(const QString &fileName);
    AttachmentReplacement &setFileChecksum(const QByteArray &fileChecksum);
    AttachmentReplacement &setHasThumbnail(bool hasThumbnail);

    void store(AttachmentEngine *attachmentEngine) const;

private:
    const Attachment m_stored;
    AttachmentState m_attachmentState;
    QString m_fileName;
    QByteArray m_fileChecksum;
    AttachmentProperties m_properties;
};

} // namespace network_message_processor_impl
