#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the intercom summaries of the users' sessions.
class UserIntercomSummariesRequest final
    : public IdOnlyRequest<UserIntercomSummariesRequest, NetworkMessageType::UserIntercomSummariesRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
