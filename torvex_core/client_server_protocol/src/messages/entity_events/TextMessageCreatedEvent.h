#pragma once

#include "messages/entity_events/TextMessageEvent.h"

namespace client_server_protocol {

// Tells the members of a room that a text message was created.
class TextMessageCreatedEvent final
    : public TextMessageEvent<TextMessageCreatedEvent, NetworkMessageType::TextMessageCreatedEvent>
{
public:
    using TextMessageEvent::TextMessageEvent;
};

} // namespace client_server_protocol
