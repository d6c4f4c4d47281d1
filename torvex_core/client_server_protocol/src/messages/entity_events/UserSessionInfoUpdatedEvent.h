#pragma once

#include "impl/UserSessionInfoSerializer.h"
#include "messages/entity_events/EntityEvent.h"
#include "values/UserSessionInfo.h"

namespace client_server_protocol {

// Tells the connections of a user that the information of one of the user's sessions changed.
class UserSessionInfoUpdatedEvent final
    : public EntityEvent<UserSessionInfoUpdatedEvent, NetworkMessageType::UserSessionInfoUpdatedEvent, UserSessionInfo,
                         client_server_protocol_impl::UserSessionInfoSerializer>
{
public:
    static constexpr const char *entityLabel = "m_userSessionInfo";

    using EntityEvent::EntityEvent;

    const UserSessionInfo &userSessionInfo() const { return entity(); }
};

} // namespace client_server_protocol
