/*
 * Changes a message's type and fills in starting values for an issue or a meeting.
 */
#include "impl/handlers/text_messages/SetTextMessageTypeRequestHandler.h"

namespace network_message_processor_impl {

namespace {

// 30 * 60 * 1000 = 1,800,000 milliseconds.
constexpr qint64 kMeetingDurationMillis = 30 * 60 * 1000;

} // namespace

void SetTextMessageTypeRequestHandler::change(TextMessage &textMessage, qint64 nowUtcMillis) const
{
    TextMessageProperties properties = textMessage.properties();
    const TextMessageType type = request().textMessageType();
    textMessage.setTextMessageType(type);
    // Choosing Issue again also resets the assignees to the sender, and choosing Meeting again
    // restarts the time at now.
    if (type == TextMessageType::Issue)
        properties.m_issueAssignees = {userId()};
    else if (type == TextMessageType::Meeting)
        properties.m_dateTimeDuration = DateTimeDuration(nowUtcMillis, kMeetingDurationMillis);
    textMessage.setProperties(properties);
}

} // namespace network_message_processor_impl
