#pragma once

#include "core/Request.h"
#include "enums/AttachmentState.h"

namespace client_server_protocol {

// Moves an attachment to a new state of its upload.
class UpdateAttachmentStateRequest final : public Request
{
public:
    UpdateAttachmentStateRequest();
    UpdateAttachmentStateRequest(qint32 requestId, qint64 attachmentId, AttachmentState attachmentState);

    static UpdateAttachmentStateRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    AttachmentState attachmentState() const { return m_attachmentState; }

private:
    qint64 m_attachmentId = 0;
    AttachmentState m_attachmentState = AttachmentState::Initial;
};

} // namespace client_server_protocol
