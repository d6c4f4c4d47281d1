#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/user_search/SetUserPictureRequest.h"

namespace network_message_processor_impl {

// Sets a user's picture as sent, or removes it when the data is empty.
class SetUserPictureRequestHandler : public RequestHandlerOf<client_server_protocol::SetUserPictureRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
