#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the ping scores of the users' sessions.
class PingScoresRequest final : public IdOnlyRequest<PingScoresRequest, NetworkMessageType::PingScoresRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
