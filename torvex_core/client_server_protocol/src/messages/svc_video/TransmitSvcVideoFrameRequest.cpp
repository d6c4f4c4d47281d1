/*
 * Turns a request that carries one layered-video frame into an argument list, back again, and into
 * debug text. The list has two items, the request id and the frame packed into bytes by
 * SvcVideoFrameSerializer.
 */
#include "messages/svc_video/TransmitSvcVideoFrameRequest.h"

#include "core/WrongArgsLog.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::SvcVideoFrameSerializer;

TransmitSvcVideoFrameRequest::TransmitSvcVideoFrameRequest()
    : Request(NetworkMessageType::TransmitSvcVideoFrameRequest)
{
}

TransmitSvcVideoFrameRequest::TransmitSvcVideoFrameRequest(qint32 requestId, const SvcVideoFrame &svcVideoFrame)
    : Request(NetworkMessageType::TransmitSvcVideoFrameRequest, requestId)
    , m_svcVideoFrame(svcVideoFrame)
{
}

TransmitSvcVideoFrameRequest TransmitSvcVideoFrameRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray frameBytes;
    SvcVideoFrame svcVideoFrame;
    // Decoding comes last because it works on the bytes fetched just before it. If it fails, the
    // request id already read is given up too, and a default-built request is returned.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &frameBytes)
          && SvcVideoFrameSerializer::fromByteArray(frameBytes, &svcVideoFrame))) {
        WRONG_ARGS_LOG.log(args);
        return TransmitSvcVideoFrameRequest();
    }
    return TransmitSvcVideoFrameRequest(requestId, svcVideoFrame);
}

ArgList TransmitSvcVideoFrameRequest::toArgs() const
{
    ArgList args = headArgs();
    // The packed frame must land at index 1, directly after the request id from headArgs().
    args.addByteArray(SvcVideoFrameSerializer::toByteArray(m_svcVideoFrame));
    return args;
}

QString TransmitSvcVideoFrameRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_svcVideoFrame.toString()"), m_svcVideoFrame.toString());
    return builder.toString();
}

} // namespace client_server_protocol
