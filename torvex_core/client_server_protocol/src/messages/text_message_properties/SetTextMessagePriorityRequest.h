#pragma once

#include "enums/TextMessagePriority.h"
#include "messages/text_message_properties/SetTextMessageValueRequest.h"

namespace client_server_protocol {

// Changes the priority of a text message or issue. A number outside the enumeration is read as Normal.
class SetTextMessagePriorityRequest final
    : public SetTextMessageValueRequest<SetTextMessagePriorityRequest,
                                        NetworkMessageType::SetTextMessagePriorityRequest, TextMessagePriority,
                                        TextMessagePriority::Normal>
{
public:
    using SetTextMessageValueRequest::SetTextMessageValueRequest;

    static constexpr const char *valueLabel = "m_textMessagePriority.name()";

    TextMessagePriority textMessagePriority() const { return value(); }
};

} // namespace client_server_protocol
