#pragma once

#include "core/Response.h"
#include "sets/UserSet.h"

namespace client_server_protocol {

// The users found for the ids a client asked for, ascending by id. No error item travels: the error is always
// NoError. The users travel in the list form of a search answer, within its byte budget.
// Hand-written: the users travel as a set in the list form of a search answer.
class UsersByUserIdsResponse final : public Response
{
public:
    UsersByUserIdsResponse();
    UsersByUserIdsResponse(qint32 requestId, const UserSet &users);

    const UserSet &users() const { return m_users; }

    // Users read twice are kept once.
    static UsersByUserIdsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    UserSet m_users;
};

} // namespace client_server_protocol
