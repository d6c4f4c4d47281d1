#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/connection/RenewWebApiAccessTokenRequest.h"

namespace network_message_processor_impl {

// A new Web API token for the target user, replacing his previous one. The client gets the secret once; the
// server keeps only its digest.
class RenewWebApiAccessTokenRequestHandler
    : public RequestHandlerOf<client_server_protocol::RenewWebApiAccessTokenRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    // The requested expiry while it lies ahead, else none: an expired token would be refused anyway.
    qint64 expireUtcInMillis() const;
};

} // namespace network_message_processor_impl
