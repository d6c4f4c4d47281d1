#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the directory options of the request; the administrator's password is the request's only when it says
// to change it, else the stored one.
class SetDirectoryServerOptionsRequestHandler
    : public RequestHandlerOf<client_server_protocol::SetDirectoryServerOptionsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
