#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// A client confirms that it received a video frame event, giving its own clock time. Only clients send it, so
// fromArgs alone builds it.
class SvcVideoFrameEventConfirmationCommand final : public NetworkMessage
{
public:
    SvcVideoFrameEventConfirmationCommand();

    static SvcVideoFrameEventConfirmationCommand fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
    qint64 clientUtcTimestampInMillis() const { return m_clientUtcTimestampInMillis; }

private:
    SvcVideoFrameEventConfirmationCommand(qint64 svcVideoFrameEventId, qint64 clientUtcTimestampInMillis);

    qint64 m_svcVideoFrameEventId = 0;
    qint64 m_clientUtcTimestampInMillis = 0;
};

} // namespace client_server_protocol
