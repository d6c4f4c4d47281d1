#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room's history was cleared.
class ClearChatHistoryResponse final
    : public ErrorOnlyResponse<ClearChatHistoryResponse, NetworkMessageType::ClearChatHistoryResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
