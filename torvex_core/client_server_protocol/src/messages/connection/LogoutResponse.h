#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Confirms the end of the session.
class LogoutResponse final : public Response
{
public:
    LogoutResponse();
    LogoutResponse(qint32 requestId, const ResponseError &error);

    static LogoutResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;
};

} // namespace client_server_protocol
