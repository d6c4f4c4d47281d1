#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Ends a call, or declines or cancels it before it is answered. The call id is the calling client's choice and
// opaque here.
class EndCallRequest final : public Request
{
public:
    EndCallRequest();
    EndCallRequest(qint32 requestId, const QByteArray &callId);

    static EndCallRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }

private:
    QByteArray m_callId;
};

} // namespace client_server_protocol
