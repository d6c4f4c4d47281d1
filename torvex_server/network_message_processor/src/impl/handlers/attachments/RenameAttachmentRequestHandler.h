#pragma once

#include "impl/handlers/attachments/AttachmentRecordRequestHandler.h"
#include "messages/text_messages/RenameAttachmentRequest.h"
#include "messages/text_messages/RenameAttachmentResponse.h"

namespace network_message_processor_impl {

// Renames an attachment as sent: a blank name is a name, an empty one is refused.
class RenameAttachmentRequestHandler
    : public AttachmentRecordRequestHandler<client_server_protocol::RenameAttachmentRequest,
                                            client_server_protocol::RenameAttachmentResponse>
{
public:
    using AttachmentRecordRequestHandler::AttachmentRecordRequestHandler;

protected:
    QString notFoundErrorText(qint64 attachmentId) const override;
    QString change(const Attachment &stored) override;
};

} // namespace network_message_processor_impl
