#pragma once

#include "protocol/NetworkMessage.h"

namespace torvex_server_control_protocol {

// Reads its items in wire order; a missing item or another tag gives the null message of its type after a
// "Wrong args:" line. Items after the listed ones are ignored.
class ServerInitialInfoRequest : public Request
{
public:
    ServerInitialInfoRequest();
    explicit ServerInitialInfoRequest(qint32 requestId);
    explicit ServerInitialInfoRequest(const ArgList &args);

    ArgList toArgs() const override;
    QString toString() const override;
};

} // namespace torvex_server_control_protocol
