#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks, before login, whether self-registration is open and whether it needs a verified e-mail address.
class UserSelfRegistrationRequirementsRequest final
    : public IdOnlyRequest<UserSelfRegistrationRequirementsRequest,
                           NetworkMessageType::UserSelfRegistrationRequirementsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
