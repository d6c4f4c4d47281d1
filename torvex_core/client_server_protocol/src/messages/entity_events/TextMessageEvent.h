#pragma once

#include "impl/TextMessageSerializer.h"
#include "messages/entity_events/EntityEvent.h"
#include "text_messages/TextMessage.h"

namespace client_server_protocol {

// The base of the two events that carry a created or changed text message: the entity event with a second,
// always empty item that no reader looks at.
template<class Derived, NetworkMessageType::Value messageType>
class TextMessageEvent : public EntityEvent<Derived, messageType, TextMessage, TextMessageSerializer>
{
public:
    using EntityEvent<Derived, messageType, TextMessage, TextMessageSerializer>::EntityEvent;

    static constexpr const char *entityLabel = "m_textMessage.toString()";

    ArgList toArgs() const override
    {
        ArgList args = EntityEvent<Derived, messageType, TextMessage, TextMessageSerializer>::toArgs();
        args.addByteArray(QByteArray());
        return args;
    }

    const TextMessage &textMessage() const { return this->entity(); }
};

} // namespace client_server_protocol
