#pragma once

#include "core/FieldsResponse.h"
#include "impl/UserSessionInfoSerializer.h"

namespace client_server_protocol {

// The current sessions of a user, with their descriptions; the text shows the number of sessions, never their
// descriptions. A session list that does not read makes the whole list wrong.
class UserSessionInfosResponse final
    : public FieldsResponse<UserSessionInfosResponse, NetworkMessageType::UserSessionInfosResponse, qint64,
                            UserSessionInfoList>
{
public:
    using FieldsResponse::FieldsResponse;
    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_userSessionInfos.size()"}};
    qint64 userId() const { return field<0>(); }
    const UserSessionInfoList &userSessionInfos() const { return field<1>(); }
};

} // namespace client_server_protocol
