#pragma once

#include "core/NetworkMessage.h"
#include "messages/calls/CallEndReason.h"

#include <QByteArray>

namespace client_server_protocol {

// Tells every party of a call that it ended, and why.
class CallEndedEvent final : public NetworkMessage
{
public:
    CallEndedEvent();
    CallEndedEvent(const QByteArray &callId, CallEndReason reason);

    static CallEndedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }
    CallEndReason reason() const { return m_reason; }

private:
    QByteArray m_callId;
    CallEndReason m_reason = CallEndReason::Failed;
};

} // namespace client_server_protocol
