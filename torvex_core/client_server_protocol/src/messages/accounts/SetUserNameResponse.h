#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The outcome of renaming a user, with the user's id.
class SetUserNameResponse final : public Response
{
public:
    SetUserNameResponse();
    SetUserNameResponse(qint32 requestId, const ResponseError &error, qint64 userId);

    static SetUserNameResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
