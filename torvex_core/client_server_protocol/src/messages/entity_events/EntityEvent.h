#pragma once

#include "core/MessageClassName.h"
#include "core/NetworkMessage.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QByteArray>

namespace client_server_protocol {

// The base of the events that carry one entity as the byte form of its serialiser in item 0. A class names
// itself, its type, the entity, the serialiser and the label of its text:
//
//     class AttachmentCreatedEvent final : public EntityEvent<AttachmentCreatedEvent,
//         NetworkMessageType::AttachmentCreatedEvent, Attachment, AttachmentSerializer>
//     {
//     public:
//         static constexpr const char *entityLabel = "m_attachment.toString()";
//         using EntityEvent::EntityEvent;
//         const Attachment &attachment() const { return entity(); }
//     };
//
// A missing item, another tag or bytes that the serialiser refuses log "Wrong args:" and give the null event;
// further items are ignored.
template<class Derived, NetworkMessageType::Value messageType, class Entity, class Serializer>
class EntityEvent : public NetworkMessage
{
public:
    EntityEvent()
        : NetworkMessage(messageType, true)
    {
    }

    explicit EntityEvent(const Entity &entity)
        : NetworkMessage(messageType, false)
        , m_entity(entity)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        QByteArray bytes;
        Entity entity;
        if (!(args.getByteArray(0, &bytes) && Serializer::fromByteArray(bytes, &entity))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(entity);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addByteArray(Serializer::toByteArray(m_entity));
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.add(QString::fromLatin1(Derived::entityLabel), m_entity.toString());
        return builder.toString();
    }

protected:
    const Entity &entity() const { return m_entity; }

private:
    Entity m_entity;
};

} // namespace client_server_protocol
