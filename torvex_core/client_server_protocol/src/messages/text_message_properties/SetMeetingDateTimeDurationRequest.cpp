/*
 * Carries a new meeting time for one message, packed as a byte array behind the request id and
 * message id. Reading has two stages: the items are taken from the list, then the bytes are
 * decoded into a DateTimeDuration. Failure at either stage logs the list and returns a
 * default-built request, so the caller cannot tell the two apart from the result.
 */
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetMeetingDateTimeDurationRequest::SetMeetingDateTimeDurationRequest()
    : Request(NetworkMessageType::SetMeetingDateTimeDurationRequest)
{
}

SetMeetingDateTimeDurationRequest::SetMeetingDateTimeDurationRequest(
    qint32 requestId, qint64 textMessageId, const DateTimeDuration &meetingDateTimeDuration)
    : Request(NetworkMessageType::SetMeetingDateTimeDurationRequest, requestId)
    , m_textMessageId(textMessageId)
    , m_meetingDateTimeDuration(meetingDateTimeDuration)
{
}

SetMeetingDateTimeDurationRequest SetMeetingDateTimeDurationRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 textMessageId = it.readInt64();
    const QByteArray durationBytes = it.readByteArray();
    // Must come before decoding, because durationBytes means nothing if a read failed.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetMeetingDateTimeDurationRequest();
    }
    const DateTimeDuration duration = DateTimeDuration::fromByteArray(durationBytes);
    // Catches an item that is a proper byte array but no meeting time: 15 bytes pass the reader's
    // check and are refused here.
    if (duration.isNull()) {
        WRONG_ARGS_LOG.log(args);
        return SetMeetingDateTimeDurationRequest();
    }
    return SetMeetingDateTimeDurationRequest(requestId, textMessageId, duration);
}

ArgList SetMeetingDateTimeDurationRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_textMessageId);
    // Uses the byte form that fromByteArray decodes, so a change of that layout affects both ends
    // of the connection.
    args.addByteArray(m_meetingDateTimeDuration.toByteArray());
    return args;
}

QString SetMeetingDateTimeDurationRequest::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.add(QStringLiteral("m_meetingDateTimeDuration.toDebugString()"), m_meetingDateTimeDuration.toDebugString());
    return builder.toString();
}

} // namespace client_server_protocol
