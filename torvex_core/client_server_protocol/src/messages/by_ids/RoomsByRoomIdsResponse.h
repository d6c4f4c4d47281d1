#pragma once

#include "core/EntityListReply.h"

namespace client_server_protocol {

// The rooms found for the ids a client asked for, with their memberships: as many rooms as fit the list budget,
// then as many relations as fit what is left, so that the answer stays within a frame whatever ids were asked for.
class RoomsByRoomIdsResponse final : public EntityListReply<RoomsByRoomIdsResponse,
                                                            NetworkMessageType::RoomsByRoomIdsResponse, RoomSet,
                                                            UserToRoomRelationSet>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<2> form{
        .labels = {"m_rooms.toString()", "m_userToRoomRelations.toString()"}, .textFields = {0, 1}};
    const RoomSet &rooms() const { return field<0>(); }
    const UserToRoomRelationSet &userToRoomRelations() const { return field<1>(); }
};

} // namespace client_server_protocol
