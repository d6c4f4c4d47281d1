#pragma once

#include "messages/entity_events/EntityEvent.h"
#include "serializers/TextMessageSerializer.h"
#include "text_messages/TextMessage.h"

namespace client_server_protocol {

// Tells the members of a room that a text message was created.
class TextMessageCreatedEvent final
    : public EntityEvent<TextMessageCreatedEvent, NetworkMessageType::TextMessageCreatedEvent, TextMessage,
                         TextMessageSerializer>
{
public:
    static constexpr const char *entityLabel = "m_textMessage.toString()";

    using EntityEvent::EntityEvent;

    // A second, always empty item that no reader looks at.
    ArgList toArgs() const override
    {
        ArgList args = EntityEvent::toArgs();
        args.addByteArray(QByteArray());
        return args;
    }

    const TextMessage &textMessage() const { return entity(); }
};

} // namespace client_server_protocol
