#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the stored directory-server options.
class DirectoryServerOptionsRequest final
    : public IdOnlyRequest<DirectoryServerOptionsRequest, NetworkMessageType::DirectoryServerOptionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
