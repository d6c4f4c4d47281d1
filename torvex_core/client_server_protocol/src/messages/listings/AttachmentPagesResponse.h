#pragma once

#include "core/Response.h"
#include "sync/EntityPageList.h"

namespace client_server_protocol {

// One room's attachment id-to-last-modified map cut into hashed pages. Carries no error item on the wire: read
// back, the error is always NoError.
class AttachmentPagesResponse final : public Response
{
public:
    AttachmentPagesResponse();
    AttachmentPagesResponse(qint32 requestId, qint64 roomId, const EntityPageList &attachmentPages);

    static AttachmentPagesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityPageList &attachmentPages() const { return m_attachmentPages; }

private:
    qint64 m_roomId = 0;
    EntityPageList m_attachmentPages;
};

} // namespace client_server_protocol
