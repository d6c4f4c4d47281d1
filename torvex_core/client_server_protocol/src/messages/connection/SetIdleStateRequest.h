#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Tells whether the user of the session is idle at the client.
class SetIdleStateRequest final : public Request
{
public:
    SetIdleStateRequest();
    SetIdleStateRequest(qint32 requestId, bool isIdleState);

    static SetIdleStateRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isIdleState() const { return m_isIdleState; }

private:
    bool m_isIdleState = false;
};

} // namespace client_server_protocol
