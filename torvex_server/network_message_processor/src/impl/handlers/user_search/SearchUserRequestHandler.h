#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/user_search/SearchUserRequest.h"

class User;
class UserSet;

namespace network_message_processor_impl {

// The few accounts whose user name, else display name, contains the phrase in any letter case; the earlier the
// phrase stands, the better the match, and equal matches keep ascending ids.
class SearchUserRequestHandler : public RequestHandlerOf<client_server_protocol::SearchUserRequest>
{
public:
    static constexpr int MaxFoundUsers = 5;

    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

    // The best matches of the phrase among the accounts, at most limit of them.
    static QList<User> bestMatches(const UserSet &users, const QString &phrase, int limit);
};

} // namespace network_message_processor_impl
