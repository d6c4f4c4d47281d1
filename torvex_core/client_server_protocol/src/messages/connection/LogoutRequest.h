#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Ends the session of the connection that sends it.
class LogoutRequest final : public Request
{
public:
    LogoutRequest();
    explicit LogoutRequest(qint32 requestId);

    static LogoutRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;
};

} // namespace client_server_protocol
