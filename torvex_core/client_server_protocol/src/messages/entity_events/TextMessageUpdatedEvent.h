#pragma once

#include "messages/entity_events/TextMessageEvent.h"

namespace client_server_protocol {

// Tells the members of a room that a text message changed.
class TextMessageUpdatedEvent final
    : public TextMessageEvent<TextMessageUpdatedEvent, NetworkMessageType::TextMessageUpdatedEvent>
{
public:
    using TextMessageEvent::TextMessageEvent;
};

} // namespace client_server_protocol
