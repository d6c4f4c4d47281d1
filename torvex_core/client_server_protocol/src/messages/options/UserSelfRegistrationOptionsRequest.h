#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the self-registration options.
class UserSelfRegistrationOptionsRequest final
    : public IdOnlyRequest<UserSelfRegistrationOptionsRequest, NetworkMessageType::UserSelfRegistrationOptionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
