#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/TextMessagePagesRequest.h"

namespace network_message_processor_impl {

// The hashed pages of a room's messages: the map is read here, on the main thread, and cut and hashed on the pool.
class TextMessagePagesRequestHandler : public RequestHandlerOf<client_server_protocol::TextMessagePagesRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;
};

} // namespace network_message_processor_impl
