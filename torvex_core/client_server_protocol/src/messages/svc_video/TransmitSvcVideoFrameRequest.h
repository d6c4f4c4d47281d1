#pragma once

#include "core/Request.h"
#include "values/SvcVideoFrame.h"

namespace client_server_protocol {

// One frame of the sender's layered camera video, to be passed on to its receivers.
class TransmitSvcVideoFrameRequest final : public Request
{
public:
    TransmitSvcVideoFrameRequest();
    TransmitSvcVideoFrameRequest(qint32 requestId, const SvcVideoFrame &svcVideoFrame);

    static TransmitSvcVideoFrameRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

private:
    SvcVideoFrame m_svcVideoFrame;
};

} // namespace client_server_protocol
