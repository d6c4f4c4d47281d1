#pragma once

#include "enums/TextMessageType.h"
#include "messages/text_message_properties/SetTextMessageValueRequest.h"

namespace client_server_protocol {

// Turns a text message into a plain message, an issue or a meeting. A number outside the enumeration is read as
// Regular.
class SetTextMessageTypeRequest final
    : public SetTextMessageValueRequest<SetTextMessageTypeRequest, NetworkMessageType::SetTextMessageTypeRequest,
                                        TextMessageType, TextMessageType::Regular>
{
public:
    using SetTextMessageValueRequest::SetTextMessageValueRequest;

    static constexpr const char *valueLabel = "m_textMessageType.name()";

    TextMessageType textMessageType() const { return value(); }
};

} // namespace client_server_protocol
