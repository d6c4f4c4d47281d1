#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// One encoded frame of the sender's shared screen in a room; the frame bytes are opaque here.
class SendScreenVideoFrameRequest final : public Request
{
public:
    SendScreenVideoFrameRequest();
    SendScreenVideoFrameRequest(qint32 requestId, qint64 roomId, const QByteArray &screenVideoFrameData);

    static SendScreenVideoFrameRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

private:
    qint64 m_roomId = -1;
    QByteArray m_screenVideoFrameData;
};

} // namespace client_server_protocol
