/*
 * Ties the self-registration record to the shared set request, which carries it as the one item
 * after the request id.
 */
#pragma once

#include "messages/options/SetOptionsRequest.h"
#include "settings/UserSelfRegistrationOptions.h"

namespace client_server_protocol {

// Replaces the self-registration options.
class SetUserSelfRegistrationOptionsRequest final
    : public SetOptionsRequest<SetUserSelfRegistrationOptionsRequest,
                               NetworkMessageType::SetUserSelfRegistrationOptionsRequest, UserSelfRegistrationOptions>
{
public:
    using SetOptionsRequest::SetOptionsRequest;

    static constexpr const char *optionsLabel = "m_userSelfRegistrationOptions.toString()";

    // For a default-constructed request this is a default-constructed record, so check for a null
    // request first.
    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return options(); }
};

} // namespace client_server_protocol
