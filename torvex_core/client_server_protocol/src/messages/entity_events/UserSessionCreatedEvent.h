#pragma once

#include "impl/UserSessionInfoSerializer.h"
#include "messages/entity_events/EntityEvent.h"
#include "values/UserSessionInfo.h"

namespace client_server_protocol {

// Tells the connections of a user that a session of the user was created.
class UserSessionCreatedEvent final
    : public EntityEvent<UserSessionCreatedEvent, NetworkMessageType::UserSessionCreatedEvent, UserSessionInfo,
                         client_server_protocol_impl::UserSessionInfoSerializer>
{
public:
    static constexpr const char *entityLabel = "m_userSessionInfo";

    using EntityEvent::EntityEvent;

    const UserSessionInfo &userSessionInfo() const { return entity(); }
};

} // namespace client_server_protocol
