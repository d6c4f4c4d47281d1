#pragma once

#include "messages/listings/RoomChecksumsResponse.h"

namespace client_server_protocol {

// Per room of the requester, the summary checksum of its text messages at the requested page size.
class TextMessageSummaryChecksumsResponse final
    : public RoomChecksumsResponse<TextMessageSummaryChecksumsResponse,
                                   NetworkMessageType::TextMessageSummaryChecksumsResponse>
{
public:
    using RoomChecksumsResponse::RoomChecksumsResponse;
};

} // namespace client_server_protocol
