#pragma once

#include "core/Request.h"
#include "text_messages/DateTimeDuration.h"

namespace client_server_protocol {

// Moves or resizes the meeting of a meeting message.
// Hand-written: a duration that does not decode makes the request wrong.
class SetMeetingDateTimeDurationRequest final : public Request
{
public:
    SetMeetingDateTimeDurationRequest();
    SetMeetingDateTimeDurationRequest(qint32 requestId, qint64 textMessageId,
                                      const DateTimeDuration &meetingDateTimeDuration);

    qint64 textMessageId() const { return m_textMessageId; }
    const DateTimeDuration &meetingDateTimeDuration() const { return m_meetingDateTimeDuration; }

    // A meeting time that is not exactly 16 bytes is refused like a missing item.
    static SetMeetingDateTimeDurationRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_textMessageId = -1;
    DateTimeDuration m_meetingDateTimeDuration;
};

} // namespace client_server_protocol
