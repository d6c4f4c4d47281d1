#pragma once

#include "core/Request.h"
#include "values/PresenceStatus.h"

namespace client_server_protocol {

// Sets the presence that the user chose for the session.
class SetPresenceStatusRequest final : public Request
{
public:
    SetPresenceStatusRequest();
    SetPresenceStatusRequest(qint32 requestId, PresenceStatus presenceStatus);

    static SetPresenceStatusRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    PresenceStatus presenceStatus() const { return m_presenceStatus; }

private:
    PresenceStatus m_presenceStatus;
};

} // namespace client_server_protocol
