#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the checksums of the pictures of the users who share a room with the requester and of all users.
class UserPicturesChecksumRequest final
    : public IdOnlyRequest<UserPicturesChecksumRequest, NetworkMessageType::UserPicturesChecksumRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
