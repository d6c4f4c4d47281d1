/*
 * Builds a changed copy of an attachment record: the constructor takes the current values, the
 * chained setters overwrite some, and store writes the whole record through the engine. Nothing
 * reaches the engine before store is called.
 */
#include "impl/handlers/attachments/AttachmentReplacement.h"

#include "AttachmentEngine.h"
#include "services/ServerClock.h"

namespace network_message_processor_impl {

// The record is a snapshot. Build and store the replacement soon after reading it, or changes made
// to the record in between are overwritten with the old values.
AttachmentReplacement::AttachmentReplacement(const Attachment &stored)
    : m_stored(stored)
    , m_attachmentState(stored.attachmentState())
    , m_fileName(stored.fileName())
    , m_fileChecksum(stored.fileChecksum())
    , m_properties(stored.properties())
{
}

AttachmentReplacement &AttachmentReplacement::setAttachmentState(AttachmentState attachmentState)
{
    m_attachmentState = attachmentState;
    return *this;
}

AttachmentReplacement &AttachmentReplacement::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    return *this;
}

AttachmentReplacement &AttachmentReplacement::setFileChecksum(const QByteArray &fileChecksum)
{
    m_fileChecksum = fileChecksum;
    return *this;
}

AttachmentReplacement &AttachmentReplacement::setHasThumbnail(bool hasThumbnail)
{
    // Only this flag changes; the other properties keep their stored values.
    m_properties.m_hasThumbnail = hasThumbnail;
    return *this;
}

// Ids, file size and creation time have no setter and come from the stored record. After
// setHasThumbnail(true) alone, just that flag and the last-modified time are set anew.
void AttachmentReplacement::store(AttachmentEngine *attachmentEngine) const
{
    attachmentEngine->updateAttachment(Attachment(m_stored.attachmentId(), m_stored.textMessageId(),
                                                  m_stored.roomId(), m_attachmentState, m_fileName,
                                                  m_stored.fileSize(), m_fileChecksum, m_properties,
                                                  m_stored.createdUtcMillis(), ServerClock::utcMillis()));
}

} // namespace network_message_processor_impl
