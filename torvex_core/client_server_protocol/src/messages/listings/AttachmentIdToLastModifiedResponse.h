/*
 * Gives the shared base its attachment wording: the base's toString() prints the two labels, and
 * the accessors expose its protected getters under attachment names.
 */
#pragma once

#include "messages/listings/IdToLastModifiedResponse.h"

namespace client_server_protocol {

// The last-modified times of one room's attachments within the requested id range.
class AttachmentIdToLastModifiedResponse final
    : public IdToLastModifiedResponse<AttachmentIdToLastModifiedResponse,
                                      NetworkMessageType::AttachmentIdToLastModifiedResponse>
{
public:
    using IdToLastModifiedResponse::IdToLastModifiedResponse;

    // Public because the base reads it from outside this class, as Derived::rangeLabel.
    static constexpr const char *rangeLabel = "m_requestedAttachmentIdRange.toString()";
    static constexpr const char *mapLabel = "m_attachmentIdToLastModifiedMap.toString()";

    // Refers into this message, so it is valid only while the message lives.
    const EntityIdRange &requestedAttachmentIdRange() const { return requestedIdRange(); }
    const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap() const { return idToLastModifiedMap(); }
};

} // namespace client_server_protocol
