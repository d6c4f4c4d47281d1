#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for at most limit of the crash reports that the server process has written, newest first.
class ServerCrashReportsRequest final : public Request
{
public:
    ServerCrashReportsRequest();
    ServerCrashReportsRequest(qint32 requestId, qint32 limit);

    qint32 limit() const { return m_limit; }

    // The limit is taken as it comes; zero or less asks for none.
    static ServerCrashReportsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint32 m_limit = 0;
};

} // namespace client_server_protocol
