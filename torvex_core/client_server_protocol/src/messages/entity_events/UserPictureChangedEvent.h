/*
 * Sends a changed user picture as a single serialised item, with reading, writing and refusal left
 * to EntityEvent.
 */
#pragma once

#include "impl/UserPictureSerializer.h"
#include "messages/entity_events/EntityEvent.h"
#include "users/UserPicture.h"

namespace client_server_protocol {

// Tells connected clients that a user's picture changed.
class UserPictureChangedEvent final
    : public EntityEvent<UserPictureChangedEvent, NetworkMessageType::UserPictureChangedEvent, UserPicture,
                         client_server_protocol_impl::UserPictureSerializer>
{
public:
    // EntityEvent::toString() reads this through Derived, so it must keep this name and stay
    // public.
    static constexpr const char *entityLabel = "m_userPicture.toString()";

    using EntityEvent::EntityEvent;

    const UserPicture &userPicture() const { return entity(); }
};

} // namespace client_server_protocol
