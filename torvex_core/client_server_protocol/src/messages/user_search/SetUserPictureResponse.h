#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Whether the picture was stored.
class SetUserPictureResponse final
    : public ErrorOnlyResponse<SetUserPictureResponse, NetworkMessageType::SetUserPictureResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
