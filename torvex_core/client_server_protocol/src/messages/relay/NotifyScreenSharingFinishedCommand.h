#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// A client's screen sharing in a room ended. Only clients send it, so fromArgs alone builds it.
class NotifyScreenSharingFinishedCommand final : public NetworkMessage
{
public:
    NotifyScreenSharingFinishedCommand();

    static NotifyScreenSharingFinishedCommand fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }

private:
    explicit NotifyScreenSharingFinishedCommand(qint64 roomId);

    qint64 m_roomId = 0;
};

} // namespace client_server_protocol
