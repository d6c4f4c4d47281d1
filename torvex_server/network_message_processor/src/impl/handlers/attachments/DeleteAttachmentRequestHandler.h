#pragma once

#include "impl/handlers/attachments/AttachmentRecordRequestHandler.h"
#include "messages/text_messages/DeleteAttachmentRequest.h"
#include "messages/text_messages/DeleteAttachmentResponse.h"

namespace network_message_processor_impl {

// Deletes an attachment (the store removes its file on the engine's event), then its message when the message
// is left without text and files and the sender may delete it; otherwise the message is marked edited.
class DeleteAttachmentRequestHandler
    : public AttachmentRecordRequestHandler<client_server_protocol::DeleteAttachmentRequest,
                                            client_server_protocol::DeleteAttachmentResponse>
{
public:
    using AttachmentRecordRequestHandler::AttachmentRecordRequestHandler;

protected:
    QString notFoundErrorText(qint64 attachmentId) const override;
    QString change(const Attachment &stored) override;
};

} // namespace network_message_processor_impl
