#pragma once

#include "core/Response.h"
#include "sets/RoomSet.h"
#include "sets/UserToRoomRelationSet.h"

namespace client_server_protocol {

// The rooms found for the ids a client asked for, with their memberships. No error item travels: the error is
// always NoError.
// Hand-written: the rooms and their memberships share one byte budget.
class RoomsByRoomIdsResponse final : public Response
{
public:
    RoomsByRoomIdsResponse();
    RoomsByRoomIdsResponse(qint32 requestId, const RoomSet &rooms, const UserToRoomRelationSet &userToRoomRelations);

    const RoomSet &rooms() const { return m_rooms; }
    const UserToRoomRelationSet &userToRoomRelations() const { return m_userToRoomRelations; }

    // Rooms and relations must both read; one that does not makes the whole list wrong.
    static RoomsByRoomIdsResponse fromArgs(const ArgList &args);
    // As many rooms as fit the list budget (ListByteBudget), then as many relations as fit what is left; a
    // warning gives the number of each left out.
    ArgList toArgs() const override;
    QString toString() const override;

private:
    RoomSet m_rooms;
    UserToRoomRelationSet m_userToRoomRelations;
};

} // namespace client_server_protocol
