/*
 * Fits the checksum request into the shared attachment record handler by overriding two steps, the
 * text for an unknown id and the change to the stored record.
 */
#pragma once

#include "impl/handlers/attachments/AttachmentRecordRequestHandler.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/attachment_state/SetAttachmentFileChecksumResponse.h"

namespace network_message_processor_impl {

// Records the checksum the client computed, once, and opens the upload.
class SetAttachmentFileChecksumRequestHandler
    : public AttachmentRecordRequestHandler<client_server_protocol::SetAttachmentFileChecksumRequest,
                                            client_server_protocol::SetAttachmentFileChecksumResponse>
{
public:
    using AttachmentRecordRequestHandler::AttachmentRecordRequestHandler;

protected:
    QString notFoundErrorText(qint64 attachmentId) const override;
    // Refuses a record that already has a checksum; otherwise stores checksum and new state in one
    // replacement.
    QString change(const Attachment &stored) override;
};

} // namespace network_message_processor_impl
