/*
 * Converts the state change request to and from its argument list: request id, attachment id, then
 * the state as one signed byte. Reading and writing must agree on that order and on those widths.
 */
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

UpdateAttachmentStateRequest::UpdateAttachmentStateRequest()
    : Request(NetworkMessageType::UpdateAttachmentStateRequest)
{
}

UpdateAttachmentStateRequest::UpdateAttachmentStateRequest(qint32 requestId, qint64 attachmentId,
                                                           AttachmentState attachmentState)
    : Request(NetworkMessageType::UpdateAttachmentStateRequest, requestId)
    , m_attachmentId(attachmentId)
    , m_attachmentState(attachmentState)
{
}

UpdateAttachmentStateRequest UpdateAttachmentStateRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 attachmentId = it.readInt64();
    // The state is read as a plain number first and becomes an AttachmentState only after the
    // whole list has passed the error check.
    const qint8 stateValue = it.readInt8();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return UpdateAttachmentStateRequest();
    }
    // A readable byte is never refused here; what a number outside the known states turns into is
    // up to AttachmentState::fromInt.
    return UpdateAttachmentStateRequest(requestId, attachmentId, AttachmentState::fromInt(stateValue));
}

ArgList UpdateAttachmentStateRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_attachmentId);
    // The cast narrows the state to eight bits, so each state's number must lie within -128 to 127
    // to survive the trip.
    args.addInt8(qint8(m_attachmentState.toInt()));
    return args;
}

QString UpdateAttachmentStateRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    builder.add(QStringLiteral("m_attachmentState.name()"), m_attachmentState.name());
    return builder.toString();
}

} // namespace client_server_protocol
