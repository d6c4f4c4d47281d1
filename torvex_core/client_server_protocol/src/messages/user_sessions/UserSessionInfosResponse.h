#pragma once

#include "core/Response.h"
#include "values/UserSessionInfoList.h"

namespace client_server_protocol {

// The current sessions of a user, with their descriptions.
// Hand-written: the sessions must decode from their list form for the message to read.
class UserSessionInfosResponse final : public Response
{
public:
    UserSessionInfosResponse();
    UserSessionInfosResponse(qint32 requestId, const ResponseError &error, qint64 userId,
                             const UserSessionInfoList &userSessionInfos);

    qint64 userId() const { return m_userId; }
    const UserSessionInfoList &userSessionInfos() const { return m_userSessionInfos; }

    // A session list that does not read makes the whole list wrong.
    static UserSessionInfosResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Shows the number of sessions, never their descriptions.
    QString toString() const override;

private:
    qint64 m_userId = 0;
    UserSessionInfoList m_userSessionInfos;
};

} // namespace client_server_protocol
