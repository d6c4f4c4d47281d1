#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// A viewer of a shared screen asks its publisher for a key frame.
class KeyFrameForScreenSharingRequiredRequest final : public Request
{
public:
    KeyFrameForScreenSharingRequiredRequest();
    KeyFrameForScreenSharingRequiredRequest(qint32 requestId, qint64 roomId, qint64 screenPublisherUserId);

    static KeyFrameForScreenSharingRequiredRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

private:
    qint64 m_roomId = -1;
    qint64 m_screenPublisherUserId = -1;
};

} // namespace client_server_protocol
