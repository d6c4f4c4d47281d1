#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/UserPicturesChecksumRequest.h"

namespace network_message_processor_impl {

// Two checksums over picture times: of all users, and of the users who share a room with the sender.
class UserPicturesChecksumRequestHandler : public RequestHandlerOf<client_server_protocol::UserPicturesChecksumRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
