/*
 * Puts the requested date, time and duration into the message's properties as received, leaving
 * the message's type as it is.
 */
#include "impl/handlers/text_messages/SetMeetingDateTimeDurationRequestHandler.h"

namespace network_message_processor_impl {

void SetMeetingDateTimeDurationRequestHandler::change(TextMessage &textMessage, qint64) const
{
    TextMessageProperties properties = textMessage.properties();
    properties.m_dateTimeDuration = request().meetingDateTimeDuration();
    textMessage.setProperties(properties);
}

} // namespace network_message_processor_impl
