#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the text message was deleted.
class DeleteTextMessageResponse final
    : public ErrorOnlyResponse<DeleteTextMessageResponse, NetworkMessageType::DeleteTextMessageResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
