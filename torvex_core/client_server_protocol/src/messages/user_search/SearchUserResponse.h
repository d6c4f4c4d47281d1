#pragma once

#include "core/Response.h"
#include "users/User.h"

#include <QList>

namespace client_server_protocol {

// The users that match a search, in the order found. No error item travels: the error is always NoError.
// Hand-written: the users travel in the list form of a search answer, cut at its budget.
class SearchUserResponse final : public Response
{
public:
    SearchUserResponse();
    SearchUserResponse(qint32 requestId, const QList<User> &foundUsers);

    const QList<User> &foundUsers() const { return m_foundUsers; }

    static SearchUserResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QList<User> m_foundUsers;
};

} // namespace client_server_protocol
