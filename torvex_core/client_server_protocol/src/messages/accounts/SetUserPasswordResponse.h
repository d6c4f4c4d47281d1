#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The outcome of setting a user's password, with the user's id.
class SetUserPasswordResponse final : public Response
{
public:
    SetUserPasswordResponse();
    SetUserPasswordResponse(qint32 requestId, const ResponseError &error, qint64 userId);

    static SetUserPasswordResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
