#pragma once

#include "protocol/NetworkMessage.h"

namespace torvex_server_control_protocol {

// Reads its items in wire order; a missing item or another tag gives the null message of its type after a
// "Wrong args:" line. Items after the listed ones are ignored.
class ServerErrorEvent : public NetworkMessage
{
public:
    ServerErrorEvent();
    explicit ServerErrorEvent(const QString &explanation);
    explicit ServerErrorEvent(const ArgList &args);

    const QString &explanation() const { return m_explanation; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_explanation;
};

} // namespace torvex_server_control_protocol
