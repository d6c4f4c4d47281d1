#pragma once

#include "core/EntityListReply.h"

namespace client_server_protocol {

// The users that match a search, in the order found, as many as fit the list budget.
class SearchUserResponse final
    : public EntityListReply<SearchUserResponse, NetworkMessageType::SearchUserResponse, QList<User>>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<1> form{.labels = {"m_foundUsers.size()"}};
    const QList<User> &foundUsers() const { return field<0>(); }
};

} // namespace client_server_protocol
