#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationResponse.h"

namespace network_message_processor_impl {

// Sets the time of a meeting, a null one included.
class SetMeetingDateTimeDurationRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::SetMeetingDateTimeDurationRequest,
                                               client_server_protocol::SetMeetingDateTimeDurationResponse,
                                               TextMessageChangeForm{.notFoundTextHasFullStop = false}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
