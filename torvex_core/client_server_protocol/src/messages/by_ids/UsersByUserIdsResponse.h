#pragma once

#include "core/EntityListReply.h"

namespace client_server_protocol {

// The users found for the ids a client asked for, ascending by id, in the list form of a search answer within
// its byte budget; users read twice are kept once.
class UsersByUserIdsResponse final
    : public EntityListReply<UsersByUserIdsResponse, NetworkMessageType::UsersByUserIdsResponse, UserSet>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<1> form{.labels = {"m_users.toString()"}, .textFields = {0}};
    const UserSet &users() const { return field<0>(); }
};

} // namespace client_server_protocol
