#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/UserThumbnailsRequest.h"

namespace network_message_processor_impl {

// The thumbnails of the users asked for, empty ones included, one entry per id. The response has no budget of
// its own, so entries stop where the response budget is reached.
class UserThumbnailsRequestHandler : public RequestHandlerOf<client_server_protocol::UserThumbnailsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
