#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/UserPictureRequest.h"

namespace network_message_processor_impl {

// A user's picture, sent only when the client's copy has another time than the stored one.
class UserPictureRequestHandler : public RequestHandlerOf<client_server_protocol::UserPictureRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
