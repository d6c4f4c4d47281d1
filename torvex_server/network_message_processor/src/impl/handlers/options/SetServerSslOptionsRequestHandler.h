#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/options/SetServerSslOptionsRequest.h"

#include <QString>

#include <optional>

class ServerSslOptions;

namespace network_message_processor_impl {

// Stores the TLS certificate options of the request once the certificate and its key load together. Reads
// never show the key or its password: an empty key keeps the stored key, and the password is the request's only
// when it says to change it. A cloud server takes no certificate of its own.
class SetServerSslOptionsRequestHandler : public RequestHandlerOf<client_server_protocol::SetServerSslOptionsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    // The failure text, which the loader may leave empty, or nothing when the options may be stored.
    static std::optional<QString> refusalOf(const ServerSslOptions &options);
};

} // namespace network_message_processor_impl
