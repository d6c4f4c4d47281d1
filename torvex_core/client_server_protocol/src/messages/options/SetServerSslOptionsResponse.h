#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms new TLS certificate options.
class SetServerSslOptionsResponse final
    : public ErrorOnlyResponse<SetServerSslOptionsResponse, NetworkMessageType::SetServerSslOptionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
