#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "sets/FlatSet.h"

class User;

namespace network_message_processor_impl {

// The presence of the users the sender may see (everyone for an active administrator, else those sharing a room
// with him), narrowed to the ids asked for; ids he may not see are dropped without notice.
class PresenceStatusesRequestHandler : public RequestHandlerOf<client_server_protocol::PresenceStatusesRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    FlatSet<qint64> visibleUserIds(const User &sender) const;
};

} // namespace network_message_processor_impl
