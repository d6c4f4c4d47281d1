/*
 * Binds the generic options response to the self-registration record and its message type, and
 * offers the record under a getter name of its own.
 */
#pragma once

#include "messages/options/OptionsResponse.h"
#include "settings/UserSelfRegistrationOptions.h"

namespace client_server_protocol {

// The self-registration options.
class UserSelfRegistrationOptionsResponse final
    : public OptionsResponse<UserSelfRegistrationOptionsResponse,
                             NetworkMessageType::UserSelfRegistrationOptionsResponse, UserSelfRegistrationOptions>
{
public:
    using OptionsResponse::OptionsResponse;

    // The label includes the call because the debug text shows the record's toString() result.
    static constexpr const char *optionsLabel = "m_userSelfRegistrationOptions.toString()";

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return options(); }
};

} // namespace client_server_protocol
