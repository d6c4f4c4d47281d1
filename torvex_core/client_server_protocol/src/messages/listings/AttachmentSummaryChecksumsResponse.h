#pragma once

#include "messages/listings/RoomChecksumsResponse.h"

namespace client_server_protocol {

// Per room of the requester, the summary checksum of its attachments at the requested page size.
class AttachmentSummaryChecksumsResponse final
    : public RoomChecksumsResponse<AttachmentSummaryChecksumsResponse,
                                   NetworkMessageType::AttachmentSummaryChecksumsResponse>
{
public:
    using RoomChecksumsResponse::RoomChecksumsResponse;
};

} // namespace client_server_protocol
