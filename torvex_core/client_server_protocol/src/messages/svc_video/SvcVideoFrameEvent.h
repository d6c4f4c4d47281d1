#pragma once

#include "core/NetworkMessage.h"
#include "values/SvcVideoFrame.h"

namespace client_server_protocol {

// A frame of a user's layered camera video passed on to a receiver, which confirms it by the event id.
class SvcVideoFrameEvent final : public NetworkMessage
{
public:
    SvcVideoFrameEvent();
    SvcVideoFrameEvent(qint64 svcVideoFrameEventId, qint64 senderUserId, const SvcVideoFrame &svcVideoFrame);

    static SvcVideoFrameEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
    qint64 senderUserId() const { return m_senderUserId; }
    const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

private:
    qint64 m_svcVideoFrameEventId = 0;
    qint64 m_senderUserId = 0;
    SvcVideoFrame m_svcVideoFrame;
};

} // namespace client_server_protocol
