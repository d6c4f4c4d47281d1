#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/users/SetUserProfileFieldsRequest.h"

namespace network_message_processor_impl {

// Replaces an account's profile texts; its permissions and flags stay as stored, and of the e-mail addresses
// only the first is kept. An unknown account is only logged.
class SetUserProfileFieldsRequestHandler
    : public RequestHandlerOf<client_server_protocol::SetUserProfileFieldsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
