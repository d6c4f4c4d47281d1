/*
 * Turns a layered-video frame event into an argument list, back again, and into debug text. The
 * two ids are items of their own, while the whole frame is packed by SvcVideoFrameSerializer into
 * a single byte-array item. Reading therefore has two stages, fetching the bytes and then decoding
 * them, and either can fail.
 */
#include "messages/svc_video/SvcVideoFrameEvent.h"

#include "core/WrongArgsLog.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::SvcVideoFrameSerializer;

SvcVideoFrameEvent::SvcVideoFrameEvent()
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEvent, true)
{
}

SvcVideoFrameEvent::SvcVideoFrameEvent(qint64 svcVideoFrameEventId, qint64 senderUserId,
                                       const SvcVideoFrame &svcVideoFrame)
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEvent, false)
    , m_svcVideoFrameEventId(svcVideoFrameEventId)
    , m_senderUserId(senderUserId)
    , m_svcVideoFrame(svcVideoFrame)
{
}

SvcVideoFrameEvent SvcVideoFrameEvent::fromArgs(const ArgList &args)
{
    qint64 svcVideoFrameEventId = 0;
    qint64 senderUserId = 0;
    QByteArray frameBytes;
    SvcVideoFrame svcVideoFrame;
    // The order of this chain matters: fromByteArray needs frameBytes, which the getByteArray just
    // before it fills. Bytes that are present but cannot be decoded are treated like a missing
    // item.
    if (!(args.getInt64(0, &svcVideoFrameEventId) && args.getInt64(1, &senderUserId)
          && args.getByteArray(2, &frameBytes) && SvcVideoFrameSerializer::fromByteArray(frameBytes, &svcVideoFrame))) {
        WRONG_ARGS_LOG.log(args);
        return SvcVideoFrameEvent();
    }
    return SvcVideoFrameEvent(svcVideoFrameEventId, senderUserId, svcVideoFrame);
}

ArgList SvcVideoFrameEvent::toArgs() const
{
    ArgList args;
    args.addInt64(m_svcVideoFrameEventId);
    args.addInt64(m_senderUserId);
    // Must stay the counterpart of fromByteArray in fromArgs, at index 2. Event 9 from user 15
    // travels as 9, 15 and the packed frame.
    args.addByteArray(SvcVideoFrameSerializer::toByteArray(m_svcVideoFrame));
    return args;
}

QString SvcVideoFrameEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_svcVideoFrameEventId"), m_svcVideoFrameEventId);
    builder.addInt64(QStringLiteral("m_senderUserId"), m_senderUserId);
    builder.add(QStringLiteral("m_svcVideoFrame.toString()"), m_svcVideoFrame.toString());
    return builder.toString();
}

} // namespace client_server_protocol
