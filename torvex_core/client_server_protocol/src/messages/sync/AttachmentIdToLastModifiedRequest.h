#pragma once

#include "messages/sync/IdToLastModifiedRequest.h"

namespace client_server_protocol {

// Asks for the last-modified times of one room's attachments within an id range.
class AttachmentIdToLastModifiedRequest final
    : public IdToLastModifiedRequest<AttachmentIdToLastModifiedRequest,
                                     NetworkMessageType::AttachmentIdToLastModifiedRequest>
{
public:
    using IdToLastModifiedRequest::IdToLastModifiedRequest;

    static constexpr const char *rangeLabel = "m_attachmentIdRange.toString()";

    const EntityIdRange &attachmentIdRange() const { return idRange(); }
};

} // namespace client_server_protocol
