#pragma once

#include "core/Request.h"
#include "sync/EntityIdRange.h"

namespace client_server_protocol {

// Asks for the last-modified times of one room's attachments within an id range.
class AttachmentIdToLastModifiedRequest final : public Request
{
public:
    AttachmentIdToLastModifiedRequest();
    AttachmentIdToLastModifiedRequest(qint32 requestId, qint64 roomId, const EntityIdRange &attachmentIdRange);

    // The range read is never null, whatever its two ids.
    static AttachmentIdToLastModifiedRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &attachmentIdRange() const { return m_attachmentIdRange; }

private:
    qint64 m_roomId = 0;
    EntityIdRange m_attachmentIdRange;
};

} // namespace client_server_protocol
