#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/AttachmentsRequest.h"

namespace network_message_processor_impl {

// The records of the ids asked for, each once; unknown ids are left out.
class AttachmentsRequestHandler : public RequestHandlerOf<client_server_protocol::AttachmentsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
