#pragma once

#include "impl/handlers/attachments/AttachmentRecordRequestHandler.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateResponse.h"

namespace network_message_processor_impl {

// Sets an attachment's state as the client asks, unless the file is already ready for download.
class UpdateAttachmentStateRequestHandler
    : public AttachmentRecordRequestHandler<client_server_protocol::UpdateAttachmentStateRequest,
                                            client_server_protocol::UpdateAttachmentStateResponse>
{
public:
    using AttachmentRecordRequestHandler::AttachmentRecordRequestHandler;

protected:
    QString notFoundErrorText(qint64 attachmentId) const override;
    QString change(const Attachment &stored) override;
};

} // namespace network_message_processor_impl
