#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/connection/HandshakeRequest.h"

namespace network_message_processor_impl {

// Agrees on the protocol version and tells the client the server's id and every message type it knows. Stores
// the client's version in the connection whatever it is; a version outside the range is answered with an error
// and the range, and the client decides what to do next.
class HandshakeRequestHandler : public RequestHandlerOf<client_server_protocol::HandshakeRequest>
{
public:
    static constexpr qint16 MinProtocolVersion = 21;
    static constexpr qint16 MaxProtocolVersion = 21;

    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
