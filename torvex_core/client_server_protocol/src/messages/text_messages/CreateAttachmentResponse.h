#pragma once

#include "attachments/Attachment.h"
#include "core/Response.h"

namespace client_server_protocol {

// The attachment that the server created, with its new id. It carries no error of its own: the error slot is
// written from the head (always NoError) and dropped on reading.
// Hand-written: the error slot is dropped on reading and the attachment is an entity form.
class CreateAttachmentResponse final : public Response
{
public:
    CreateAttachmentResponse();
    CreateAttachmentResponse(qint32 requestId, const Attachment &attachment);

    // Attachment bytes that do not decode make the response wrong.
    static CreateAttachmentResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const Attachment &attachment() const { return m_attachment; }

private:
    Attachment m_attachment;
};

} // namespace client_server_protocol
