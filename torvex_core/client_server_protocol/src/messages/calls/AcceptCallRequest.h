#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Answers an incoming call. The call id is the calling client's choice and opaque here.
class AcceptCallRequest final : public Request
{
public:
    AcceptCallRequest();
    AcceptCallRequest(qint32 requestId, const QByteArray &callId);

    static AcceptCallRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }

private:
    QByteArray m_callId;
};

} // namespace client_server_protocol
