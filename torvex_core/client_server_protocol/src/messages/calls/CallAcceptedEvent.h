#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// Tells the caller that the callee answered.
class CallAcceptedEvent final : public NetworkMessage
{
public:
    CallAcceptedEvent();
    explicit CallAcceptedEvent(const QByteArray &callId);

    static CallAcceptedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }

private:
    QByteArray m_callId;
};

} // namespace client_server_protocol
