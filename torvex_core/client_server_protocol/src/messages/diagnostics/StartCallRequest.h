#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Starts a call to another user in a room; the caller names the call with bytes of its choice.
class StartCallRequest final : public Request
{
public:
    StartCallRequest();
    StartCallRequest(qint32 requestId, const QByteArray &callId, qint64 roomId, qint64 calleeUserId);

    static StartCallRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }
    qint64 roomId() const { return m_roomId; }
    qint64 calleeUserId() const { return m_calleeUserId; }

private:
    QByteArray m_callId;
    qint64 m_roomId = 0;
    qint64 m_calleeUserId = 0;
};

} // namespace client_server_protocol
